/*
 * Writes and reads the macro library file as one fixed-size block: a little-endian count,
 * MACRO_LIBRARY_CAPACITY record slots of KEY_ASSIGNMENT_RECORD_SIZE bytes each, and a 16-bit
 * checksum over everything before it. Records themselves are encoded and decoded by
 * SerializeKeyAssignmentRecord and ParseKeyAssignmentRecord; this code only places them in their
 * slots.
 */
#include "devices/macro_library_file.h"

#include "platform/checksums.h"
#include "platform/le_bytes.h"
#include "platform/set_error.h"

#include <algorithm>

namespace {

constexpr int SLOTS_OFFSET = 2;
constexpr int CHECKSUM_OFFSET = MACRO_LIBRARY_FILE_SIZE - 2;

} // namespace

QByteArray SerializeMacroLibrary(std::span<const KeyAssignmentRecord> macros)
{
    // Macros past the capacity are dropped, not reported: 120 macros are written as the first 100.
    const size_t count = std::min<size_t>(macros.size(), MACRO_LIBRARY_CAPACITY);
    // The buffer starts zeroed, so slots past the count stay all zero.
    QByteArray bytes(MACRO_LIBRARY_FILE_SIZE, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    qv::PutLe16(p, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const KeyAssignmentRecordBytes rec = SerializeKeyAssignmentRecord(macros[i]);
        // Slot i starts at 2 + i * record size; with the 30004-byte file each record is 300 bytes,
        // so slot 2 starts at byte 602.
        std::copy(rec.begin(), rec.end(), p + SLOTS_OFFSET + i * KEY_ASSIGNMENT_RECORD_SIZE);
    }
    // Written last because the sum covers the count and every slot before it.
    qv::PutLe16(p + CHECKSUM_OFFSET, MacroLibrarySum16(p, CHECKSUM_OFFSET));
    return bytes;
}

bool ParseMacroLibrary(std::span<const uint8_t> bytes, std::vector<KeyAssignmentRecord>* out, QString* error)
{
    // The size check comes first so the reads at offset 0 and at the checksum offset stay inside
    // the span.
    if (bytes.size() != MACRO_LIBRARY_FILE_SIZE) {
        SetError(error,
                 QStringLiteral("the library has %1 bytes, not %2").arg(bytes.size()).arg(MACRO_LIBRARY_FILE_SIZE));
        return false;
    }
    const uint16_t count = qv::GetLe16(bytes.data());
    if (count > MACRO_LIBRARY_CAPACITY) {
        SetError(error, QStringLiteral("the library claims %1 macros, more than %2").arg(count).arg(MACRO_LIBRARY_CAPACITY));
        return false;
    }
    if (qv::GetLe16(bytes.data() + CHECKSUM_OFFSET) != MacroLibrarySum16(bytes.data(), CHECKSUM_OFFSET)) {
        SetError(error, QStringLiteral("the library's checksum does not match"));
        return false;
    }
    // Records are parsed into a local vector, so a failing slot returns false with *out left as it
    // was.
    std::vector<KeyAssignmentRecord> macros(count);
    for (size_t i = 0; i < count; ++i) {
        const auto slot = bytes.subspan(SLOTS_OFFSET + i * KEY_ASSIGNMENT_RECORD_SIZE, KEY_ASSIGNMENT_RECORD_SIZE);
        if (!ParseKeyAssignmentRecord(slot, &macros[i], error))
            return false;
    }
    *out = std::move(macros);
    return true;
}

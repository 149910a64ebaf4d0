/*
 * Reads and writes the single-macro file, the serialized key record followed by a little-endian
 * 16-bit sum over it. ReadMacroFile checks the file on disk, then ParseMacroFile checks the exact
 * length, the sum and the step count before the record bytes reach ParseKeyAssignmentRecord.
 * Writing serializes the record and replaces the file in one step.
 */
#include "devices/macro_file.h"

#include "platform/checksums.h"
#include "platform/file_bytes.h"
#include "platform/le_bytes.h"
#include "platform/set_error.h"

#include <QFileInfo>

QByteArray SerializeMacroFile(const KeyAssignmentRecord& record)
{
    const KeyAssignmentRecordBytes rec = SerializeKeyAssignmentRecord(record);
    // The buffer is zero-filled to the file size; the record fills its start and the sum the last
    // two bytes.
    QByteArray bytes(MACRO_FILE_SIZE, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    std::copy(rec.begin(), rec.end(), p);
    qv::PutLe16(p + KEY_ASSIGNMENT_RECORD_SIZE, MacroFileSum16(rec.data(), rec.size()));
    return bytes;
}

bool ParseMacroFile(std::span<const uint8_t> bytes, KeyAssignmentRecord* out, QString* error)
{
    if (bytes.size() != MACRO_FILE_SIZE) {
        SetError(error, QStringLiteral("a macro file has %1 bytes, not %2").arg(bytes.size()).arg(MACRO_FILE_SIZE));
        return false;
    }
    const auto record = bytes.first(KEY_ASSIGNMENT_RECORD_SIZE);
    // The sum covers the record bytes only, never its own two bytes.
    if (qv::GetLe16(bytes.data() + KEY_ASSIGNMENT_RECORD_SIZE) != MacroFileSum16(record.data(), record.size())) {
        SetError(error, QStringLiteral("the checksum does not match"));
        return false;
    }
    // The reader would bound the count; a file that claims more steps than a
    // block holds is not a macro this program wrote, so it is not taken in.
    const int stepCount = bytes[RECORD_ACTION_OFFSET + 3];
    // The step count is the byte three bytes into the action block; a file claiming 126 steps is
    // refused here.
    if (stepCount > MAX_ACTION_STEPS) {
        SetError(error, QStringLiteral("it claims %1 steps, more than the %2 a macro holds")
                            .arg(stepCount)
                            .arg(MAX_ACTION_STEPS));
        return false;
    }
    return ParseKeyAssignmentRecord(record, out, error);
}

bool ReadMacroFile(const QString& path, KeyAssignmentRecord* out, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        SetError(error, info.exists() ? QStringLiteral("it is not a file") : QStringLiteral("there is no such file"));
        return false;
    }
    // Checking the size first keeps an oversized file from being read at all.
    if (info.size() != MACRO_FILE_SIZE) {
        SetError(error, QStringLiteral("a macro file has %1 bytes, not %2").arg(info.size()).arg(MACRO_FILE_SIZE));
        return false;
    }
    const auto bytes = ReadFileBytes(path, MACRO_FILE_SIZE);
    if (!bytes) {
        SetError(error, QStringLiteral("it cannot be read"));
        return false;
    }
    // Parsing repeats the length check on the bytes actually read, which also catches a file that
    // changed after it was inspected.
    return ParseMacroFile(ByteSpan(*bytes), out, error);
}

bool WriteMacroFile(const QString& path, const KeyAssignmentRecord& record, QString* error)
{
    return WriteFileAtomically(path, SerializeMacroFile(record), error);
}

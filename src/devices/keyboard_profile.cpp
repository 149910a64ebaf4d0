/*
 * Converts a ProfileRecord to and from its fixed 9445-byte little-endian file form. That form
 * holds the name, the program path, and four launch and four text entries as fixed-width UTF-16
 * fields, then the settings block, the repeat delay and rate as 32-bit values, and a 16-bit sum of
 * all preceding bytes. Serializing stores that sum in the record, which is why
 * DefaultProfileRecord serializes and then discards the bytes. Parsing reads the fields in the
 * same order and compares the sum.
 */
#include "devices/keyboard_profile.h"

#include "platform/checksums.h"
#include "platform/desktop_settings.h"
#include "platform/le_bytes.h"

#include <algorithm>

QString ProfileTextFromUtf16(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string ProfileTextToUtf16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

ProfileRecord DefaultProfileRecord(int j)
{
    ProfileRecord r;
    // Index 0 gives "PROFILE1"; left() caps the name at PROFILE_NAME_CHARS.
    r.Name = QStringLiteral("PROFILE%1").arg(j + 1).left(PROFILE_NAME_CHARS);
    r.Block = DefaultSettingsBlock();
    r.RepeatDelay = 1;
    r.RepeatRate = 31;
    SerializeProfileRecord(r); // fills in FileChecksum
    return r;
}

QByteArray SerializeProfileRecord(ProfileRecord& record)
{
    std::vector<uint8_t> out;
    out.reserve(KEYBOARD_PROFILE_SIZE);
    qv::LeWriter w(out);
    w.utf16(ProfileTextToUtf16(record.Name), PROFILE_NAME_UNITS);
    w.utf16(ProfileTextToUtf16(record.ProgramPath), ENTRY_UNITS);
    for (const QString& e : record.LaunchEntries)
        w.utf16(ProfileTextToUtf16(e), ENTRY_UNITS);
    for (const QString& e : record.TextEntries)
        w.utf16(ProfileTextToUtf16(e), ENTRY_UNITS);
    w.bytes(record.Block.data(), record.Block.size());
    w.i32(record.RepeatDelay);
    w.i32(record.RepeatRate);
    // The sum is taken before the checksum itself is appended, over the same bytes
    // ParseProfileRecord sums: all but the last two.
    record.FileChecksum = Sum16(out.data(), out.size());
    w.u16(record.FileChecksum);
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

std::optional<ProfileRecord> ParseProfileRecord(const QByteArray& bytes, ProfileFileProblem* problem, bool checkSum)
{
    // Lets callers pass a null problem pointer.
    const auto set = [problem](ProfileFileProblem p) {
        if (problem)
            *problem = p;
    };
    // Any other length, including the empty array returned for an unreadable file, is rejected
    // before decoding.
    if (bytes.size() != KEYBOARD_PROFILE_SIZE) {
        set(ProfileFileProblem::WrongSize);
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    qv::LeReader r(p, static_cast<size_t>(bytes.size()));
    ProfileRecord rec;
    rec.Name = ProfileTextFromUtf16(r.utf16(PROFILE_NAME_UNITS));
    rec.ProgramPath = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    for (QString& e : rec.LaunchEntries)
        e = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    for (QString& e : rec.TextEntries)
        e = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    r.bytes(rec.Block.data(), rec.Block.size());
    // A checksum proves the bytes were not damaged, not that the values make
    // sense: values outside the desktop's steps would overflow wherever they
    // are turned into times, so they are clamped here, before anyone sees them.
    rec.RepeatDelay = std::clamp(r.i32(), 0, REPEAT_DELAY_MAX);
    rec.RepeatRate = std::clamp(r.i32(), 0, REPEAT_RATE_MAX);
    rec.FileChecksum = r.u16();
    // A reader failure also counts as a bad checksum.
    const bool sumOk = r.ok() && Sum16(p, KEYBOARD_PROFILE_SIZE - 2) == rec.FileChecksum;
    set(sumOk ? ProfileFileProblem::None : ProfileFileProblem::BadChecksum);
    // With checkSum false the record is still returned, but *problem reports BadChecksum.
    if (!sumOk && checkSum)
        return std::nullopt;
    return rec;
}

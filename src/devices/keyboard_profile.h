// One keyboard profile as the program keeps it, and its 9445-byte file form.
#pragma once

#include "devices/keyboard_block.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <string>

constexpr int KEYBOARD_PROFILE_SIZE = 9445;
constexpr int PROFILE_NAME_CHARS = 20;   // the field holds 21 units with the terminator
constexpr int ENTRY_CHARS = 520;         // program paths, launch and text entries: 521 units
// Names and entries are stored as a fixed number of UTF-16 units, the
// terminator included, in keyboard and dongle profiles alike.
constexpr size_t PROFILE_NAME_UNITS = PROFILE_NAME_CHARS + 1;
constexpr size_t ENTRY_UNITS = ENTRY_CHARS + 1;
QString ProfileTextFromUtf16(const std::u16string& s);
std::u16string ProfileTextToUtf16(const QString& s);

struct ProfileRecord {
    QString Name;
    QString ProgramPath;
    std::array<QString, 4> LaunchEntries;
    std::array<QString, 4> TextEntries;
    SettingsBlock Block{};
    int32_t RepeatDelay = 0;
    int32_t RepeatRate = 0;
    uint16_t FileChecksum = 0; // as last read or written

    bool operator==(const ProfileRecord&) const = default;
};

// Defaults of the profile with index j: "PROFILE<j+1>", the default block,
// repeat delay 1 and rate 31.
ProfileRecord DefaultProfileRecord(int j);

// The file bytes; FileChecksum is computed over them and stored in the record.
QByteArray SerializeProfileRecord(ProfileRecord& record);

enum class ProfileFileProblem { None, WrongSize, BadChecksum };

// Accepts exactly 9445 bytes whose checksum matches. Text fields end at their
// first terminator and never beyond their width, and the repeat values are
// clamped to the desktop's ranges, whatever the file holds.
// With checkSum false a record of the right size is decoded even when its
// checksum is wrong (for tools that show a damaged file).
std::optional<ProfileRecord> ParseProfileRecord(const QByteArray& bytes, ProfileFileProblem* problem = nullptr,
                                                bool checkSum = true);

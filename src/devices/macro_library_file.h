// The macro library's file "macro.qel": a count, 100 record slots and a
// checksum, 30004 bytes.
#pragma once

#include "devices/key_action.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

constexpr int MACRO_LIBRARY_CAPACITY = 100;
constexpr int MACRO_LIBRARY_FILE_SIZE = 2 + MACRO_LIBRARY_CAPACITY * KEY_ASSIGNMENT_RECORD_SIZE + 2;
inline constexpr char MACRO_LIBRARY_FILE_NAME[] = "macro.qel";

// The file bytes of up to 100 macros; slots past the count are zero.
QByteArray SerializeMacroLibrary(std::span<const KeyAssignmentRecord> macros);
// Exactly 30004 bytes, a count of at most 100 and a matching checksum; the
// macros below the count, each read as ParseKeyAssignmentRecord does.
bool ParseMacroLibrary(std::span<const uint8_t> bytes, std::vector<KeyAssignmentRecord>* out,
                       QString* error = nullptr);

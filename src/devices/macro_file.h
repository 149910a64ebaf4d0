// The single-macro exchange file (".macro"): one key record followed by its
// checksum, 302 bytes, in any folder the user chooses.
#pragma once

#include "devices/key_action.h"

#include <QByteArray>
#include <QString>

#include <span>

constexpr int MACRO_FILE_SIZE = KEY_ASSIGNMENT_RECORD_SIZE + 2;
inline constexpr char MACRO_FILE_EXTENSION[] = ".macro";

// The record and its checksum.
QByteArray SerializeMacroFile(const KeyAssignmentRecord& record);
// Exactly 302 bytes with a matching checksum and at most 125 steps; anything
// else is refused with the reason in *error.
bool ParseMacroFile(std::span<const uint8_t> bytes, KeyAssignmentRecord* out, QString* error = nullptr);

// Reads and checks the file at path.
bool ReadMacroFile(const QString& path, KeyAssignmentRecord* out, QString* error = nullptr);
// Writes the file at path in one piece; a failure leaves an existing file as it was.
bool WriteMacroFile(const QString& path, const KeyAssignmentRecord& record, QString* error = nullptr);

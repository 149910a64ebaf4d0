// The captions of assignments: what the main window and the assignment page
// show for a button. Texts of the language table come through a lookup so
// that this stays below the user interface.
#pragma once

#include "devices/key_action.h"

#include <QString>

#include <functional>

class TClassDevice;

// The text with that id in the current language.
using TextLookup = std::function<QString(int id)>;

constexpr int TEXT_LB_CLICK = 102;
constexpr int TEXT_RB_CLICK = 103;
constexpr int TEXT_MB_CLICK = 104;

// The key name of a key press or release word; empty for any other word and
// for a code without a name.
QString KeyNameOfWord(uint16_t word);

// The caption of an assignment made by a dialog mode: a macro's name, the
// auto-fired button or key, or a key combination such as "Ctrl+Alt+A".
QString DescribeAssignment(MacroDialogMode mode, const KeyAssignmentRecord& record, const TextLookup& text);

// The caption of a button's assignment, from its record and, for launch and
// text assignments, the button's program path and text.
QString DescribeKeyRecord(const KeyAssignmentRecord& record, const QString& launchPath, const QString& entryText,
                          const TextLookup& text);

// The same for a key of a device in its current profile; empty when the
// device keeps no record for the key.
QString DescribeKeyAssignment(TClassDevice& device, int key, const TextLookup& text);

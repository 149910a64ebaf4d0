// What a button is assigned: the 16-bit action words a device plays back,
// the 254-byte action block that carries them, and the 300-byte assignment
// record that adds a name and the editor state the dialogs show again.
// Byte layouts are fixed (little-endian); the readers bound every count and
// name by its field, whatever a file or device holds.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// --- Action words ---------------------------------------------------------
// Bits 15-14: 00 press, 01 release, 10 unused, 11 delay of bits 13-0 ms.
// For presses and releases bits 13-12 say what is pressed: 00 a key of the
// keyboard page, 01 a consumer key, 10 mouse buttons, 11 a device function.
constexpr uint16_t ACTION_RELEASE = 0x4000;
constexpr uint16_t ACTION_DELAY = 0xC000;
constexpr uint16_t ACTION_CONSUMER = 0x1000;
constexpr uint16_t ACTION_MOUSE = 0x2000;
constexpr uint16_t ACTION_DEVICE_FUNCTION = 0x3000;

constexpr int MIN_DELAY_MS = 1;
constexpr int MAX_DELAY_MS = 0x3FFF;

// Mouse button masks in bits 7-0 of a mouse word; wheel notches in bits 11-8.
constexpr uint8_t MOUSE_LEFT = 0x01;
constexpr uint8_t MOUSE_RIGHT = 0x02;
constexpr uint8_t MOUSE_MIDDLE = 0x04;
constexpr uint8_t MOUSE_BACKWARD = 0x08;
constexpr uint8_t MOUSE_FORWARD = 0x10;

// The modifier words of a key combination block, steps 0..3 in this order.
constexpr uint16_t MODIFIER_WORD_CTRL = 0x0100;
constexpr uint16_t MODIFIER_WORD_SHIFT = 0x0200;
constexpr uint16_t MODIFIER_WORD_ALT = 0x0400;
constexpr uint16_t MODIFIER_WORD_WIN = 0x0800;

// Device function words that carry a launch or text entry's slot in their
// low six bits.
constexpr uint16_t ACTION_LAUNCH_ENTRY = 0x3080;
constexpr uint16_t ACTION_TEXT_ENTRY = 0x30C0;
constexpr int ENTRY_SLOT_MASK = 0x3F;

enum class StepType { KeyPress, KeyRelease, MousePress, MouseRelease, DeviceFunction, Delay, Unused };

StepType ActionStepType(uint16_t word);
bool IsDelayWord(uint16_t word);
// Presses and releases of keyboard and consumer keys.
bool IsKeyWord(uint16_t word);
bool IsMouseWord(uint16_t word);

// A delay word; the time is clamped to 1..16383 ms so that it never spills
// into the type bits.
uint16_t DelayWord(int ms);
int DelayOfWord(uint16_t word);

// A key usage code (0x01..0xFF keyboard page, 0x8000 + u consumer page)
// pressed or released, and back. KeyCodeOfWord is 0 for a word that is no key.
uint16_t KeyWord(uint16_t usage, bool release);
uint16_t KeyCodeOfWord(uint16_t word);

// A launch or text word with its slot; the slot is masked to its six bits so
// that no slot number can turn the word into another kind of step.
uint16_t WithEntrySlot(uint16_t word, int slot);

// --- Action block ---------------------------------------------------------
constexpr int KEY_ACTION_BLOCK_SIZE = 254;
constexpr int MAX_ACTION_STEPS = 125;

// Kinds (bits 3-0 of Kind).
constexpr uint8_t KIND_MOUSE = 0;
constexpr uint8_t KIND_FIRE_BUTTON = 2;
constexpr uint8_t KIND_SHORTCUT = 3;
constexpr uint8_t KIND_FIRE_KEY = 4;
constexpr uint8_t KIND_MULTIMEDIA = 5;
constexpr uint8_t KIND_EDITING = 6;
constexpr uint8_t KIND_SYSTEM = 7;
constexpr uint8_t KIND_MACRO = 8;
constexpr uint8_t KIND_DEVICE_FUNCTION = 9;
// Bit 7 of Kind: a macro repeats until its key is pressed again.
constexpr uint8_t KIND_UNTIL_PRESS = 0x80;

// Function ids of the blocks the macro dialogs build.
constexpr uint8_t FUNCTION_MACRO = 0x07;
constexpr uint8_t FUNCTION_FIRE_KEY = 0x11;
constexpr uint8_t FUNCTION_FIRE_BUTTON = 0x12;
constexpr uint8_t FUNCTION_SHORTCUT = 0x13;

struct KeyActionBlock {
    uint8_t Kind = 0;
    uint8_t FunctionId = 0;
    uint8_t Repeat = 0;       // 0 = while the key is held
    uint8_t StepCount = 0;    // valid words in Steps
    std::array<uint16_t, MAX_ACTION_STEPS> Steps{};

    // StepCount bounded by the field, for blocks not built by a reader.
    int Count() const { return StepCount < MAX_ACTION_STEPS ? StepCount : MAX_ACTION_STEPS; }
    std::span<const uint16_t> ValidSteps() const { return std::span<const uint16_t>(Steps).first(Count()); }
    // The word at i, 0 beyond the valid steps.
    uint16_t Step(int i) const { return i >= 0 && i < Count() ? Steps[static_cast<size_t>(i)] : 0; }

    bool operator==(const KeyActionBlock&) const = default;
};

// The same StepCount and the same words up to it; kind, id and repeat aside.
bool SameSteps(const KeyActionBlock& a, const KeyActionBlock& b);

using KeyActionBlockBytes = std::array<uint8_t, KEY_ACTION_BLOCK_SIZE>;
KeyActionBlockBytes SerializeKeyActionBlock(const KeyActionBlock& block);
// Exactly 254 bytes. A StepCount above 125 is read as 125.
bool ParseKeyActionBlock(std::span<const uint8_t> bytes, KeyActionBlock* out, QString* error = nullptr);

// --- Assignment record ----------------------------------------------------
constexpr int KEY_ASSIGNMENT_RECORD_SIZE = 300;
constexpr int MACRO_NAME_UNITS = 16;
constexpr int MACRO_NAME_CHARS = 15;
// Bytes 32..45: the editor's settings between the name and the block.
constexpr int RECORD_SETTINGS_OFFSET = 32;
constexpr int RECORD_ACTION_OFFSET = 46;

// DelayFlags bits.
constexpr uint8_t DELAY_RECORD = 0x01;
constexpr uint8_t DELAY_FIXED = 0x02;
constexpr uint8_t DELAY_RECORD_AFTER = 0x04;

// The dialog a record was made by, and the description it gets.
enum MacroDialogMode : uint8_t {
    MACRO_MODE_SHORTCUT = 0,
    MACRO_MODE_FIRE_BUTTON = 1,
    MACRO_MODE_FIRE_KEY = 2,
    MACRO_MODE_MANAGER = 3,
    MACRO_MODE_SELECT = 4,
};

struct KeyAssignmentRecord {
    std::array<char16_t, MACRO_NAME_UNITS> Name{}; // as stored; unit 15 is 0 after any read
    uint8_t Times = 0;          // repeat count as typed (shown as 1 when 0)
    uint8_t DelayFlags = 0;
    int32_t FixedDelay = 0;     // ms
    uint8_t LoopTimes = 0;
    uint8_t LoopUntilPress = 0;
    uint8_t LoopUntilRelease = 0;
    uint8_t NoModifier = 0;
    std::array<uint8_t, 4> Modifiers{}; // Ctrl, Shift, Alt, Win: 1 = on
    KeyActionBlock Action;

    // The name up to its terminator, at most 15 units.
    QString NameText() const;
    // Zeroes the name field and stores the first 15 units of name.
    void SetNameText(const QString& name);

    bool operator==(const KeyAssignmentRecord&) const = default;
};

using KeyAssignmentRecordBytes = std::array<uint8_t, KEY_ASSIGNMENT_RECORD_SIZE>;
KeyAssignmentRecordBytes SerializeKeyAssignmentRecord(const KeyAssignmentRecord& record);
// Exactly 300 bytes. The name's unit 15 is forced to 0 and StepCount is
// bounded to 125, so no reader of the record can run past either field.
bool ParseKeyAssignmentRecord(std::span<const uint8_t> bytes, KeyAssignmentRecord* out, QString* error = nullptr);

// Bytes 32..45 (Times up to Modifiers) of from, into to.
void CopyRecordSettings(const KeyAssignmentRecord& from, KeyAssignmentRecord* to);

// All zero, then the macro template as Action, Times 1, delays recorded
// with "Record After", FixedDelay 20 ms, played Times times.
KeyAssignmentRecord DefaultMacroRecord();

// A key combination read back from a device carries only its steps; this
// rebuilds the dialog's modifier flags from steps 0..3.
void FillShortcutModifiers(KeyAssignmentRecord* record);

/*
 * Encodes and decodes key action steps, action blocks and key assignment records in little-endian
 * byte layouts. A step is a 16-bit word: the top two bits mark a delay, an unused word, or a press
 * or release, and the next two bits name the source (key, consumer key, mouse or device function),
 * leaving twelve bits of key code. A block is four header bytes and then the step words; a record
 * puts a 16-unit name, repeat, loop and delay settings and modifier flags ahead of a block at
 * RECORD_ACTION_OFFSET.
 */
#include "devices/key_action.h"

#include "devices/key_function_table.h"
#include "platform/key_codes.h"
#include "platform/le_bytes.h"
#include "platform/set_error.h"

#include <algorithm>

namespace {

constexpr uint16_t TYPE_BITS = 0xC000;
constexpr uint16_t SOURCE_BITS = 0x3000;

void ReadBlock(qv::LeReader& r, KeyActionBlock* block)
{
    block->Kind = r.u8();
    block->FunctionId = r.u8();
    block->Repeat = r.u8();
    // The count is capped at MAX_ACTION_STEPS so a corrupt byte cannot claim more steps than the
    // array holds; every step word is still read.
    block->StepCount = std::min<uint8_t>(r.u8(), MAX_ACTION_STEPS);
    for (uint16_t& word : block->Steps)
        word = r.u16();
}

void WriteBlock(uint8_t* p, const KeyActionBlock& block)
{
    p[0] = block.Kind;
    p[1] = block.FunctionId;
    p[2] = block.Repeat;
    p[3] = block.StepCount;
    for (size_t i = 0; i < block.Steps.size(); ++i)
        qv::PutLe16(p + 4 + 2 * i, block.Steps[i]);
}

} // namespace

StepType ActionStepType(uint16_t word)
{
    switch (word & TYPE_BITS) {
    case 0xC000: return StepType::Delay;
    case 0x8000: return StepType::Unused;
    default: break;
    }
    // Any type bits other than ACTION_RELEASE count as a press.
    const bool release = (word & TYPE_BITS) == ACTION_RELEASE;
    switch (word & SOURCE_BITS) {
    case ACTION_MOUSE: return release ? StepType::MouseRelease : StepType::MousePress;
    // A device function has no release form; its type bits are ignored.
    case ACTION_DEVICE_FUNCTION: return StepType::DeviceFunction;
    // Plain and consumer keys both land here as key steps; KeyCodeOfWord tells them apart.
    default: return release ? StepType::KeyRelease : StepType::KeyPress;
    }
}

bool IsDelayWord(uint16_t word)
{
    return ActionStepType(word) == StepType::Delay;
}

bool IsKeyWord(uint16_t word)
{
    const StepType t = ActionStepType(word);
    return t == StepType::KeyPress || t == StepType::KeyRelease;
}

bool IsMouseWord(uint16_t word)
{
    const StepType t = ActionStepType(word);
    return t == StepType::MousePress || t == StepType::MouseRelease;
}

uint16_t DelayWord(int ms)
{
    // Out-of-range delays are clamped, not refused: 0 ms becomes MIN_DELAY_MS.
    return static_cast<uint16_t>(ACTION_DELAY | std::clamp(ms, MIN_DELAY_MS, MAX_DELAY_MS));
}

int DelayOfWord(uint16_t word)
{
    // MAX_DELAY_MS doubles as the mask of the delay bits, matching DelayWord.
    return IsDelayWord(word) ? word & MAX_DELAY_MS : 0;
}

uint16_t KeyWord(uint16_t usage, bool release)
{
    // Only twelve usage bits fit; the usage's consumer flag moves into the source bits instead.
    uint16_t word = usage & 0x0FFF;
    if (release)
        word |= ACTION_RELEASE;
    if (usage & KEY_USAGE_CONSUMER)
        word |= ACTION_CONSUMER;
    return word;
}

uint16_t KeyCodeOfWord(uint16_t word)
{
    if (!IsKeyWord(word))
        return 0;
    const uint16_t code = word & 0x0FFF;
    if (code == 0)
        return 0;
    // A zero code means no key, so it stays 0 even on a consumer word rather than becoming a bare
    // KEY_USAGE_CONSUMER.
    return (word & SOURCE_BITS) == ACTION_CONSUMER ? static_cast<uint16_t>(code | KEY_USAGE_CONSUMER) : code;
}

uint16_t WithEntrySlot(uint16_t word, int slot)
{
    // The slot is masked so it cannot spill into the type or source bits; it is ORed in, so bits
    // already in the word stay set.
    return static_cast<uint16_t>(word | (slot & ENTRY_SLOT_MASK));
}

bool SameSteps(const KeyActionBlock& a, const KeyActionBlock& b)
{
    return a.Count() == b.Count() && std::ranges::equal(a.ValidSteps(), b.ValidSteps());
}

KeyActionBlockBytes SerializeKeyActionBlock(const KeyActionBlock& block)
{
    KeyActionBlockBytes bytes{};
    WriteBlock(bytes.data(), block);
    return bytes;
}

bool ParseKeyActionBlock(std::span<const uint8_t> bytes, KeyActionBlock* out, QString* error)
{
    if (bytes.size() != KEY_ACTION_BLOCK_SIZE) {
        SetError(error, QStringLiteral("an action block has %1 bytes, not %2").arg(bytes.size()).arg(KEY_ACTION_BLOCK_SIZE));
        return false;
    }
    qv::LeReader r(bytes);
    // Parsed into a local so *out is left untouched when the block turns out short.
    KeyActionBlock block;
    ReadBlock(r, &block);
    if (!r.ok()) {
        SetError(error, QStringLiteral("the action block ends early"));
        return false;
    }
    *out = block;
    return true;
}

QString KeyAssignmentRecord::NameText() const
{
    QString name;
    // The name ends at the first zero unit or after MACRO_NAME_CHARS units, whichever comes first.
    for (int i = 0; i < MACRO_NAME_CHARS && Name[static_cast<size_t>(i)] != 0; ++i)
        name.append(QChar(Name[static_cast<size_t>(i)]));
    return name;
}

void KeyAssignmentRecord::SetNameText(const QString& name)
{
    // Cleared first so a shorter name leaves no tail of the old one; longer names are cut to
    // MACRO_NAME_CHARS.
    Name.fill(0);
    const qsizetype n = std::min<qsizetype>(name.size(), MACRO_NAME_CHARS);
    for (qsizetype i = 0; i < n; ++i)
        Name[static_cast<size_t>(i)] = name[i].unicode();
}

KeyAssignmentRecordBytes SerializeKeyAssignmentRecord(const KeyAssignmentRecord& record)
{
    KeyAssignmentRecordBytes bytes{};
    uint8_t* p = bytes.data();
    // Layout: name units in bytes 0 to 31, then Times and DelayFlags, FixedDelay in four bytes
    // from 34, the loop and modifier switches to 41, and modifier flags from 42.
    for (size_t i = 0; i < record.Name.size(); ++i)
        qv::PutLe16(p + 2 * i, record.Name[i]);
    p[32] = record.Times;
    p[33] = record.DelayFlags;
    qv::PutLe32(p + 34, static_cast<uint32_t>(record.FixedDelay));
    p[38] = record.LoopTimes;
    p[39] = record.LoopUntilPress;
    p[40] = record.LoopUntilRelease;
    p[41] = record.NoModifier;
    std::copy(record.Modifiers.begin(), record.Modifiers.end(), p + 42);
    WriteBlock(p + RECORD_ACTION_OFFSET, record.Action);
    return bytes;
}

bool ParseKeyAssignmentRecord(std::span<const uint8_t> bytes, KeyAssignmentRecord* out, QString* error)
{
    if (bytes.size() != KEY_ASSIGNMENT_RECORD_SIZE) {
        SetError(error,
                 QStringLiteral("a key record has %1 bytes, not %2").arg(bytes.size()).arg(KEY_ASSIGNMENT_RECORD_SIZE));
        return false;
    }
    qv::LeReader r(bytes);
    KeyAssignmentRecord rec;
    for (char16_t& unit : rec.Name)
        unit = static_cast<char16_t>(r.u16());
    // The last unit is forced to 0 so the name is terminated whatever the bytes held.
    rec.Name.back() = 0;
    rec.Times = r.u8();
    rec.DelayFlags = r.u8();
    rec.FixedDelay = r.i32();
    rec.LoopTimes = r.u8();
    rec.LoopUntilPress = r.u8();
    rec.LoopUntilRelease = r.u8();
    rec.NoModifier = r.u8();
    r.bytes(rec.Modifiers.data(), rec.Modifiers.size());
    ReadBlock(r, &rec.Action);
    if (!r.ok()) {
        SetError(error, QStringLiteral("the key record ends early"));
        return false;
    }
    *out = rec;
    return true;
}

// Everything but Name and Action is copied, so a record can take another's settings while keeping
// its own name and steps.
void CopyRecordSettings(const KeyAssignmentRecord& from, KeyAssignmentRecord* to)
{
    to->Times = from.Times;
    to->DelayFlags = from.DelayFlags;
    to->FixedDelay = from.FixedDelay;
    to->LoopTimes = from.LoopTimes;
    to->LoopUntilPress = from.LoopUntilPress;
    to->LoopUntilRelease = from.LoopUntilRelease;
    to->NoModifier = from.NoModifier;
    to->Modifiers = from.Modifiers;
}

// A new macro runs once, loops once, records delays before and after, and has a FixedDelay of 20.
KeyAssignmentRecord DefaultMacroRecord()
{
    KeyAssignmentRecord rec;
    rec.Action = MacroTemplate();
    rec.Times = 1;
    rec.DelayFlags = DELAY_RECORD | DELAY_RECORD_AFTER;
    rec.FixedDelay = 20;
    rec.LoopTimes = 1;
    return rec;
}

void FillShortcutModifiers(KeyAssignmentRecord* record)
{
    // Blocks of fewer than four steps leave the modifiers and NoModifier as they were.
    if (record->Action.Count() < 4)
        return;
    // Each of the first four steps gives 1 when its twelve code bits are non-zero: a step 0x00E0
    // gives 1, an empty step gives 0.
    for (int i = 0; i < 4; ++i)
        record->Modifiers[static_cast<size_t>(i)] = (record->Action.Step(i) & 0x0FFF) != 0 ? 1 : 0;
    // NoModifier is cleared even when all four flags came out 0.
    record->NoModifier = 0;
}

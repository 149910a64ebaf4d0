// Action words, action blocks and key records against their byte layouts.
#include "devices/key_action.h"
#include "devices/macro_file.h"
#include "hand_bytes.h"
#include "platform/file_bytes.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <climits>

namespace {

std::span<const uint8_t> Span(const QByteArray& b)
{
    return ByteSpan(b);
}

// Copies the fixed-size serialized array into a QByteArray, so it compares directly with the
// hand-built bytes.
QByteArray Bytes(const KeyAssignmentRecordBytes& a)
{
    return QByteArray(reinterpret_cast<const char*>(a.data()), static_cast<qsizetype>(a.size()));
}

} // namespace

TEST(ActionWord, TypesAndKeyCodes)
{
    struct Case {
        uint16_t word;
        StepType type;
        uint16_t keyCode; // 0 = no key
    };
    // In these cases 0x4000 marks a release, 0x2000 a mouse step, 0x3000 a device function, 0x8000
    // an unused type and 0xC000 a delay. Bit 12 of a key word stands for bit 15 of the key code,
    // so 0x10E2 reads as 0x80E2.
    const Case cases[] = {
        {0x0004, StepType::KeyPress, 0x0004},
        {0x4004, StepType::KeyRelease, 0x0004},
        {0x10E2, StepType::KeyPress, 0x80E2},   // consumer keys keep bit 15 in bit 12
        {0x50E9, StepType::KeyRelease, 0x80E9},
        {0x0000, StepType::KeyPress, 0},        // no key code
        {0x2001, StepType::MousePress, 0},
        {0x6010, StepType::MouseRelease, 0},
        {0x3080, StepType::DeviceFunction, 0},
        {0x70C5, StepType::DeviceFunction, 0},
        {0x8004, StepType::Unused, 0},
        {0xC014, StepType::Delay, 0},
        {0xFFFF, StepType::Delay, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        EXPECT_EQ(ActionStepType(c.word), c.type);
        EXPECT_EQ(KeyCodeOfWord(c.word), c.keyCode);
    }
    EXPECT_EQ(DelayOfWord(0xC014), 20);
    // DelayOfWord takes the count only from a delay word; 0x0014 is a key word, so the result is
    // 0.
    EXPECT_EQ(DelayOfWord(0x0014), 0);
}

TEST(ActionWord, KeyWordsFromUsageCodes)
{
    EXPECT_EQ(KeyWord(0x0004, false), 0x0004);
    EXPECT_EQ(KeyWord(0x0004, true), 0x4004);
    // Encoding moves key-code bit 15 down to bit 12 and adds 0x4000 for a release: 0x80E9 becomes
    // 0x10E9, or 0x50E9 when released.
    EXPECT_EQ(KeyWord(0x80E9, false), 0x10E9);
    EXPECT_EQ(KeyWord(0x80E9, true), 0x50E9);
    EXPECT_EQ(KeyCodeOfWord(KeyWord(0x8223, true)), 0x8223);
}

TEST(ActionWord, DelaysAreClampedIntoTheirField)
{
    // The delay field holds 1 to 16383 ms. Values of 0 and below become 0xC001, and 16383 and
    // above fill the field: 0xC000 | 0x3FFF = 0xFFFF. INT_MIN and INT_MAX must still land in
    // range.
    const std::pair<int, uint16_t> cases[] = {
        {INT_MIN, 0xC001}, {-5, 0xC001}, {0, 0xC001},      {1, 0xC001},      {20, 0xC014},
        {16383, 0xFFFF},   {16384, 0xFFFF}, {20000, 0xFFFF}, {INT_MAX, 0xFFFF},
    };
    for (const auto& [ms, word] : cases) {
        EXPECT_EQ(DelayWord(ms), word) << ms;
        EXPECT_EQ(ActionStepType(DelayWord(ms)), StepType::Delay) << ms;
    }
}

TEST(ActionWord, EntrySlotStaysInItsField)
{
    // From these cases a launch entry starts at 0x3080 and a text entry at 0x30C0 (0x30FF - 63),
    // with the slot in the low six bits.
    EXPECT_EQ(WithEntrySlot(ACTION_LAUNCH_ENTRY, 5), 0x3085);
    EXPECT_EQ(WithEntrySlot(ACTION_TEXT_ENTRY, 63), 0x30FF);
    // Slots past six bits would turn a launch into a text (0x40) or into
    // another kind of step altogether; only the low six bits go in.
    EXPECT_EQ(WithEntrySlot(ACTION_LAUNCH_ENTRY, 64), 0x3080);
    EXPECT_EQ(WithEntrySlot(ACTION_LAUNCH_ENTRY, 0x1043), 0x3083);
    // -1 keeps only its low six bits, 0x3F, giving 0x30BF.
    EXPECT_EQ(WithEntrySlot(ACTION_LAUNCH_ENTRY, -1), 0x30BF);
}

TEST(KeyRecord, ReadsAndWritesTheLayout)
{
    // Offsets used: name at 0, Times 32, DelayFlags 33, and FixedDelay 34 as a signed 16-bit
    // value. The flags at 39, 41, 42 and 44 read back as LoopUntilPress, NoModifier and
    // Modifiers[0] and [2]. The action block starts at 46: Kind, FunctionId, Repeat, StepCount,
    // then step words from 50. Bytes 36 and 37 match no field checked here, but they must survive
    // the round trip below.
    QByteArray b(300, '\0');
    hand::PutName(b, 0, "Fire");
    hand::Put8(b, 32, 3);
    hand::Put8(b, 33, 0x07);
    hand::Put16(b, 34, 0xFFFB); // FixedDelay -5
    hand::Put16(b, 36, 0xFFFF);
    hand::Put8(b, 39, 1);
    hand::Put8(b, 41, 1);
    hand::Put8(b, 42, 1);
    hand::Put8(b, 44, 1);
    hand::Put8(b, 46, 0x88);
    hand::Put8(b, 47, 7);
    hand::Put8(b, 48, 2);
    hand::Put8(b, 49, 3);
    hand::Put16(b, 50, 0x0004);
    hand::Put16(b, 52, 0xC014);
    hand::Put16(b, 54, 0x4004);
    hand::Put16(b, 298, 0xBEEF); // a word past StepCount is kept as it is

    KeyAssignmentRecord rec;
    ASSERT_TRUE(ParseKeyAssignmentRecord(Span(b), &rec));
    EXPECT_EQ(rec.NameText(), "Fire");
    EXPECT_EQ(rec.Times, 3);
    EXPECT_EQ(rec.DelayFlags, 0x07);
    EXPECT_EQ(rec.FixedDelay, -5);
    EXPECT_EQ(rec.LoopTimes, 0);
    EXPECT_EQ(rec.LoopUntilPress, 1);
    EXPECT_EQ(rec.LoopUntilRelease, 0);
    EXPECT_EQ(rec.NoModifier, 1);
    EXPECT_EQ(rec.Modifiers, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(rec.Action.Kind, 0x88);
    EXPECT_EQ(rec.Action.FunctionId, 7);
    EXPECT_EQ(rec.Action.Repeat, 2);
    ASSERT_EQ(rec.Action.Count(), 3);
    EXPECT_EQ(rec.Action.Step(1), 0xC014);
    EXPECT_EQ(rec.Action.Step(3), 0); // beyond the valid steps
    EXPECT_EQ(rec.Action.Steps[124], 0xBEEF);

    // Serializing gives back all 300 bytes unchanged, including bytes 36 and 37 and the word at
    // 298 past StepCount.
    EXPECT_EQ(Bytes(SerializeKeyAssignmentRecord(rec)), b);

    KeyActionBlock block;
    // The block alone is the 254 bytes from offset 46, and it must equal the record's Action.
    ASSERT_TRUE(ParseKeyActionBlock(Span(b).subspan(46), &block));
    EXPECT_EQ(block, rec.Action);
    const KeyActionBlockBytes blockBytes = SerializeKeyActionBlock(block);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(blockBytes.data()), 254), b.mid(46));
}

TEST(KeyRecord, BoundsNameAndStepCountWhateverTheBytesSay)
{
    QByteArray b(300, '\0');
    // Sixteen units fill the name field with no terminator; the reader keeps 15 and zeroes the
    // sixteenth. A StepCount of 200 is cut to MAX_ACTION_STEPS, which leaves 125 valid steps.
    hand::PutName(b, 0, "ABCDEFGHIJKLMNOP"); // 16 units, no terminator
    hand::Put8(b, 49, 200);
    KeyAssignmentRecord rec;
    ASSERT_TRUE(ParseKeyAssignmentRecord(Span(b), &rec));
    EXPECT_EQ(rec.NameText(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(rec.Name[15], 0);
    EXPECT_EQ(rec.Action.StepCount, MAX_ACTION_STEPS);
    EXPECT_EQ(rec.Action.ValidSteps().size(), 125u);

    KeyActionBlock block;
    ASSERT_TRUE(ParseKeyActionBlock(Span(b).subspan(46), &block));
    EXPECT_EQ(block.StepCount, MAX_ACTION_STEPS);

    // A block built in memory with too many steps is bounded where it is used.
    KeyActionBlock wild;
    wild.StepCount = 255;
    EXPECT_EQ(wild.Count(), 125);
    EXPECT_EQ(wild.Step(200), 0);
}

TEST(KeyRecord, WrongSizesAreRefused)
{
    KeyAssignmentRecord rec;
    KeyActionBlock block;
    QString error;
    // Only exact sizes parse: 300 bytes for a record and 254 for a block. Shorter or longer input
    // is refused, and error is filled when asked for.
    EXPECT_FALSE(ParseKeyAssignmentRecord(Span(QByteArray(299, '\0')), &rec, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ParseKeyAssignmentRecord(Span(QByteArray(301, '\0')), &rec));
    EXPECT_FALSE(ParseKeyActionBlock(Span(QByteArray(253, '\0')), &block));
    EXPECT_FALSE(ParseKeyActionBlock(Span(QByteArray(256, '\0')), &block));
}

TEST(KeyRecord, NamesAreCutTo15Units)
{
    KeyAssignmentRecord rec;
    // Names keep at most 15 units, and the sixteenth unit is zeroed.
    rec.SetNameText("A name far longer than fifteen");
    EXPECT_EQ(rec.NameText(), "A name far long");
    EXPECT_EQ(rec.Name[15], 0);
    rec.SetNameText("Hi");
    EXPECT_EQ(rec.NameText(), "Hi");
    EXPECT_EQ(rec.Name[2], 0); // the old name's units are gone
}

TEST(KeyRecord, DefaultMacroRecordBytes)
{
    // The default record matches hand::MacroRecord with no steps, except that step word 0 holds
    // 0xC00A while StepCount stays 0.
    QByteArray expected(300, '\0');
    hand::Put8(expected, 32, 1);
    hand::Put8(expected, 33, 0x05);
    hand::Put8(expected, 34, 20);
    hand::Put8(expected, 38, 1);
    hand::Put8(expected, 46, 8);
    hand::Put8(expected, 47, 7);
    hand::Put8(expected, 48, 1);
    hand::Put16(expected, 50, 0xC00A); // the template's word 0, no step
    EXPECT_EQ(Bytes(SerializeKeyAssignmentRecord(DefaultMacroRecord())), expected);
}

TEST(KeyRecord, ShortcutModifiersFromSteps)
{
    KeyAssignmentRecord rec;
    rec.NoModifier = 1;
    rec.Action.StepCount = 5;
    // Steps 0x0100 and 0x0400 set Modifiers[0] and [2], and NoModifier drops to 0.
    rec.Action.Steps = {0x0100, 0x0000, 0x0400, 0xC000, 0x0004};
    FillShortcutModifiers(&rec);
    // Only the low twelve bits count: a bare delay type is no modifier.
    EXPECT_EQ(rec.Modifiers, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(rec.NoModifier, 0);

    KeyAssignmentRecord shorter;
    shorter.Action.StepCount = 3;
    shorter.Action.Steps = {0x0100, 0x0200, 0x0400};
    shorter.NoModifier = 1;
    // With only these three modifier steps nothing is set and NoModifier stays 1, unlike the first
    // record, which also holds the key 0x0004.
    FillShortcutModifiers(&shorter);
    EXPECT_EQ(shorter.Modifiers, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(shorter.NoModifier, 1);
}

TEST(MacroFile, ExportedBytesCarryTheirSum)
{
    const QByteArray record = hand::MacroRecord("Fire", {0x0004, 0xC014, 0x4004});
    KeyAssignmentRecord rec;
    ASSERT_TRUE(ParseKeyAssignmentRecord(Span(record), &rec));
    // The file is the 300-byte record followed by its low-byte-first sum from 0x9999, 302 bytes in
    // all, and it reads back as an equal record.
    const QByteArray file = SerializeMacroFile(rec);
    ASSERT_EQ(file.size(), 302);
    EXPECT_EQ(file, hand::MacroFile(record));
    EXPECT_EQ(hand::Get16(file, 300), hand::Sum(0x9999, record, 0, 300));

    KeyAssignmentRecord back;
    ASSERT_TRUE(ParseMacroFile(Span(file), &back));
    EXPECT_EQ(back, rec);
}

TEST(MacroFile, DamagedFilesAreRefused)
{
    const QByteArray good = hand::MacroFile(hand::MacroRecord("Fire", {0x0004, 0x4004}));
    QByteArray flipped = good;
    // Flipping one bit at offset 60, inside the step words, leaves the stored sum wrong.
    flipped[60] = static_cast<char>(flipped[60] ^ 0x01);
    QByteArray tooManySteps = hand::MacroRecord("Fire", {});
    hand::Put8(tooManySteps, 49, 126);
    tooManySteps = hand::MacroFile(tooManySteps); // a correct sum over 126 steps

    // Each case fails a different check: a length other than 302, a sum mismatch, a StepCount of
    // 126 even under a correct sum, and no bytes at all. Each one must also fill error.
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut", good.left(301)},
        {"longer", good + QByteArray(1, '\0')},
        {"flipped", flipped},
        {"126 steps", tooManySteps},
        {"empty", QByteArray()},
    };
    for (const auto& [what, bytes] : cases) {
        KeyAssignmentRecord rec;
        QString error;
        EXPECT_FALSE(ParseMacroFile(Span(bytes), &rec, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }
}

TEST(MacroFile, ReadAndWriteFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fire.macro");
    KeyAssignmentRecord rec = DefaultMacroRecord();
    rec.SetNameText("Fire");
    ASSERT_TRUE(WriteMacroFile(path, rec));
    KeyAssignmentRecord back;
    ASSERT_TRUE(ReadMacroFile(path, &back));
    EXPECT_EQ(back, rec);

    QString error;
    EXPECT_FALSE(ReadMacroFile(dir.filePath("missing.macro"), &back, &error));
    EXPECT_FALSE(ReadMacroFile(dir.path(), &back, &error)); // a folder
    QFile big(dir.filePath("big.macro"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(100000, 'x'));
    big.close();
    // A file far over 302 bytes is refused, and the error names its size.
    EXPECT_FALSE(ReadMacroFile(big.fileName(), &back, &error));
    EXPECT_TRUE(error.contains("100000")) << error.toStdString();
}

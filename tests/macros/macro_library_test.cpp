// The macro library: its file, the naming rules, import and adoption.
#include "devices/macro_library.h"
#include "devices/key_function_table.h"
#include "hand_bytes.h"
#include "platform/file_bytes.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class MacroLibraryTest : public ::testing::Test {
protected:
    // The library keeps its file under this name in the folder it is given; the tests read and
    // write this file directly.
    QString Path() const { return dir.filePath("macro.qel"); }
    QByteArray FileBytes(const QString& path) const
    {
        QFile f(path);
        // A file that cannot be opened, including a missing one, reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        // A failed ASSERT here returns only from this helper; the calling test then carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A library holding macros of these names, each with its own one step.
    MacroLibrary With(std::initializer_list<const char*> names)
    {
        MacroLibrary lib(dir.path());
        uint16_t key = 0x04;
        for (const char* name : names) {
            KeyAssignmentRecord rec;
            // Slots get consecutive step words starting at 0x0004: the first name gets 0x0004, the
            // second 0x0005, and so on. Later tests rely on this.
            rec.Action = Steps({key++});
            EXPECT_GE(lib.Append(QString::fromUtf8(name), &rec), 0);
        }
        return lib;
    }
    static KeyActionBlock Steps(std::initializer_list<uint16_t> words, uint8_t kind = KIND_MACRO, uint8_t repeat = 1)
    {
        // Starts from the macro template, then clears every step word, including the idle word, so
        // nothing remains past StepCount.
        KeyActionBlock b = MacroTemplate();
        b.Kind = kind;
        b.Repeat = repeat;
        b.StepCount = static_cast<uint8_t>(words.size());
        b.Steps = {};
        size_t i = 0;
        for (uint16_t w : words)
            b.Steps[i++] = w;
        return b;
    }
    static KeyAssignmentRecord FileRecord(const QString& name, KeyActionBlock block)
    {
        KeyAssignmentRecord rec;
        rec.SetNameText(name);
        rec.Action = block;
        // These settings differ from the defaults (a default copy has Times 1), so each test can
        // tell whether a slot took the file's settings or the default ones.
        rec.Times = 9;
        rec.FixedDelay = 77;
        rec.LoopUntilPress = 1;
        return rec;
    }
    static QStringList Names(const MacroLibrary& lib)
    {
        QStringList names;
        for (const KeyAssignmentRecord& r : lib.Macros())
            names << r.NameText();
        return names;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(MacroLibraryTest, FileRoundTripAgainstHandWrittenBytes)
{
    QByteArray slot0 = hand::MacroRecord("Fire", {0x0004, 0xC014, 0x4004});
    QByteArray slot1 = hand::MacroRecord("Reload", {0x0015, 0x4015});
    // Offset 298 lies past the two steps of slot 1. The byte-for-byte check after Save shows the
    // word is kept through load and save.
    hand::Put16(slot1, 298, 0x1234); // stale word past the steps survives
    const QByteArray file = hand::Library({slot0, slot1});
    WriteFile(Path(), file);

    MacroLibrary lib(dir.path());
    EXPECT_EQ(lib.Load(), MacroLibrary::LoadResult::Loaded);
    ASSERT_EQ(lib.Count(), 2);
    EXPECT_EQ(Names(lib), (QStringList{"Fire", "Reload"}));
    EXPECT_EQ(lib.At(0)->Action.Count(), 3);
    EXPECT_EQ(lib.At(1)->Action.Step(0), 0x0015);

    // Removing the file first makes sure the bytes compared below were written by Save.
    QFile::remove(Path());
    ASSERT_TRUE(lib.Save());
    EXPECT_EQ(FileBytes(Path()), file);
    EXPECT_FALSE(QFile::exists(Path() + ".bad"));
}

TEST_F(MacroLibraryTest, DamagedFilesGiveAnEmptyLibraryAndAreKept)
{
    const QByteArray good = hand::Library({hand::MacroRecord("Fire", {0x0004, 0x4004})});
    // Adding one byte yields 30005 bytes, so the good file is 30004 bytes and the first two cases
    // are one byte short and one byte over. The count is the 16-bit value at offset 0.
    // FixLibrarySum re-fixes the checksum, so only the count is wrong; 101 is one more than the
    // 100 slots Append allows.
    QByteArray count101 = good;
    hand::Put16(count101, 0, 101);
    hand::FixLibrarySum(count101);
    QByteArray countMax = good;
    hand::Put16(countMax, 0, 0xFFFF);
    hand::FixLibrarySum(countMax);
    QByteArray flipped = good;
    // Flips a bit without fixing the checksum, so the sum alone rejects the file.
    flipped[100] = static_cast<char>(flipped[100] ^ 0x40);

    const std::pair<const char*, QByteArray> cases[] = {
        {"30003 bytes", good.left(30003)},
        {"30005 bytes", good + QByteArray(1, '\0')},
        {"count 101", count101},
        {"count 65535", countMax},
        {"bad checksum", flipped},
        {"empty file", QByteArray()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Clears the .bad copy left by the previous case, so each case must produce its own.
        QFile::remove(Path() + ".bad");
        WriteFile(Path(), bytes);
        MacroLibrary lib(dir.path());
        EXPECT_EQ(lib.Load(), MacroLibrary::LoadResult::Replaced);
        EXPECT_EQ(lib.Count(), 0);
        EXPECT_EQ(FileBytes(Path() + ".bad"), bytes);
        // After a damaged load, the damaged bytes are moved aside and a fresh empty library file
        // is written in their place.
        EXPECT_EQ(FileBytes(Path()), hand::Library({}));
    }
}

TEST_F(MacroLibraryTest, MissingFileIsCreatedInAMissingFolder)
{
    MacroLibrary lib(dir.filePath("new/config"));
    EXPECT_EQ(lib.Load(), MacroLibrary::LoadResult::Created);
    EXPECT_EQ(lib.Count(), 0);
    EXPECT_EQ(FileBytes(dir.filePath("new/config/macro.qel")), hand::Library({}));
    EXPECT_FALSE(QFile::exists(dir.filePath("new/config/macro.qel.bad")));
}

TEST_F(MacroLibraryTest, SlotsAreBoundedWhenRead)
{
    QByteArray slot = hand::MacroRecord("", {});
    hand::PutName(slot, 0, "ABCDEFGHIJKLMNOP"); // no terminator in unit 15
    // Writes 250 into the step-count byte at offset 49 of the slot; the load caps it at 125. The
    // 16-character name has no terminator and is cut to 15.
    hand::Put8(slot, 49, 250);
    WriteFile(Path(), hand::Library({slot}));
    MacroLibrary lib(dir.path());
    ASSERT_EQ(lib.Load(), MacroLibrary::LoadResult::Loaded);
    EXPECT_EQ(lib.At(0)->NameText(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(lib.At(0)->Action.StepCount, 125);
}

TEST_F(MacroLibraryTest, SaveThatCannotWriteSaysSo)
{
    // The configuration "folder" is a file: nothing can be stored below it.
    WriteFile(dir.filePath("blocked"), "x");
    MacroLibrary lib(dir.filePath("blocked"));
    lib.Append("Fire", nullptr);
    QString error;
    EXPECT_FALSE(lib.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(lib.Count(), 1); // the macros stay in memory
    // The library file cannot exist under a path that is a file, so the next Load reports Created.
    EXPECT_EQ(lib.Load(), MacroLibrary::LoadResult::Created);
}

TEST_F(MacroLibraryTest, AppendRemoveAndRename)
{
    MacroLibrary lib(dir.path());
    KeyAssignmentRecord rec = FileRecord("ignored", Steps({0x0004}));
    // The name is cut to 15 characters. Append also overwrites the caller's record with the
    // default settings and the stored name, keeping only its steps.
    EXPECT_EQ(lib.Append("A name longer than 15", &rec), 0);
    EXPECT_EQ(lib.At(0)->NameText(), "A name longer t");
    // Slot and caller both get the default settings and the name.
    KeyAssignmentRecord expected = DefaultMacroRecord();
    expected.SetNameText("A name longer t");
    expected.Action = Steps({0x0004});
    EXPECT_EQ(*lib.At(0), expected);
    EXPECT_EQ(rec, expected);

    for (int i = 1; i < 100; ++i)
        ASSERT_EQ(lib.Append(QString("M%1").arg(i), nullptr), i);
    EXPECT_TRUE(lib.IsFull());
    EXPECT_EQ(lib.Append("one more", nullptr), -1);
    EXPECT_EQ(lib.Copy(*lib.At(0)), -1);
    EXPECT_EQ(lib.Count(), 100);

    // Out-of-range indices are ignored by both Remove and SetName; the count and names stay as
    // they were.
    for (int bad : {-1, 100, 1000}) {
        lib.Remove(bad);
        lib.SetName(bad, "x");
    }
    EXPECT_EQ(lib.Count(), 100);
    EXPECT_EQ(lib.FindByName("x"), -1);

    // Removing slot 0 shifts the later macros down, so "M1" moves to index 0.
    lib.Remove(0);
    EXPECT_EQ(lib.Count(), 99);
    EXPECT_EQ(lib.At(0)->NameText(), "M1");
    lib.SetName(0, "Renamed");
    EXPECT_EQ(lib.FindByName("Renamed"), 0);
}

TEST_F(MacroLibraryTest, FindByNameAndByActions)
{
    MacroLibrary lib = With({"Fire", "", "fire"});
    EXPECT_EQ(lib.FindByName("fire"), 2); // case-sensitive
    // An empty name matches the unnamed macro in slot 1.
    EXPECT_EQ(lib.FindByName(""), 1);
    EXPECT_EQ(lib.FindByName("Fir"), -1);

    // Kind, function and repeat do not count; words past StepCount neither.
    KeyActionBlock probe = Steps({0x0006}, KIND_SHORTCUT, 0);
    probe.FunctionId = 99;
    probe.Steps[7] = 0xBEEF;
    // Only StepCount and the steps count, so the probe matches slot 2 (0x0006). The second
    // argument is where the search starts: from 3 nothing is left, from 1 slot 0 is never seen,
    // and -5 searches the whole library.
    EXPECT_EQ(lib.FindByActions(probe, -5), 2);
    EXPECT_EQ(lib.FindByActions(probe, 3), -1);
    EXPECT_EQ(lib.FindByActions(Steps({0x0004}), 1), -1);
    EXPECT_EQ(lib.FindByActions(Steps({0x0004, 0x0005}), 0), -1);
}

TEST_F(MacroLibraryTest, NamingRules)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> library;
        const char* imported;
        const char* expected;
    };
    // A taken name gets the lowest free "#n" suffix, so a gap is filled first (Fire#2 taken gives
    // Fire#1). The base is shortened so the result stays within 15 characters: 13 letters plus
    // "#1". An unnamed import gets the next "New-" number, here 00002 after New-00001.
    const Case cases[] = {
        {"free name", {"Other"}, "Fire", "Fire"},
        {"taken once", {"Fire"}, "Fire", "Fire#1"},
        {"taken twice", {"Fire", "Fire#1"}, "Fire", "Fire#2"},
        {"suffix gap", {"Fire", "Fire#2"}, "Fire", "Fire#1"},
        {"15 characters", {"ABCDEFGHIJKLMNO"}, "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLM#1"},
        {"unnamed file", {"New-00001"}, "", "New-00002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroLibrary lib = With(c.library);
        const int slot = lib.Import(FileRecord(c.imported, Steps({0x0029})), nullptr);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(lib.At(slot)->NameText(), c.expected);
        EXPECT_EQ(lib.Count(), static_cast<int>(c.library.size()) + 1);
    }

    // Ten taken suffixes make room for a two-digit one.
    MacroLibrary many = With({"ABCDEFGHIJKLMNO"});
    for (int n = 1; n <= 9; ++n)
        many.Append(MacroLibrary::SuffixedName("ABCDEFGHIJKLMNO", n), nullptr);
    const int slot = many.Import(FileRecord("ABCDEFGHIJKLMNO", Steps({0x0029})), nullptr);
    // A two-character suffix leaves room for 12 letters: "ABCDEFGHIJKL" plus "#10" makes 15.
    EXPECT_EQ(many.At(slot)->NameText(), "ABCDEFGHIJKL#10");

    MacroLibrary copies = With({"Copy-00000"});
    EXPECT_EQ(copies.At(copies.Copy(*copies.At(0)))->NameText(), "Copy-00001");
    // A copy keeps the steps but starts from the default settings.
    KeyAssignmentRecord source = FileRecord("Fire", Steps({0x0004, 0x4004}));
    const int copy = copies.Copy(source);
    EXPECT_EQ(copies.At(copy)->NameText(), "Copy-00002");
    EXPECT_EQ(copies.At(copy)->Action, source.Action);
    EXPECT_EQ(copies.At(copy)->Times, 1);
}

TEST_F(MacroLibraryTest, UnnamedMacrosGetNewNamesInOnePass)
{
    MacroLibrary lib = With({"", "New-00001", "", "New-00003", ""});
    lib.NameUnnamed();
    // The numbers go to the empty slots in order, and each new name is taken into account for the
    // next one. 00001 and 00003 are taken, so the three empty slots get 00002, 00004 and 00005.
    EXPECT_EQ(Names(lib), (QStringList{"New-00002", "New-00001", "New-00004", "New-00003", "New-00005"}));
}

TEST_F(MacroLibraryTest, ImportTakesSettingsFromTheEditedMacroOrTheFile)
{
    MacroLibrary lib = With({"Fire", ""});
    const KeyAssignmentRecord file = FileRecord("Reload", Steps({0x0015, 0x4015}));
    KeyAssignmentRecord edited = DefaultMacroRecord();
    edited.Times = 4;
    edited.FixedDelay = 500;

    // The unnamed slot is reused instead of a new one being appended. The settings come from the
    // edited record, while the name and steps come from the file.
    const int slot = lib.Import(file, &edited);
    EXPECT_EQ(slot, 1); // the unnamed macro takes it
    EXPECT_EQ(lib.Count(), 2);
    const KeyAssignmentRecord& got = *lib.At(slot);
    EXPECT_EQ(got.NameText(), "Reload");
    EXPECT_EQ(got.Action, file.Action);
    EXPECT_EQ(got.Times, 4);
    EXPECT_EQ(got.FixedDelay, 500);

    // With no edited record, the file's own settings (Times 9, FixedDelay 77) are kept. The name
    // "Reload" is now taken, so it gets "#1".
    const int own = lib.Import(file, nullptr);
    EXPECT_EQ(lib.At(own)->NameText(), "Reload#1");
    EXPECT_EQ(lib.At(own)->Times, 9);
    EXPECT_EQ(lib.At(own)->FixedDelay, 77);

    // Settings given from one of the library's own slots survive the append.
    const int fromSlot = lib.Import(file, lib.At(0));
    EXPECT_EQ(lib.At(fromSlot)->Times, lib.At(0)->Times);
}

TEST_F(MacroLibraryTest, ImportIntoAFullLibraryIsRefused)
{
    MacroLibrary lib(dir.path());
    for (int i = 0; i < 100; ++i)
        lib.Append(QString("M%1").arg(i), nullptr);
    // Even a full library that has an unnamed slot refuses imports and returns -1.
    lib.SetName(5, ""); // even with an unnamed macro
    EXPECT_EQ(lib.Import(FileRecord("Fire", Steps({0x0004})), nullptr), -1);
    EXPECT_EQ(lib.FindByName("Fire"), -1);
}

TEST_F(MacroLibraryTest, AdoptFromDevice)
{
    {
        MacroLibrary lib = With({"Fire"}); // one step 0x0004, played Times times
        ASSERT_TRUE(lib.Save());
    }
    MacroLibrary lib(dir.path());
    int adopted = 0;
    MacroLibrary::SetAdoptedHandler([&] { ++adopted; });

    struct Case {
        const char* what;
        KeyActionBlock block;
        const char* name;
        uint8_t times, loopTimes, untilPress, untilRelease;
    };
    // Repeat 0 means held (until release), or until press when that kind flag is set; any other
    // repeat gives Times = repeat with LoopTimes 1. Steps not found in the library get "[nnnnn]"
    // names numbered from 00000 and are added. DelayFlags and FixedDelay are overwritten in every
    // case.
    const Case cases[] = {
        {"same steps, held", Steps({0x0004}, KIND_MACRO, 0), "Fire", 1, 0, 0, 1},
        {"same steps, until press", Steps({0x0004}, KIND_MACRO | KIND_UNTIL_PRESS, 0), "Fire", 1, 0, 1, 0},
        {"same steps, three times", Steps({0x0004}, KIND_MACRO, 3), "Fire", 3, 1, 0, 0},
        {"new steps", Steps({0x0005, 0x4005}, KIND_MACRO, 2), "[00000]", 2, 1, 0, 0},
        {"other new steps", Steps({0x0006}, KIND_MACRO, 1), "[00001]", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyAssignmentRecord rec;
        rec.SetNameText("stale");
        rec.FixedDelay = 999;
        rec.NoModifier = 1;
        rec.Action = c.block;
        lib.AdoptFromDevice(&rec);
        EXPECT_EQ(rec.NameText(), c.name);
        EXPECT_EQ(rec.Times, c.times);
        EXPECT_EQ(rec.DelayFlags, 0x05);
        EXPECT_EQ(rec.FixedDelay, 20);
        EXPECT_EQ(rec.LoopTimes, c.loopTimes);
        EXPECT_EQ(rec.LoopUntilPress, c.untilPress);
        EXPECT_EQ(rec.LoopUntilRelease, c.untilRelease);
        EXPECT_EQ(rec.NoModifier, 1); // bytes 41.. are not the adoption's
        EXPECT_EQ(rec.Action, c.block);
    }
    // The handler runs once per macro added to the library, here for the two new step lists only.
    EXPECT_EQ(adopted, 2);
    MacroLibrary reread(dir.path());
    ASSERT_EQ(reread.Load(), MacroLibrary::LoadResult::Loaded);
    EXPECT_EQ(Names(reread), (QStringList{"Fire", "[00000]", "[00001]"}));
    // The reread shows that adopted macros are saved to the file along with their kind and repeat.
    EXPECT_EQ(reread.At(1)->Action, Steps({0x0005, 0x4005}, KIND_MACRO, 2));

    KeyAssignmentRecord empty;
    empty.SetNameText("keep");
    empty.Action = Steps({});
    // A block with no steps leaves the record unchanged and adds nothing to the library.
    lib.AdoptFromDevice(&empty);
    EXPECT_EQ(empty.NameText(), "keep");
    EXPECT_EQ(lib.Count(), 3);
    // The handler is stored statically and captures a local variable, so it is cleared before that
    // variable goes out of scope.
    MacroLibrary::SetAdoptedHandler(nullptr);
}

TEST_F(MacroLibraryTest, AdoptFromProfile)
{
    {
        MacroLibrary lib = With({"Fire", "Fire#1"}); // steps 0x0004 and 0x0005
        ASSERT_TRUE(lib.Save());
    }
    MacroLibrary lib(dir.path());
    struct Case {
        const char* what;
        const char* name;
        KeyActionBlock block;
        const char* expected;
        bool added;
    };
    // Matching a name with equal steps changes nothing. Equal steps under another name renames the
    // record to that name. The same name with new steps is added under the next free suffix. Only
    // the added cases make the call return true.
    const Case cases[] = {
        {"already there", "Fire", Steps({0x0004}), "Fire", false},
        {"same steps under the suffixed name", "Fire", Steps({0x0005}), "Fire#1", false},
        {"same name, new steps", "Fire", Steps({0x0009}), "Fire#2", true},
        {"new name", "Jump", Steps({0x002C}), "Jump", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyAssignmentRecord rec = FileRecord(c.name, c.block);
        EXPECT_EQ(lib.AdoptFromProfile(&rec), c.added);
        EXPECT_EQ(rec.NameText(), c.expected);
        EXPECT_EQ(rec.Times, 9); // the profile's settings stay
        const int slot = lib.FindByName(c.expected);
        ASSERT_GE(slot, 0);
        if (c.added) {
            // An added slot equals the whole profile record, including its settings, not the
            // defaults.
            EXPECT_EQ(*lib.At(slot), rec); // name, settings and steps of the profile
        }
    }
    MacroLibrary reread(dir.path());
    reread.Load();
    EXPECT_EQ(Names(reread), (QStringList{"Fire", "Fire#1", "Fire#2", "Jump"}));
}

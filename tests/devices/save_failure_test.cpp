// A save that does not reach the files or the keyboard is told to the user,
// once per action, and leaves the stored state as it was.
#include "devices/device_5126.h"
#include "devices/keyboard_profile.h"
#include "sim/sim_keyboard.h"
#include "tests/support/disk_full.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadSavedFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = host.Sim().Add(std::make_unique<SimKeyboard>());
        host.Hid()->Enumerate();
        kb = std::make_unique<TClassDevice5126>();
        host.routeTo = {kb.get()};
    }
    void Attach()
    {
        ASSERT_EQ(kb->Poll(), 1);
        kb->LoadProfiles(-1);
        host.messages.clear();
    }
    // As on the pages: an edit is shown live before it is applied.
    void Edit(int field, uint8_t value)
    {
        kb->CurrentBlock()[static_cast<size_t>(field)] = value;
        kb->LivePush(false, false);
    }
    // Every file of the configuration folder with its bytes.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> out;
        const QDir dir(const_cast<SimHost&>(host).ConfigFolder());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            out[name] = ReadSavedFile(dir.filePath(name));
        return out;
    }

    SimHost host;
    SimKeyboard* sim = nullptr;
    std::unique_ptr<TClassDevice5126> kb;
};

} // namespace

TEST_F(SaveFailure, AKeyboardThatRefusesTheWriteIsReported)
{
    Attach();
    const SimKeyboard::Block before = sim->StoredBlock();
    Edit(SB_EFFECT, 9);
    sim->Faults().failWrites = true;
    EXPECT_FALSE(kb->SaveToKeyboard(true, false));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains("V618 keyboard")) << host.messages[0].toStdString();
    EXPECT_EQ(sim->StoredBlock(), before);
    EXPECT_EQ(host.readyDepth, 0);

    // The keyboard is not taken for up to date: the next save writes the block.
    sim->Faults().failWrites = false;
    host.messages.clear();
    kb->Apply(true);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_EQ(sim->StoredBlock()[SB_EFFECT], 9);
}

TEST_F(SaveFailure, LostRepliesAndUnplugsDuringTheSaveAreReported)
{
    ScopedFastClock fast(100);
    Attach();
    struct Case {
        const char* what;
        void (*arm)(SimFaults&);
    } cases[] = {
        {"no echo of the write's start", [](SimFaults& f) { f.dropReplies = 2; }},
        {"unplugged at the block", [](SimFaults& f) { f.unplugOnWrite = 3; }},
        {"unplugged at the write's end", [](SimFaults& f) { f.unplugOnWrite = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!sim->IsPlugged()) {
            host.Sim().Plug(sim);
            host.Hid()->Enumerate();
            kb->Poll();
        }
        ASSERT_TRUE(kb->IsOpen());
        host.messages.clear();
        Edit(SB_EFFECT, static_cast<uint8_t>(kb->CurrentBlock()[SB_EFFECT] == 9 ? 8 : 9));
        sim->Faults() = SimFaults{};
        c.arm(sim->Faults());
        EXPECT_FALSE(kb->SaveToKeyboard(true, false));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].contains("V618 keyboard")) << host.messages[0].toStdString();
        EXPECT_EQ(host.readyDepth, 0);
        sim->Faults() = SimFaults{};
        if (sim->IsPlugged()) {
            // Replied late or not at all: whatever the keyboard holds, the
            // next save writes the block again.
            sim->commandCount.fill(0);
            kb->Apply(true);
            EXPECT_EQ(sim->commandCount[CMD_WRITE_BLOCK], 1);
        }
        host.messages.clear();
    }
}

// With no keyboard plugged in, Apply stores the files and says nothing.
TEST_F(SaveFailure, NoKeyboardIsNoFailure)
{
    kb->CurrentBlock()[SB_EFFECT] = 9;
    EXPECT_TRUE(kb->SaveToKeyboard(true, false));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    TClassDevice5126 reread;
    reread.LoadProfiles(0);
    EXPECT_EQ(reread.Profiles[0].Block[SB_EFFECT], 9);
}

// The simulated keyboard keeps its memory in the configuration folder, as
// the command-line tool runs it: on a full disk nothing there changes, not
// even the keyboard's memory, and one message names what was not stored.
TEST_F(SaveFailure, AFullDiskIsReportedOnceAndChangesNoFile)
{
    sim->SetStateFile(host.ConfigFolder() + "keyboard.state");
    Attach();
    kb->SaveActiveProfileSetting(0);
    Edit(SB_BRIGHTNESS, 2);
    kb->Apply(true);
    const auto before = Files();
    ASSERT_EQ(before.size(), 7) << "five profiles, the ini file and the keyboard's memory";
    const SimKeyboard::Block stored = sim->StoredBlock();
    Edit(SB_EFFECT, 9);
    kb->Profiles[3].Name = "Changed";
    {
        ScopedFastClock fast(100); // the keyboard's unconfirmed write times out
        ScopedDiskFull full(0);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(kb->SaveToKeyboard(true, false));
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(sim->StoredBlock(), stored);
    ASSERT_EQ(host.messages.size(), 1) << host.messages.join('|').toStdString();
    // The ini file, the keyboard and five profile files: two named, the rest counted.
    const QStringList lines = host.messages[0].split('\n');
    ASSERT_EQ(lines.size(), 4) << host.messages[0].toStdString();
    EXPECT_EQ(lines[0], "Data write failed!");
    EXPECT_TRUE(lines[1].startsWith(host.ConfigFolder() + "config_V618.ini: ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("V618 keyboard")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "(+5)");
}

TEST_F(SaveFailure, AResetThatCannotStoreIsReportedOnce)
{
    Attach();
    {
        ScopedDiskFull full(0);
        ASSERT_TRUE(full.Active());
        kb->ResetToDefaults();
    }
    ASSERT_EQ(host.messages.size(), 1) << host.messages.join('|').toStdString();
    EXPECT_TRUE(host.messages[0].contains("Default1.V618")) << host.messages[0].toStdString();
}

// Writing the defaults of a missing profile is not the user's data: a load
// that cannot write them stays quiet (it runs before every read of the keyboard).
TEST_F(SaveFailure, DefaultsThatCannotBeWrittenAreNotReported)
{
    {
        ScopedDiskFull full(0);
        ASSERT_TRUE(full.Active());
        kb->LoadProfiles(-1);
    }
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_EQ(kb->Profiles[4].Name, "PROFILE5");
}

// An export the user asked for that could not be written says so.
TEST_F(SaveFailure, AFailedExportIsReported)
{
    kb->LoadProfiles(-1);
    const QString target = host.ConfigFolder() + "no/such/folder/mine.V618";
    EXPECT_FALSE(kb->TransferProfileFile(false, 0, target));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(target + ": ")) << host.messages[0].toStdString();
    host.messages.clear();
    EXPECT_TRUE(kb->TransferProfileFile(false, 0, host.ConfigFolder() + "mine.V618"));
    EXPECT_TRUE(host.messages.isEmpty());
}

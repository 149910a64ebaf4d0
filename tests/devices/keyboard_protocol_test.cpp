/*
 * Tests the keyboard device class against a simulated keyboard, judging each step by the commands
 * and feature reports in a HID trace file, by the simulated keyboard's stored and shown blocks,
 * and by the memory-backed desktop settings. SetUp installs those settings, adds the simulated
 * keyboard, enumerates HID, creates the device object under test and opens the trace. Exchanges
 * returns only the trace lines written since its previous call, so tests call it between steps to
 * keep each phase's traffic apart. Attach polls once and then discards the attach traffic.
 */
#include "platform/desktop_settings_memory.h"
#include "devices/device_5126.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"
#include "sim/sim_keyboard.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

namespace {

class KeyboardProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before ownership moves into SetDesktopSettings, so tests can
        // still set and read values on the installed object.
        auto desktop = std::make_unique<MemoryDesktopSettings>();
        settings = desktop.get();
        SetDesktopSettings(std::move(desktop));
        sim = host.Sim().Add(std::make_unique<SimKeyboard>());
        host.Hid()->Enumerate();
        kb = std::make_unique<TClassDevice5126>();
        host.routeTo = {kb.get()};
        // The temporary file must be opened first so that it has a name for the HID trace to write
        // into.
        ASSERT_TRUE(trace.open());
        ASSERT_TRUE(host.Hid()->Trace().Open(trace.fileName()));
    }
    // Clears the settings installed in SetUp, so the next test starts from a fresh object.
    void TearDown() override { SetDesktopSettings(nullptr); }

    // The trace since the last call (see KeyboardExchanges).
    QStringList Exchanges()
    {
        const std::vector<TraceLine> lines = ReadTrace(trace.fileName(), seenLines);
        seenLines = TraceLineCount(trace.fileName());
        return KeyboardExchanges(lines);
    }

    void Attach()
    {
        // A return of 1 from Poll is what every test takes as a completed attach.
        ASSERT_EQ(kb->Poll(), 1);
        // Drops the attach traffic, so a test's first Exchanges call shows only its own commands.
        Exchanges();
    }

    SimHost host;
    SimKeyboard* sim = nullptr;
    MemoryDesktopSettings* settings = nullptr;
    std::unique_ptr<TClassDevice5126> kb;
    QTemporaryFile trace;
    qsizetype seenLines = 0;
};

// Formats count bytes starting at from as two-digit lowercase hex, separated by spaces. The
// defaults cover a whole 15-byte block, and a call with from 13 and count 2 gives two values such
// as "xx yy".
QString BlockHex(const SettingsBlock& b, int from = 0, int count = 15)
{
    QStringList parts;
    for (int i = from; i < from + count; ++i)
        parts << QString("%1").arg(b[static_cast<size_t>(i)], 2, 16, QChar('0'));
    return parts.join(' ');
}

} // namespace

TEST_F(KeyboardProtocol, AttachReadsTheKeyboardAndAdoptsItsBlock)
{
    SimKeyboard::Block stored = SimKeyboard::DefaultBlock();
    stored[7] = 9; // the keyboard runs effect 9
    // The block is sealed after the edit so its checksum holds; otherwise the write path tested
    // below would run.
    SealSettingsBlock(stored);
    sim->SetStoredBlock(stored);
    // Set to 3 beforehand so the expectation of 1 shows that the attach overwrote it with the
    // profile's value.
    settings->delay = 3;
    ASSERT_EQ(kb->Poll(), 1);
    EXPECT_EQ(Exchanges(), (QStringList{"cmd 1", "cmd 1", "feature 16", "feature 19", "cmd 35", "cmd 1",
                                        "feature 20"}));
    EXPECT_TRUE(kb->DeviceReady);
    EXPECT_TRUE(kb->LedLayoutValid);
    EXPECT_EQ(kb->LedLayout[2], 6);
    EXPECT_EQ(kb->Profiles[0].Block[7], 9);
    // The profile's key repeat values went to the desktop, to stay.
    EXPECT_EQ(settings->delay, 1);
    EXPECT_EQ(settings->speed, 31);
    EXPECT_EQ(settings->persistedChanges, 1); // the rate was already 31: left alone
}

TEST_F(KeyboardProtocol, ABadStoredChecksumMakesTheProgramWriteItsBlock)
{
    SimKeyboard::Block broken = SimKeyboard::DefaultBlock();
    broken[2] = 1;
    // Inverting one checksum byte makes the block fail the seal check while the setting at index 2
    // keeps its value.
    broken[13] ^= 0xFF;
    sim->SetStoredBlock(broken);
    ASSERT_EQ(kb->Poll(), 1);
    // The status replies brought the keyboard's settings into the profile;
    // the write puts them back with a checksum that holds.
    EXPECT_EQ(sim->commandCount[CMD_WRITE_BLOCK], 1);
    EXPECT_TRUE(SettingsBlockSealed(sim->StoredBlock()));
    EXPECT_EQ(sim->StoredBlock()[2], 1);
    EXPECT_EQ(kb->Profiles[0].Block, sim->StoredBlock());
}

TEST_F(KeyboardProtocol, FeatureReportTwentyFailingReadsTheBlockByCommand)
{
    // Failing report 20 forces the fallback read by command, which the last exchanges must show.
    sim->Faults().failGetFeature = {20};
    ASSERT_EQ(kb->Poll(), 1);
    const QStringList ex = Exchanges();
    ASSERT_GE(ex.size(), 3);
    EXPECT_EQ(ex.mid(ex.size() - 3, 2), (QStringList{"cmd 1", "feature 20 FAILED"}));
    EXPECT_EQ(ex.last(), "cmd 3" + QString(" 00").repeated(15)); // one read of 15 bytes at offset 0
    EXPECT_EQ(sim->commandCount[3], 1);
    EXPECT_EQ(kb->DeviceBlock, SimKeyboard::DefaultBlock()); // filled by the read reply
}

TEST_F(KeyboardProtocol, LivePushShowsWithoutStoring)
{
    Attach();
    kb->CurrentBlock()[7] = 3;
    kb->CurrentBlock()[4] = 5;
    kb->LivePush(false, false);
    EXPECT_EQ(Exchanges(), (QStringList{"cmd 33", "cmd 5 00 00 05 01 05 02 00 03 00 02 01 02 00 " +
                                                      BlockHex(kb->CurrentBlock(), 13, 2),
                                        "cmd 34 00 00"}));
    EXPECT_TRUE(kb->LiveActive);
    EXPECT_EQ(sim->ShownBlock()[7], 3);
    // The default block still holds 5 at index 7 in storage, while the shown block holds the
    // pushed 3.
    EXPECT_EQ(sim->StoredBlock()[7], 5);

    // Showing another profile than the active one says so in the end command.
    kb->SelectProfile(2);
    EXPECT_EQ(Exchanges().last(), "cmd 34 00 01");

    // Ending the preview returns the keyboard to its stored block and the
    // program to what the keyboard holds.
    kb->LivePush(true, false);
    const QStringList ex = Exchanges();
    EXPECT_EQ(ex.first(), "cmd 35");
    EXPECT_EQ(sim->ShownBlock(), sim->StoredBlock());
    // Every ready section opened during the push and its end has been closed again.
    EXPECT_EQ(host.readyDepth, 0);
}

TEST_F(KeyboardProtocol, AnEditDuringAWaitIsPushedLater)
{
    Attach();
    // Delayed replies keep SendCommand below still waiting when the 10 ms timer fires, so the live
    // push cannot go out at once.
    sim->Faults().replyDelayMs = 40;
    QElapsedTimer clock;
    qint64 editAt = -1, pushedAt = -1;
    QObject::connect(sim, &SimDevice::ReportSeen, [&](const QString& dir, const QByteArray& r) {
        if (dir == "output" && static_cast<uint8_t>(r[1]) == CMD_LIVE_BEGIN && pushedAt < 0)
            pushedAt = clock.elapsed();
    });
    QTimer::singleShot(10, [&] {
        editAt = clock.elapsed();
        kb->CurrentBlock()[2] = 1;
        kb->LivePush(false, false); // a command is waiting: retried later
        EXPECT_TRUE(kb->LiveRetryTimer.isActive());
        EXPECT_EQ(pushedAt, -1);
    });
    clock.start();
    ASSERT_TRUE(kb->SendCommand(CMD_WRITE_END, 0, nullptr, 0));
    sim->Faults().replyDelayMs = 0;
    Pump(300);
    ASSERT_GE(editAt, 0);
    ASSERT_GE(pushedAt, 0);
    // There must be at least 90 ms from the edit to the retried push, with room for the retry
    // timer firing slightly early.
    EXPECT_GE(pushedAt - editAt, 90); // the retry timer may fire a little early
    EXPECT_EQ(sim->ShownBlock()[2], 1);
}

TEST_F(KeyboardProtocol, SavingAnIdenticalBlockSendsNoBlock)
{
    Attach();
    kb->Apply(true);
    // With an unchanged block the exchanges contain no cmd 5, so no block data is sent.
    EXPECT_EQ(Exchanges(), (QStringList{"cmd 1", "cmd 2", "cmd 7", "cmd 1"}));
    EXPECT_EQ(host.readyDepth, 0);
    EXPECT_FALSE(kb->LiveActive);

    // An edit is shown live first, as every page does, then applied.
    kb->CurrentBlock()[5] = 4;
    kb->LivePush(false, false);
    Exchanges();
    kb->Apply(true);
    const QStringList ex = Exchanges();
    // Five exchanges are expected, and the third one carries the changed block with 04 at index 5.
    ASSERT_EQ(ex.size(), 5);
    EXPECT_TRUE(ex[2].startsWith("cmd 5 00 00 05 01 00 04")) << ex[2].toStdString();
    EXPECT_EQ(sim->StoredBlock()[5], 4);
    EXPECT_TRUE(SettingsBlockSealed(sim->StoredBlock()));
    // All five files and the active profile are written.
    TClassDevice5126 reread;
    reread.LoadProfiles(-1);
    EXPECT_EQ(reread.Profiles[0].Block[5], 4);
}

TEST_F(KeyboardProtocol, AKeyboardChangingItsBlockDuringASaveGetsItWrittenAgain)
{
    Attach();
    kb->CurrentBlock()[4] = 6;
    kb->LivePush(false, false);
    sim->changeDuringSave = 1;
    // The counts are zeroed so that only Apply's commands are counted; the simulated change forces
    // a second block write.
    sim->commandCount.fill(0);
    kb->Apply(true);
    EXPECT_EQ(sim->commandCount[CMD_WRITE_BLOCK], 2);
    SettingsBlock expected = kb->CurrentBlock();
    EXPECT_EQ(sim->StoredBlock(), expected);
}

TEST_F(KeyboardProtocol, StatusRepliesOnlyReachAVisibleOrActiveProfile)
{
    Attach();
    sim->PressSettingsKey(2, 4); // the keyboard's own change, as a later status would show it
    Pump(5);
    // Stopping the timer leaves the explicit status commands below as the only way the keyboard's
    // change can reach a profile.
    kb->DeviceChangedTimer.stop();
    host.windowVisible = false;
    kb->CurrentProfile = 1;
    const SettingsBlock before = kb->Profiles[1].Block;
    ASSERT_TRUE(kb->SendCommand(CMD_STATUS, 0, nullptr, 0));
    EXPECT_EQ(kb->Profiles[1].Block, before);

    host.windowVisible = true;
    ASSERT_TRUE(kb->SendCommand(CMD_STATUS, 0, nullptr, 0));
    EXPECT_EQ(kb->Profiles[1].Block[2], 4);
}

TEST_F(KeyboardProtocol, ReportsOfAnotherShapeAreNotAccepted)
{
    Attach();
    uint8_t data[64] = {CMD_STATUS};
    // Only report 8 with exactly 63 bytes is accepted, so one byte less, one byte more or report 9
    // is refused.
    EXPECT_TRUE(kb->HandleInputReport(8, data, 63));
    EXPECT_FALSE(kb->HandleInputReport(8, data, 62));
    EXPECT_FALSE(kb->HandleInputReport(8, data, 64));
    EXPECT_FALSE(kb->HandleInputReport(9, data, 63));
    // A read reply that would run past the block is ignored.
    const SettingsBlock before = kb->DeviceBlock;
    // Offset 10 plus 6 bytes would reach 16, past the 15-byte block, so the reply is consumed but
    // the block stays unchanged.
    uint8_t reply[63] = {CMD_READ_BLOCK, 10, 0, 6, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_TRUE(kb->HandleInputReport(8, reply, 63));
    EXPECT_EQ(kb->DeviceBlock, before);
}

TEST_F(KeyboardProtocol, KeysOfTheKeyboard)
{
    ASSERT_TRUE(CreateDeviceTable(false));
    auto* tableKb = static_cast<TClassDevice5126*>(DeviceTable[0]);
    // With routeTo emptied, the keyboard from the device table receives the reports in place of
    // the fixture's own device.
    host.routeTo.clear();
    ASSERT_EQ(tableKb->Poll(), 1);
    sim->PressActionKey(3);
    Pump(5);
    ASSERT_EQ(host.keyEvents.size(), 1u);
    EXPECT_EQ(host.keyEvents[0], 3); // action 3 of device 0

    sim->PressSettingsKey(SB_EFFECT, 8);
    Pump(5);
    EXPECT_TRUE(tableKb->DeviceChangedTimer.isActive());
    // Waits past the device-changed timer so the keyboard's change reaches the active profile.
    Pump(300);
    EXPECT_EQ(tableKb->Profiles[static_cast<size_t>(tableKb->ActiveProfile)].Block[SB_EFFECT], 8);
}

TEST_F(KeyboardProtocol, FactoryResetAndResetToDefaults)
{
    Attach();
    kb->CurrentBlock()[SB_EFFECT] = 2;
    kb->Profiles[0].Name = "Renamed";
    kb->LivePush(false, false);
    kb->Apply(true);
    Exchanges();
    kb->ResetToDefaults();
    // Factory reset is cmd 113, followed by a cmd 1 before anything else.
    EXPECT_EQ(Exchanges().mid(0, 2), (QStringList{"cmd 113", "cmd 1"}));
    EXPECT_EQ(sim->StoredBlock(), SimKeyboard::DefaultBlock());
    EXPECT_EQ(kb->Profiles[0].Name, "PROFILE1");
    EXPECT_EQ(kb->Profiles[0].Block, DefaultSettingsBlock());
}

TEST_F(KeyboardProtocol, DetachPutsTheRepeatValuesBack)
{
    Attach();
    kb->Profiles[0].RepeatDelay = 2;
    kb->ApplyRepeatSettings(0);
    EXPECT_EQ(settings->delay, 2);
    // The value is changed outside the device so the detach has to force its own value back.
    settings->delay = 0; // someone else changed it meanwhile
    const int persisted = settings->persistedChanges;
    host.Sim().Unplug(sim);
    Pump(5);
    EXPECT_EQ(kb->Poll(), -1);
    EXPECT_EQ(settings->delay, 2);                      // forced back although the keyboard is gone
    EXPECT_EQ(settings->persistedChanges, persisted);   // without saving it
    EXPECT_FALSE(kb->LedLayoutValid);
}

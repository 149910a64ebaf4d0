// Which devices are offered an update, and an update's way from its request
// to its result when nothing gets written.
#include "firmware_fixture.h"

#include "platform/qel_text.h"
#include "sim/sim_dongle.h"

namespace {

// Both fixtures are empty; all setup and helpers come from FirmwareFixture, and the two names only
// group the tests.
class Marking : public FirmwareFixture {};
class Updating : public FirmwareFixture {};

} // namespace

// Each round starts a fresh keyboard: 0x0006 and 0x0000 are each marked once, 0x0007 and 0x0008
// are not, and the caption shows the device's version next to 0.07 either way.
TEST_F(Marking, OlderOrRefusedKeyboardFirmwareIsMarked)
{
    struct Case {
        uint16_t version;
        int marked;
    } cases[] = {{0x0006, 1}, {0x0007, 0}, {0x0008, 0}, {0x0000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        EXPECT_EQ(MarkFirmwareUpdates(), c.marked);
        EXPECT_EQ(kb->UpdateAvailable, c.marked == 1);
        EXPECT_EQ(FirmwareUpdateCaption(*kb), QStringLiteral("V618(%1, V: 0.07)").arg(QelVersionText(c.version)));
        // The table is destroyed, the keyboard unplugged and events pumped, so the next round's
        // Start sees a newly added device rather than the last one.
        DestroyDeviceTable();
        host.Sim().Unplug(sim);
        Pump();
    }
}

TEST_F(Marking, NotTheDongleNorVirtualDevicesNorDuringAnUpdate)
{
    // A dongle whose firmware the program refuses takes no firmware from it.
    SimDongle* dongle = host.Sim().Add(std::make_unique<SimDongle>());
    // Version 0x0000 makes the program refuse the dongle's firmware, as asserted below, yet the
    // count stays 0, unlike the refused keyboard in the test above.
    dongle->SetVersion(0x0000);
    Start(0x0007);
    ASSERT_TRUE(DeviceTable[1]->IsOpen());
    ASSERT_FALSE(DeviceTable[1]->FirmwareAccepted);
    EXPECT_EQ(MarkFirmwareUpdates(), 0);
    EXPECT_FALSE(DeviceTable[1]->UpdateAvailable);

    // While an update runs, nothing changes and nothing is counted.
    sim->SetVersion(0x0006);
    // The wait until the keyboard reads version 6 makes sure the busy checks apply to a device
    // that would otherwise be marked, as the count of 1 after the loop confirms.
    host.Sim().Replug(sim);
    ASSERT_TRUE(QelWaitUntil([this] { return kb->IsOpen() && kb->FirmwareVersion == 6; }, 5000));
    // Each busy flag is set alone and cleared again; std::nullopt means no count was made at all,
    // which differs from a count of 0.
    for (auto busy : {&FirmwareUpdateState::FirmwareUpdating, &FirmwareUpdateState::RunBusy}) {
        FirmwareUpdate().*busy = true;
        EXPECT_EQ(MarkFirmwareUpdates(), std::nullopt);
        EXPECT_FALSE(kb->UpdateAvailable);
        FirmwareUpdate().*busy = false;
    }
    EXPECT_EQ(MarkFirmwareUpdates(), 1);

    // Demo devices stand for hardware that is not there.
    ASSERT_TRUE(CreateDeviceTable(true));
    PollDeviceTable();
    EXPECT_EQ(MarkFirmwareUpdates(), 0);
}

// A request with no device, then one with a device but no path (a cancelled file choice), both end
// as FW_UPDATE_NOTHING without any file error, confirmation or state reaching the UI.
TEST_F(Updating, NothingToDoWithoutADeviceOrAFile)
{
    Start(0x0006);
    FirmwareUpdateRequest request;
    EXPECT_EQ(RunFirmwareUpdate(request, &ui).Code, FW_UPDATE_NOTHING);
    request.Device = kb;
    EXPECT_EQ(RunFirmwareUpdate(request, &ui).Code, FW_UPDATE_NOTHING); // the file choice was cancelled
    EXPECT_TRUE(ui.fileErrors.isEmpty());
    EXPECT_TRUE(ui.confirmedVersions.empty());
    EXPECT_TRUE(ui.states.empty());
}

TEST_F(Updating, ARefusedOrDeclinedFileWritesNothing)
{
    Start(0x0006);
    FirmwareUpdateRequest request;
    request.Device = kb;
    // This file is refused before any confirmation is asked: FileRefused is set and exactly one
    // file error is shown.
    request.Path = WriteFirmwareFile(Image(0x0008, 0x9000), 0x0008, "XF-5126-QB4410C-200601-1.01-0008-0000.hex");
    FirmwareUpdateOutcome outcome = RunFirmwareUpdate(request, &ui);
    EXPECT_EQ(outcome.Code, FW_UPDATE_FAILED);
    EXPECT_TRUE(outcome.FileRefused);
    EXPECT_EQ(ui.fileErrors.size(), 1);
    EXPECT_TRUE(ui.confirmedVersions.empty());

    request.Path = WriteFirmwareFile(Image(0x0008, 0x9000), 0x0008);
    // Declining the confirmation ends the update after the file's version 8 was offered, with
    // TransferRan still false.
    ui.confirm = false;
    outcome = RunFirmwareUpdate(request, &ui);
    EXPECT_EQ(outcome.Code, FW_UPDATE_FAILED);
    EXPECT_FALSE(outcome.TransferRan);
    EXPECT_EQ(ui.confirmedVersions, std::vector<int>{8});

    // Neither attempt sent a loader request or reported a state, and the keyboard kept version 6.
    EXPECT_TRUE(LoaderRequests().isEmpty());
    EXPECT_TRUE(ui.states.empty());
    EXPECT_TRUE(FlagsCleared());
    EXPECT_EQ(kb->FirmwareVersion, 6);
}

// The nested request runs from the verifying state's callback, in the middle of a transfer, with
// Confirm false and no UI; it must fail without a transfer while the outer update reaches version
// 7 and leaves the flags cleared.
TEST_F(Updating, ASecondUpdateCannotStartInsideTheFirst)
{
    Start(0x0006);
    FirmwareUpdateOutcome inner;
    ui.onState = [this, &inner](int id) {
        if (id != TEXT_FW_VERIFYING)
            return;
        FirmwareUpdateRequest again;
        again.Device = kb;
        again.UseDeviceFirmware = true;
        again.Confirm = false;
        inner = RunFirmwareUpdate(again, nullptr);
    };
    EXPECT_EQ(Update().Code, FW_UPDATE_DONE);
    EXPECT_EQ(inner.Code, FW_UPDATE_FAILED);
    EXPECT_FALSE(inner.TransferRan);
    EXPECT_EQ(kb->FirmwareVersion, 7);
    EXPECT_TRUE(FlagsCleared());
}

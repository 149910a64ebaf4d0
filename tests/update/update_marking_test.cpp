// The main window's side of updates: the badge and hint of pending updates at
// start-up and after device changes, the retry of the marking, and the device
// tick timer waiting while firmware is written.
#include "update_fixture.h"

namespace mw = skin_names::main_window;

namespace {

class UpdateMarks : public UpdateWindowTest {};

} // namespace

TEST_F(UpdateMarks, AnOlderKeyboardIsMarkedAtStartUp)
{
    Start(0x0006);
    EXPECT_EQ(form->NewVersionCount, 1);
    TSkinButton* tool = Main()->FindButton(mw::UPDATE_TOOL);
    EXPECT_EQ(tool->Caption, "1");
    EXPECT_TRUE(tool->IsUsable());
    EXPECT_EQ(tool->Hint, form->Text(253) + "\n\nV618(0.06, V: 0.07)");
    EXPECT_TRUE(Main()->IsButtonEnabled(mw::UPDATE_BUTTON));
}

TEST_F(UpdateMarks, ACurrentKeyboardIsNotAndADeviceChangeMarksAgain)
{
    Start(0x0007);
    EXPECT_EQ(form->NewVersionCount, 0);
    EXPECT_EQ(Main()->FindButton(mw::UPDATE_TOOL)->Caption, "");
    EXPECT_EQ(Main()->FindButton(mw::UPDATE_TOOL)->Hint, form->Text(253));
    EXPECT_FALSE(Main()->IsButtonEnabled(mw::UPDATE_BUTTON));

    // The keyboard comes back with older firmware.
    kb->SetFirmwareVersion(0x0006);
    sim->Replug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->NewVersionCount == 1; }, 5000));
    EXPECT_EQ(Main()->FindButton(mw::UPDATE_TOOL)->Caption, "1");
    EXPECT_TRUE(Main()->FindButton(mw::UPDATE_TOOL)->Hint.endsWith("\nV618(0.06, V: 0.07)"));
    EXPECT_TRUE(Main()->IsButtonEnabled(mw::UPDATE_BUTTON));

    // Gone: nothing left to offer.
    sim->Unplug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->NewVersionCount == 0; }, 5000));
}

TEST_F(UpdateMarks, TheRetryMarksThreeTimesAndNotWhileAnUpdateRuns)
{
    Start(0x0007);
    EXPECT_TRUE(update->RetryTimer().isActive()); // from the window's creation
    // A version that became known late.
    Keyboard()->FirmwareVersion = 6;

    FirmwareUpdate().FirmwareUpdating = true;
    update->TimerCheckNewVersionRetryTimer();
    EXPECT_EQ(form->NewVersionCount, 0);
    EXPECT_EQ(update->RetryTag(), 3);
    EXPECT_TRUE(update->RetryTimer().isActive());
    FirmwareUpdate().FirmwareUpdating = false;

    update->TimerCheckNewVersionRetryTimer();
    EXPECT_EQ(form->NewVersionCount, 1);
    EXPECT_EQ(update->RetryTag(), 2);
    EXPECT_TRUE(update->RetryTimer().isActive());
    update->TimerCheckNewVersionRetryTimer();
    update->TimerCheckNewVersionRetryTimer();
    EXPECT_EQ(update->RetryTag(), 0);
    EXPECT_FALSE(update->RetryTimer().isActive());
}

TEST_F(UpdateMarks, TicksWaitASecondWhileFirmwareIsWritten)
{
    Start(0x0007);
    FirmwareUpdate().FirmwareUpdating = true;
    form->TimerLightSyncSetTickCountTimer();
    EXPECT_EQ(form->TickInterval(), 1000);
    FirmwareUpdate().FirmwareUpdating = false;
    form->TimerLightSyncSetTickCountTimer();
    EXPECT_EQ(form->TickInterval(), 10000);
}

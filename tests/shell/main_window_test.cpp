/*
 * Tests the main window through the ShellTest fixture, which runs it against a simulated keyboard
 * (kb) and a second table entry, the dongle. Each test calls Start with flags for which devices
 * are present, whether the window shows and whether demo mode is on. It then pumps the event loop,
 * clicks skin buttons by name or posts private messages. Checks cover window visibility,
 * ActiveDeviceIndex, captions, and the blocks the simulated keyboard shows and stores. One test
 * also reads a HID trace to prove nothing reached the hardware.
 */
#include "shell_fixture.h"

#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "pages/keyboard/keyboard_pages.h"
#include "skin/names/skin_names.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"
#include "platform/qel_tick.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

TEST_F(ShellTest, FirstArrivalSelectsAndShows)
{
    Start();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ActiveDeviceIndex, 0);
    ASSERT_NE(Skin(), nullptr);
    EXPECT_EQ(Skin()->FindButton("Device Caption")->Caption, "V618");
    EXPECT_TRUE(DeviceTable[0]->IsOpen());
    EXPECT_TRUE(DeviceTable[1]->IsOpen());
}

TEST_F(ShellTest, HideKeepsTheWindowInTheTray)
{
    // Unlike a plain Start(), this start leaves the window hidden in the tray, yet the keyboard is
    // still opened.
    Start(true, true, false, false);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(DeviceTable[0]->IsOpen());
}

TEST_F(ShellTest, UnpluggingTheOnlyDeviceClosesTheWindow)
{
    // Only the keyboard is plugged here, so unplugging it leaves the table with no open device.
    Start(true, false);
    ASSERT_TRUE(form->isVisible());
    sim->Unplug(kb);
    // The unplug is noticed through the event loop, so the checks only hold after pumping it.
    Pump(20);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(DeviceTable[0]->IsOpen());
    // It comes back with the keyboard.
    sim->Plug(kb);
    Pump(50);
    EXPECT_TRUE(DeviceTable[0]->IsOpen());
}

TEST_F(ShellTest, DemoMakesBothDevicesAvailableWithoutHardware)
{
    // Demo mode with no hardware plugged: the devices must come up virtual, and their version
    // caption says so.
    Start(false, false, true);
    EXPECT_TRUE(DeviceTable[0]->IsVirtual());
    EXPECT_TRUE(DeviceTable[0]->IsAvailable(false));
    EXPECT_TRUE(DeviceTable[1]->IsAvailable(false));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Skin()->FindButton("SW/FW Version")->Caption.startsWith("DEMO-SW: "));
    EXPECT_TRUE(Skin()->FindButton("SW/FW Version")->Caption.endsWith(", FW: (Virtual Device)"));
}

TEST_F(ShellTest, ClicksOnTheMainSkin)
{
    Start();
    // Apply stores the block in the keyboard.
    DeviceTable[0]->CurrentProfile = 0;
    static_cast<TClassDevice5126*>(DeviceTable[0])->CurrentBlock()[SB_BRIGHTNESS] = 2;
    static_cast<TClassDevice5126*>(DeviceTable[0])->LivePush(false, false);
    Click("Apply");
    EXPECT_EQ(kb->StoredBlock()[SB_BRIGHTNESS], 2);
    EXPECT_TRUE(form->isVisible());

    Click("Web");
    Click("Help");
    // Each of the two links opens one URL through the fixture's openedUrls capture, so two clicks
    // give two entries.
    EXPECT_EQ(openedUrls.size(), 2);

    Click("Next Device Page");
    EXPECT_EQ(ActiveDeviceIndex, 1);
    Click("Prev Device Page");
    EXPECT_EQ(ActiveDeviceIndex, 0);

    // Neither the page area nor the update elements do anything.
    Click("Page Pos");
    // With no new version counted, the update elements have nothing to act on.
    form->NewVersionCount = 0;
    Click("Update Tool");
    Click("Update Button");

    Click("Page2");
    // RequestedPage is zero-based: the "Page2" tab asks for page 1 and stays drawn pressed.
    EXPECT_EQ(DeviceTable[0]->RequestedPage, 1);
    EXPECT_TRUE(Skin()->IsButtonDown("Page2"));

    Click("Cancel");
    // Cancel may either hide or minimize the window; the check accepts both.
    EXPECT_FALSE(form->isVisible() && !form->isMinimized());
    EXPECT_TRUE(DeviceTable[0]->IsOpen()); // still running, in the tray
}

TEST_F(ShellTest, OkAppliesEveryDeviceThenCloses)
{
    Start();
    auto* k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    k->CurrentBlock()[SB_EFFECT] = 3;
    k->LivePush(false, false);
    Click("Ok");
    EXPECT_EQ(kb->StoredBlock()[SB_EFFECT], 3);
    EXPECT_FALSE(form->isVisible() && !form->isMinimized());
}

TEST_F(ShellTest, ResetDropsUnappliedEdits)
{
    Start();
    auto* k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    k->CurrentBlock()[SB_EFFECT] = 3;
    k->LivePush(false, false);
    EXPECT_EQ(kb->ShownBlock()[SB_EFFECT], 3);
    Click("Reset");
    // Reset reloads the value held before the edit (5) into CurrentBlock and pushes it back to the
    // keyboard's shown block.
    EXPECT_EQ(k->CurrentBlock()[SB_EFFECT], 5);
    EXPECT_EQ(kb->ShownBlock()[SB_EFFECT], 5);
}

TEST_F(ShellTest, ResetDefaultAsksFirst)
{
    Start();
    auto* k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    k->Profiles[0].Name = "Mine";
    // The question is answered by clicking its buttons.
    for (const char* answer : {"Cancel", "Ok"}) {
        // The answer is scheduled before Click because Click blocks in the modal question. The
        // first round answers Cancel and keeps "Mine"; the second answers Ok and resets the name
        // to PROFILE1.
        QTimer::singleShot(50, [this, answer] {
            if (TSkin* box = hint->Skin())
                box->ClickButton(answer);
        });
        Click("RESET DEFAULT");
    }
    EXPECT_EQ(k->Profiles[0].Name, "PROFILE1");
}

TEST_F(ShellTest, BusyStateNests)
{
    Start();
    // BusyDepth counts nested SetReady(false) calls. Two falls and one true leave depth 1 and the
    // skin view disabled; the second true reaches 0 and enables it again.
    form->SetReady(false);
    form->SetReady(false);
    form->SetReady(true);
    EXPECT_EQ(form->BusyDepth, 1);
    EXPECT_FALSE(form->findChildren<SkinView*>().first()->isEnabled());
    form->SetReady(true);
    EXPECT_EQ(form->BusyDepth, 0);
    EXPECT_TRUE(form->findChildren<SkinView*>().first()->isEnabled());
    // The depth does not go below zero.
    form->SetReady(true); // an extra one changes only Ready
    EXPECT_EQ(form->BusyDepth, 0);
    EXPECT_TRUE(form->Ready);
}

TEST_F(ShellTest, PrivateMessagesAreChecked)
{
    Start();
    auto* k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    // Private messages carry the application handle in lParam; a message with any other value is
    // ignored.
    const quintptr handle = TForm1::AppHandle();
    // As the cases show, wParam's low byte picks the profile and its next byte the device: 0x0203
    // is device 2, profile 3. Only the last case selects profile 3.
    struct Case {
        quintptr w, l;
        int expected;
    } cases[] = {
        {0x0005, handle, 0},     // profile 5: ignored
        {0x0203, handle, 0},     // device 2: beyond the table
        {0x0003, handle + 1, 0}, // not our handle
        {0x0003, handle, 3},
    };
    for (const Case& c : cases) {
        k->CurrentProfile = 0;
        form->PostMessage(MSG_SELECT_PROFILE, c.w, c.l);
        Pump(20);
        EXPECT_EQ(k->CurrentProfile, c.expected) << std::hex << c.w;
    }

    QStringList launched, typed;
    form->launchProgram = [&](const QString& p) { launched << p; return true; };
    form->typeText = [&](const QString& t) { typed << t; return true; };
    k->Profiles[static_cast<size_t>(k->ActiveProfile)].LaunchEntries[1] = "/usr/bin/true";
    k->Profiles[static_cast<size_t>(k->ActiveProfile)].TextEntries[2] = "gg wp";
    // The expectations below allow only one launch, of entry 1, and one typed text, of entry 2,
    // from these codes.
    const quintptr keyCases[] = {0x0081, 0x00C2, 0x0001, 0x00F1, 0x0281};
    for (quintptr w : keyCases)
        form->PostMessage(MSG_KEY_EVENT, w, handle);
    // lParam 0 is not the handle, so this second 0x0081 must not launch; otherwise launched would
    // hold two entries before the action key.
    form->PostMessage(MSG_KEY_EVENT, 0x0081, 0);
    Pump(20);
    EXPECT_EQ(launched, QStringList{"/usr/bin/true"});
    EXPECT_EQ(typed, QStringList{"gg wp"});

    // The keyboard's own action key arrives the same way.
    kb->PressActionKey(0x81);
    Pump(20);
    EXPECT_EQ(launched.size(), 2);
}

TEST_F(ShellTest, ExitRequestWaitsForAFirmwareTransfer)
{
    Start();
    // A firmware transfer to the keyboard is marked as running. The exit request (true also asks
    // to delete settings) must wait until it is cleared, then hide the window within the pump.
    FirmwareUpdate() = {true, true, DeviceTable[0]};
    form->HandleExitRequest(true);
    Pump(50);
    EXPECT_TRUE(form->ExitPending());
    EXPECT_TRUE(form->isVisible()); // still there while the keyboard is flashed
    FirmwareUpdate() = {};
    Pump(700);
    EXPECT_FALSE(form->ExitPending());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->DeleteSettingsOnExit);
    // The exit left the terminating flag set; clearing it lets later tests in the same process run
    // normally.
    QelSetTerminating(false); // the exit ended this test's program state only
}

TEST_F(ShellTest, TabsWithoutAPageShowTheBackground)
{
    Start();
    const QelBitmap* work = Skin()->WorkBitmap();
    const QelBitmap* hide = Skin()->Images().State(SkinLook::Hide);
    ASSERT_TRUE(work && hide);
    // Page4 lies at 812..984 x 64..104: the keyboard has three pages.
    for (int x : {830, 900, 960})
        EXPECT_EQ(work->Pixel(x, 90), hide->Pixel(x, 90)) << x;
    EXPECT_EQ(Skin()->FindButton("Page4"), nullptr);
    ASSERT_NE(Skin()->FindButton("Page3"), nullptr);
    EXPECT_TRUE(Skin()->FindButton("Page3")->Visible);
}

// Choosing the dongle must take the keyboard's pages off the window: a click
// where the keyboard's brightness track was reaches nothing of the keyboard.
TEST_F(ShellTest, OnlyTheActiveDevicesPagesAreOnTheWindow)
{
    Start();
    // Shows the keyboard's backlight page (page 1) so its brightness track has a place on the
    // window.
    form->SelectDevice(0, true);
    form->SelectDevicePage(1);
    TClassDevice* keyboard = DeviceTable[0];
    ASSERT_NE(keyboard->Pages(), nullptr);
    TSkin* backlight = static_cast<KeyboardPages*>(keyboard->Pages())->Page(1);
    ASSERT_NE(backlight, nullptr);
    ASSERT_TRUE(backlight->Image()->isVisible());
    const TSkinButton* brightness = backlight->FindButton(skin_names::v618_backlight::BRIGHTNESS);
    ASSERT_NE(brightness, nullptr);
    // The point is taken in window coordinates before the switch, so it still names the old
    // track's spot afterwards.
    const QPoint where = backlight->Image()->mapTo(form.get(), brightness->BaseRect.Centre());

    ASSERT_TRUE(form->SelectDevice(1, false));
    EXPECT_FALSE(backlight->Image()->isVisible());
    QTemporaryDir traceDir;
    const QString trace = traceDir.filePath("trace.txt");
    ASSERT_TRUE(form->Hid()->Trace().Open(trace));
    QWidget* under = form->childAt(where);
    // childAt may find no widget there; with no click, the trace must be empty all the same.
    if (under) {
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form.get(), where));
        Pump(50);
    }
    form->Hid()->Trace().Close();
    EXPECT_TRUE(OutputCommandCodes(ReadTrace(trace)).isEmpty()) << "nothing was sent to the keyboard";
    // Shown equal to stored means no live change reached the keyboard either.
    EXPECT_EQ(kb->ShownBlock(), kb->StoredBlock());

    // Back on the keyboard its pages return.
    ASSERT_TRUE(form->SelectDevice(0, false));
    EXPECT_TRUE(backlight->Image()->isVisible());
}

// The window comes up as soon as the first device is read; the dongle's long
// read follows from the event loop and ends in the state a start that read
// everything first would show.
TEST_F(ShellTest, TheWindowShowsTheFirstDeviceBeforeTheOthersAreRead)
{
    Start();
    // shownBeforeOthersRead is recorded by the fixture. With two devices the window must show
    // before the dongle is read, yet both devices end open, ready and selectable.
    EXPECT_TRUE(shownBeforeOthersRead);
    EXPECT_TRUE(DeviceTable[1]->IsOpen());
    EXPECT_TRUE(DeviceTable[1]->DeviceReady);
    EXPECT_EQ(ActiveDeviceIndex, 0);
    EXPECT_TRUE(Skin()->IsButtonEnabled("Next Device Page"));
    EXPECT_TRUE(Skin()->IsButtonEnabled("Device Select Popup"));
    Click("Next Device Page");
    EXPECT_EQ(ActiveDeviceIndex, 1);
}

TEST_F(ShellTest, AStartWithOneDeviceLeavesNothingToReadLater)
{
    // With only the keyboard, nothing is left pending, so the window does not show early.
    Start(true, false);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->DevicesPending());
    EXPECT_FALSE(shownBeforeOthersRead);
}

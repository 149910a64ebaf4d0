/*
 * Shell tests of the main form on the ShellTest fixture. The version captions and the "Not Support
 * Caption" follow the simulated keyboard's firmware, and the device cycling buttons are usable
 * only with two devices. The tests also cover skin message boxes and their return codes, the tray
 * icon, the tray menu and close behaviour, the update count badge and relabelling after a language
 * switch. Start's flags choose the simulated devices, and Pump lets queued events run before each
 * check.
 */
#include "shell_fixture.h"

#include "devices/device_table.h"
#include "app/texts/languages.h"
#include "tests/support/sim_host.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

TEST_F(ShellTest, CaptionsOfAKeyboardWithFirmwareSeven)
{
    Start(true, false);
    // Firmware seven appears as "FW: 0.07" with two decimal digits.
    EXPECT_EQ(Skin()->FindButton("HW Version")->Caption, "FW: 0.07");
    const QString line = Skin()->FindButton("SW/FW Version")->Caption;
    EXPECT_TRUE(line.startsWith("SW: ")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(", FW: 0.07")) << line.toStdString();
    EXPECT_EQ(Skin()->FindButton("Not Support Caption")->Caption, "");
    // One device: nothing to cycle through.
    for (const char* name : {"Next Device Page", "Prev Device Page", "Device Select Popup"})
        EXPECT_FALSE(Skin()->FindButton(name)->IsUsable()) << name;
}

TEST_F(ShellTest, CaptionsOfAFirmwareOutsideTheRange)
{
    Start(false, false);
    auto k = std::make_unique<SimKeyboard>();
    // 0x0200 appears below as "FW: 2.00" and falls outside the accepted firmware range.
    k->SetVersion(0x0200);
    sim->Add(std::move(k));
    // Lets the program see and open the newly added keyboard.
    Pump(100);
    ASSERT_TRUE(DeviceTable[0]->IsOpen());
    EXPECT_FALSE(DeviceTable[0]->FirmwareAccepted);
    // The captions switch to this colour when the firmware is not accepted.
    EXPECT_EQ(Skin()->FindButton("HW Version")->Fonts[0].color, 0x0000FFu);
    EXPECT_EQ(Skin()->FindButton("Device Select Popup")->Fonts[0].color, 0x0000FFu);
    EXPECT_EQ(Skin()->FindButton("Not Support Caption")->Caption, GetText(265));
    EXPECT_EQ(Skin()->FindButton("HW Version")->Caption, "FW: 2.00");
}

TEST_F(ShellTest, TwoDevicesCanBeCycled)
{
    Start();
    for (const char* name : {"Next Device Page", "Prev Device Page", "Device Select Popup"})
        EXPECT_TRUE(Skin()->FindButton(name)->IsUsable()) << name;
}

TEST_F(ShellTest, MessageBoxResults)
{
    Start(true, false);
    // This test answers every box itself: the fixture's safety answerer would
    // race its clicks whenever its tick falls before them.
    answerer->stop();
    // The skin file, the button to click (null for none) and the code ShowSkinMessage must return.
    struct Case {
        const char* file;
        const char* click;
        int result;
    } cases[] = {{"skin_message.ini", "Ok", 1}, {"skin_message.ini", "Cancel", 2},
                 {"skin_message.ini", "Exit", 2}, {"skin_message_hint.ini", "Ok", 1},
                 {"no_such_skin.ini", nullptr, 2}};
    for (const Case& c : cases) {
        // ShowSkinMessage blocks, so the click is queued 50 ms ahead to fire inside its loop; c is
        // captured by value because the loop variable changes.
        if (c.click)
            QTimer::singleShot(50, [this, c] { hint->Skin()->ClickButton(c.click); });
        // Ok returns 1, and Cancel and Exit return 2. A skin file that cannot be found returns 2
        // without any click.
        EXPECT_EQ(hint->ShowSkinMessage(c.file, "Message", QString(), QString()), c.result) << c.file << c.click;
    }
    // An empty title says "Warning!".
    QString title;
    // The title is read while the box is shown, before the click closes it.
    QTimer::singleShot(50, [&] {
        title = hint->Skin()->FindButton("Caption Title")->Caption;
        hint->Skin()->ClickButton("Ok");
    });
    hint->ShowSkinMessage("skin_message.ini", "Message", QString(), QString());
    EXPECT_EQ(title, GetText(136));
}

TEST_F(ShellTest, TrayFollowsTheDevices)
{
    Start();
    ASSERT_FALSE(form->TrayIcon().isNull()) << "Icon.ico beside the program";
    // cacheKey identifies the icon, so comparing keys tells which of the two icons the tray shows.
    const qint64 normal = form->TrayIcon().cacheKey();
    const qint64 unplugged = form->TrayIconUnplugged().cacheKey();
    EXPECT_EQ(form->Tray()->icon().cacheKey(), normal);
    EXPECT_TRUE(form->ConfigAction()->isEnabled());

    sim->Unplug(dg);
    Pump(30);
    EXPECT_EQ(form->Tray()->icon().cacheKey(), normal); // the keyboard is still there
    EXPECT_TRUE(form->ConfigAction()->isEnabled());
    // With the last device gone, the tray shows the unplugged icon, disables the config action and
    // hides the window.
    sim->Unplug(kb);
    Pump(30);
    EXPECT_EQ(form->Tray()->icon().cacheKey(), unplugged);
    EXPECT_FALSE(form->ConfigAction()->isEnabled());
    EXPECT_FALSE(form->isVisible());
}

// Closing only hides the window: the tray's menu is the way out.
TEST_F(ShellTest, TheTrayMenuOffersConfigAndExit)
{
    Start();
    QMenu* menu = form->Tray()->contextMenu();
    ASSERT_NE(menu, nullptr) << "a right click on the tray icon must show the menu";
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0], form->ConfigAction());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "Exit");
    // Triggering Exit hides the window and sets the terminating flag.
    actions[2]->trigger();
    Pump(20);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QelIsTerminating());
    QelSetTerminating(false); // the exit ended this test's program state only
}

TEST_F(ShellTest, ClosingHidesToTheTrayOrMinimisesWithoutOne)
{
    Start(true, false);
    // The probe stands in for asking whether a tray is available.
    form->trayProbe = [] { return true; };
    form->close();
    EXPECT_FALSE(form->isVisible());
    // Brings the hidden window back before the no-tray case.
    form->ShowMainWindow(true, false);
    EXPECT_TRUE(form->isVisible());

    // Without a tray the window must stay reachable.
    form->trayProbe = [] { return false; };
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(ShellTest, UpdateBadge)
{
    Start(true, false);
    // A count above zero shows as the caption and makes the button usable.
    form->SetNewVersionCount(3);
    EXPECT_EQ(Skin()->FindButton("Update Tool")->Caption, "3");
    EXPECT_TRUE(Skin()->FindButton("Update Tool")->IsUsable());
    form->SetNewVersionCount(0);
    // A count of zero empties the caption.
    EXPECT_EQ(Skin()->FindButton("Update Tool")->Caption, "");
}

TEST_F(ShellTest, LanguageSwitchRelabelsEverything)
{
    Start(true, false);
    // Each switch must return true, and the captions and tray action text change at once.
    ASSERT_TRUE(Languages().SetLanguage(1));
    EXPECT_EQ(Skin()->FindButton("Ok")->Caption, Languages().Table(1).Row(80));
    EXPECT_EQ(Skin()->FindButton("Language")->Caption, "中文(简体)");
    EXPECT_EQ(form->ConfigAction()->text(), "控制面板");
    ASSERT_TRUE(Languages().SetLanguage(2));
    EXPECT_EQ(Skin()->FindButton("Language")->Caption, "中文(繁體)");
    ASSERT_TRUE(Languages().SetLanguage(0));
    EXPECT_EQ(Skin()->FindButton("Ok")->Caption, "OK");
}

/*
 * These tests drive the keyboard's pages, the way a user would, through the shell: page 0 holds
 * the repeat settings, page 1 the backlight, and page 2 the key options. The fixture installs
 * in-memory desktop settings, starts the shell, takes DeviceTable[0] as the keyboard and builds
 * the backlight page. Each test sets sliders, spins or switches and clicks them, then compares the
 * edited block (CurrentBlock), the block sent live (kb->ShownBlock) and the block stored on the
 * keyboard (StoredBlock). Further tests cover profile files, language changes on pages built late,
 * and when the LED picture timer runs.
 */
#include "shell_fixture.h"

#include "platform/desktop_settings_memory.h"
#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "devices/keyboard_profile.h"
#include "pages/keyboard/keyboard_pages.h"
#include "app/texts/languages.h"
#include "app/texts/text_table.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "pages/keyboard/keyboard_page_style.h"
#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "devices/keyboard_effects.h"

#include <QFile>
#include <QWidget>
#include <QtTest/QTest>

namespace back = skin_names::v618_backlight;
namespace perf = skin_names::v618_performance;
namespace assign = skin_names::v618_assignment;

namespace {

class KeyboardPagesTest : public ShellTest {
protected:
    // The memory settings are installed before Start so the shell picks them up. settings keeps a
    // raw pointer for checks while ownership moves to SetDesktopSettings.
    void SetUp() override
    {
        auto desktop = std::make_unique<MemoryDesktopSettings>();
        settings = desktop.get();
        SetDesktopSettings(std::move(desktop));
        Start(true, false);
        k = static_cast<TClassDevice5126*>(DeviceTable[0]);
        pages = dynamic_cast<KeyboardPages*>(k->Pages());
        ASSERT_NE(pages, nullptr);
        // The backlight page is built up front because most tests use it before showing it.
        ASSERT_NE(pages->EnsurePage(1), nullptr);
    }
    void TearDown() override
    {
        // The shell is torn down first, while the desktop settings it may still use are installed.
        ShellTest::TearDown();
        SetDesktopSettings(nullptr);
    }
    // Pages are built when first shown; a test may look at one before.
    TSkin* Page(int i) const { return pages->EnsurePage(i); }
    TSkinButton* Element(int page, const char* name) const { return Page(page)->FindButton(name); }
    void Show(int page) { form->SelectDevicePage(page); }
    // Moves a slider as the user would and lets the page react.
    void Slide(int page, const char* name, int position)
    {
        // The page reacts on the click, so the position has to be set first.
        Page(page)->SetTrackPosition(name, position);
        Page(page)->ClickButton(name);
    }

    TClassDevice5126* k = nullptr;
    KeyboardPages* pages = nullptr;
    MemoryDesktopSettings* settings = nullptr;
};

} // namespace

TEST_F(KeyboardPagesTest, EffectCapabilities)
{
    Show(1);
    struct Case {
        int effect;
        bool speed, color;
    } cases[] = {{2, false, false}, {1, false, true}, {5, true, false}, {4, true, true}, {11, false, false}};
    for (const Case& c : cases) {
        // Breathing off and the light on in every case, so only the effect decides what is usable.
        k->CurrentBlock()[SB_BREATH_MODE] = 0;
        k->CurrentBlock()[SB_LIGHT_ON] = 1;
        pages->OnEffectMenuClick(nullptr, c.effect);
        EXPECT_EQ(Element(1, back::SPEED)->IsUsable(), c.speed) << c.effect;
        EXPECT_EQ(Element(1, back::BASIC_COLOR3)->IsUsable(), c.color) << c.effect;
        EXPECT_EQ(Element(1, back::COLOR_PREVIEW_R)->IsUsable(), c.color) << c.effect;
    }
}

// Every colour control either changes the keyboard's colour or looks and
// acts disabled: the keyboard shows eight colours, so a colour picked in the
// field, typed, or stepped with a channel's arrows becomes one of them.
TEST_F(KeyboardPagesTest, ColourControlsChangeTheColourOrLookDisabled)
{
    using keyboard_page_style::FadedColor;
    using keyboard_page_style::NO_COLOR_FILL;
    const char* const boxes[8] = {back::BASIC_COLOR1, back::BASIC_COLOR2, back::BASIC_COLOR3, back::BASIC_COLOR4,
                                  back::BASIC_COLOR5, back::BASIC_COLOR6, back::BASIC_COLOR7, back::BASIC_COLOR8};
    Show(1);
    // The switch without a setting behind it never looks usable.
    EXPECT_FALSE(Element(1, back::LIGHTEFFECT_USERMODE)->IsUsable());
    EXPECT_FALSE(Element(1, back::LIGHTEFFECT_USERMODE)->Down);

    // With a colourless effect, each box shows its basic colour faded and the preview shows no
    // fill.
    pages->OnEffectMenuClick(nullptr, 2); // an effect without a colour
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Element(1, boxes[i])->IsUsable()) << i;
        EXPECT_EQ(Element(1, boxes[i])->Color, FadedColor(BasicColor(i))) << i;
    }
    EXPECT_EQ(Element(1, back::COLOR_PREVIEW)->Color, NO_COLOR_FILL);

    pages->OnEffectMenuClick(nullptr, 1); // one with a colour
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Element(1, boxes[i])->Color, BasicColor(i)) << i;
    ColorPicker* controls = pages->ColorControls();
    ASSERT_NE(controls, nullptr);
    // Checks that the edited block, the live block, the preview and the blue field all agree on
    // the chosen index.
    const auto expectColour = [&](int index, const char* how) {
        EXPECT_EQ(k->CurrentBlock()[SB_COLOR_INDEX], index) << how;
        EXPECT_EQ(kb->ShownBlock()[SB_COLOR_INDEX], index) << how << " (shown live)";
        EXPECT_EQ(Element(1, back::COLOR_PREVIEW)->Color, BasicColor(index)) << how;
        EXPECT_EQ(controls->Edit(2)->text().toInt(), QelBlue(BasicColor(index))) << how;
    };

    emit controls->Panel()->ColorChanged(QelRgb(20, 30, 230));
    expectColour(5, "picked near blue in the colour field");

    controls->Edit(0)->setText("250");
    controls->Edit(1)->setText("240");
    controls->Edit(2)->setText("10");
    // Setting the text alone does not apply the value. The editingFinished signal does.
    EXPECT_EQ(k->CurrentBlock()[SB_COLOR_INDEX], 5) << "not while typing";
    emit controls->Edit(2)->editingFinished();
    expectColour(2, "typed near yellow");

    Page(1)->SetSpinValue(back::COLOR_PREVIEW_G, 254, QString());
    Page(1)->ClickButton(back::COLOR_PREVIEW_G);
    expectColour(1, "green stepped down from yellow");

    // A channel already at its limit still maps to index 1, and the blue spin keeps 0.
    Page(1)->SetSpinValue(back::COLOR_PREVIEW_R, 255, QString());
    Page(1)->ClickButton(back::COLOR_PREVIEW_R);
    expectColour(1, "red up at its end");
    Page(1)->SetSpinValue(back::COLOR_PREVIEW_B, 0, QString());
    Page(1)->ClickButton(back::COLOR_PREVIEW_B);
    expectColour(1, "blue down at its end");
    EXPECT_EQ(Element(1, back::COLOR_PREVIEW_B)->Spin.Value, 0);
}

TEST_F(KeyboardPagesTest, BreathingLooksOffWhileTheLightIs)
{
    Show(1);
    k->CurrentBlock()[SB_BREATH_MODE] = 1;
    // The switch looks usable and down only while the light is on.
    for (const bool on : {false, true}) {
        k->CurrentBlock()[SB_LIGHT_ON] = on;
        pages->RefreshBacklightPage();
        EXPECT_EQ(Element(1, back::LIGHTEFFECT_BREATHMODE)->IsUsable(), on);
        EXPECT_EQ(Element(1, back::LIGHTEFFECT_BREATHMODE)->Down, on);
    }
    EXPECT_EQ(k->CurrentBlock()[SB_BREATH_MODE], 1); // the setting itself is kept
}

TEST_F(KeyboardPagesTest, BreathingSwitchesTheSpeedTrack)
{
    Show(1);
    // Effect 2 has no speed, so the speed track stays disabled until breathing is switched on. The
    // track then shows SB_BREATH_SPEED (4) rather than SB_SPEED (1), and moving it writes only the
    // breathing speed.
    pages->OnEffectMenuClick(nullptr, 2); // no speed of its own
    k->CurrentBlock()[SB_SPEED] = 1;
    k->CurrentBlock()[SB_BREATH_SPEED] = 4;
    pages->RefreshBacklightPage();
    EXPECT_FALSE(Element(1, back::SPEED)->IsUsable());
    Page(1)->SetButtonDown(back::LIGHTEFFECT_BREATHMODE, true);
    Page(1)->ClickButton(back::LIGHTEFFECT_BREATHMODE);
    EXPECT_EQ(k->CurrentBlock()[SB_BREATH_MODE], 1);
    EXPECT_TRUE(Element(1, back::SPEED)->IsUsable());
    EXPECT_EQ(Element(1, back::SPEED)->Slider.Position, 4);
    Slide(1, back::SPEED, 2);
    EXPECT_EQ(k->CurrentBlock()[SB_BREATH_SPEED], 2);
    EXPECT_EQ(k->CurrentBlock()[SB_SPEED], 1);
}

TEST_F(KeyboardPagesTest, BrightnessTurnsTheLightOn)
{
    Show(1);
    k->CurrentBlock()[SB_LIGHT_ON] = 0;
    pages->RefreshBacklightPage();
    // The brightness track is disabled while the light is off, so it is enabled here before
    // sliding.
    Page(1)->SetButtonEnabled(back::BRIGHTNESS, true); // as the user's drag reaches it
    Slide(1, back::BRIGHTNESS, 3);
    EXPECT_EQ(k->CurrentBlock()[SB_LIGHT_ON], 1);
    EXPECT_EQ(k->CurrentBlock()[SB_BRIGHTNESS], 3);
    EXPECT_EQ(kb->ShownBlock()[SB_BRIGHTNESS], 3); // shown live
    // The stored block keeps its brightness of 5, because a slider changes only the live state.
    EXPECT_EQ(kb->StoredBlock()[SB_BRIGHTNESS], 5); // not stored
}

TEST_F(KeyboardPagesTest, DisableWindowsKeySendsNothing)
{
    Show(2);
    // Counters are zeroed so only this page's commands are counted.
    kb->commandCount.fill(0);
    const SettingsBlock before = k->CurrentBlock();
    // This option changes no block and starts no live push.
    Page(2)->ClickButton(assign::G_MODE_OPTION_DIS_WIN);
    Pump(20);
    EXPECT_EQ(k->CurrentBlock(), before);
    EXPECT_EQ(kb->commandCount[CMD_LIVE_BEGIN], 0);

    // Swapping WASD sets its bit and makes exactly one live push.
    Page(2)->SetButtonDown(assign::G_MODE_OPTION_SWAP_WASD, true);
    Page(2)->ClickButton(assign::G_MODE_OPTION_SWAP_WASD);
    EXPECT_EQ(k->CurrentBlock()[SB_GMODE_OPTIONS] & GMODE_SWAP_WASD, GMODE_SWAP_WASD);
    EXPECT_EQ(kb->commandCount[CMD_LIVE_BEGIN], 1);
}

TEST_F(KeyboardPagesTest, RepeatCaptions)
{
    Show(0);
    struct Case {
        int delay, rate;
        const char* delayText;
        const char* rateText;
    } cases[] = {{3, 31, "...1.00 Sec.", "...30.00 T/S."}, {0, 0, "...0.25 Sec.", "...2.50 T/S."}};
    for (const Case& c : cases) {
        Slide(0, perf::REPEAT_DELAY, c.delay);
        Slide(0, perf::REPEAT_SPEED, c.rate);
        EXPECT_EQ(Element(0, perf::REPEAT_DELAY_CAPTION)->Caption, GetText(95) + c.delayText);
        EXPECT_EQ(Element(0, perf::REPEAT_SPEED_CAPTION)->Caption, GetText(100) + c.rateText);
        // The memory settings receive the repeat values at once.
        EXPECT_EQ(settings->delay, c.delay); // felt at once in the test edit
        EXPECT_EQ(settings->speed, c.rate);
    }
    EXPECT_EQ(settings->persistedChanges, 0) << "page changes are felt, not saved";
}

TEST_F(KeyboardPagesTest, EditsAreShownLiveAppliedAndReset)
{
    Show(1);
    QTemporaryDir traceDir;
    const QString trace = traceDir.filePath("trace.txt");
    // The trace records HID output. The effect, colour and brightness edits each send command 21
    // once.
    ASSERT_TRUE(form->Hid()->Trace().Open(trace));
    pages->OnEffectMenuClick(nullptr, 1); // constantly bright: has a colour
    Page(1)->ClickButton(back::BASIC_COLOR3);
    Slide(1, back::BRIGHTNESS, 2);
    form->Hid()->Trace().Close();
    EXPECT_EQ(OutputCommandCodes(ReadTrace(trace)).count("21"), 3) << "one live push per edit";
    EXPECT_EQ(kb->ShownBlock()[SB_EFFECT], 1);
    EXPECT_EQ(kb->ShownBlock()[SB_COLOR_INDEX], 2);
    EXPECT_EQ(kb->ShownBlock()[SB_BRIGHTNESS], 2);
    // The stored block keeps effect 5 until Apply.
    EXPECT_EQ(kb->StoredBlock()[SB_EFFECT], 5);

    Click("Apply");
    EXPECT_EQ(kb->StoredBlock()[SB_EFFECT], 1);
    EXPECT_EQ(kb->StoredBlock()[SB_COLOR_INDEX], 2);
    // After Apply each profile file Default1 to Default5 must parse. Only profile 1's effect is
    // checked.
    for (int n = 1; n <= 5; ++n) {
        QFile file(config.filePath(QString("Default%1.V618").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto rec = ParseProfileRecord(file.readAll());
        ASSERT_TRUE(rec);
        if (n == 1) {
            EXPECT_EQ(rec->Block[SB_EFFECT], 1);
        }
    }

    // An unapplied edit is dropped by Reset and the keyboard shows its own block again.
    Page(1)->ClickButton(back::BASIC_COLOR5);
    // Box n sets colour index n - 1, so BASIC_COLOR5 gives 4.
    EXPECT_EQ(kb->ShownBlock()[SB_COLOR_INDEX], 4);
    Click("Reset");
    EXPECT_EQ(k->CurrentBlock()[SB_COLOR_INDEX], 2);
    EXPECT_EQ(kb->ShownBlock()[SB_COLOR_INDEX], 2);
}

TEST_F(KeyboardPagesTest, TheLedPictureFollowsTheKeyboard)
{
    Show(1);
    pages->OnEffectMenuClick(nullptr, 1);
    Page(1)->ClickButton(back::BASIC_COLOR6); // blue
    const TSkinButton* zone = pages->Picture()->FindButton(skin_names::v618_keyboard::BL_LED1);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Color, QelRgb(0, 0, 255));
    EXPECT_EQ(zone->Alpha, 120); // brightness 5
}

TEST_F(KeyboardPagesTest, ProfileCaptionsAndRefusedFiles)
{
    // Profiles 0 to 4 have captions. 5 and -1 give an empty one.
    EXPECT_EQ(ProfileCaption(0), "PROFILE1");
    EXPECT_EQ(ProfileCaption(5), "");
    EXPECT_EQ(ProfileCaption(-1), "");

    // The program's own profile files are refused both ways, and the user
    // is told why.
    const QString own = config.filePath("Default2.V618");
    form->fileDialog = [&](bool, const QString&, const QString&, const QString&) { return own; };
    // A path the program uses for its own profiles is refused for both export and import, with one
    // message each.
    EXPECT_FALSE(form->ExportProfile(-1));
    EXPECT_FALSE(form->ImportProfile(-1));
    EXPECT_EQ(messages, (QStringList{GetText(TEXT_IMPORT_OWN_FILE), GetText(TEXT_IMPORT_OWN_FILE)}));
    messages.clear();

    // A damaged import changes nothing.
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.V618");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file whose content cannot be parsed as a profile is rejected with the invalid-file
    // message.
    f.write(QByteArray(9445, 'x'));
    f.close();
    const ProfileRecord before = k->Profiles[0];
    form->fileDialog = [&](bool, const QString&, const QString&, const QString&) { return damaged; };
    EXPECT_FALSE(form->ImportProfile(0));
    EXPECT_EQ(k->Profiles[0], before);
    EXPECT_EQ(messages, QStringList{GetText(TEXT_IMPORT_INVALID_FILE)});

    // Export then import into another profile.
    k->Profiles[0].Name = "Shooter";
    const QString exported = dir.filePath("shooter.V618");
    // The filter is the same both ways. When saving, the proposed file name is the profile's name.
    form->fileDialog = [&](bool save, const QString& filter, const QString&, const QString& proposed) {
        EXPECT_EQ(filter, "V618 Profile (*.V618)");
        if (save) {
            EXPECT_EQ(proposed, "Shooter");
        }
        return exported;
    };
    ASSERT_TRUE(form->ExportProfile(0));
    // Importing into -1 goes to the current profile, here 3, whose file is Default4 because file
    // numbers start at 1.
    k->CurrentProfile = 3;
    ASSERT_TRUE(form->ImportProfile(-1));
    EXPECT_EQ(k->Profiles[3].Name, "Shooter");
    // The import is in the profile's file at once, not only after Apply.
    QFile stored(config.filePath("Default4.V618"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const auto rec = ParseProfileRecord(stored.readAll());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->Name, "Shooter");
}

// The LED picture is refreshed only while someone can see it: minimised,
// hidden or behind another window the timer is stopped, and it starts again
// when the window is back in front.
TEST_F(KeyboardPagesTest, TheLedTimerRunsOnlyWhileTheWindowIsInFront)
{
    Show(1);
    // Restores and activates the window, then waits up to 2 s for it to become active.
    const auto inFront = [this] {
        form->showNormal();
        form->activateWindow();
        return QTest::qWaitFor([this] { return form->isActiveWindow(); }, 2000);
    };
    ASSERT_TRUE(inFront());
    EXPECT_TRUE(pages->LedPolling());

    form->showMinimized();
    EXPECT_FALSE(pages->LedPolling()) << "minimised";
    ASSERT_TRUE(inFront());
    EXPECT_TRUE(pages->LedPolling()) << "restored";

    // Activating a second window puts the form behind it.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isActiveWindow(); }, 2000));
    EXPECT_FALSE(pages->LedPolling()) << "behind another window";
    ASSERT_TRUE(inFront());
    EXPECT_TRUE(pages->LedPolling()) << "in front again";

    // Hiding the window stops the timer too.
    form->hide();
    EXPECT_FALSE(pages->LedPolling()) << "hidden";
}

// At start only the page the keyboard shows first and the LED picture are
// built. A page built later carries the language, font and values chosen
// meanwhile, and lies under the picture as the first one does.
TEST_F(ShellTest, KeyboardPagesBuiltLateShowWhatChangedBeforeThem)
{
    Start(true, false);
    auto* k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    auto* pages = dynamic_cast<KeyboardPages*>(k->Pages());
    ASSERT_NE(pages, nullptr);
    // The first page shown is never the backlight page, so page 1 is still unbuilt here.
    const int first = k->CurrentPage;
    ASSERT_NE(first, 1);
    EXPECT_NE(pages->Page(first), nullptr);
    EXPECT_NE(pages->Picture(), nullptr);
    EXPECT_EQ(pages->Page(1), nullptr);
    // HasPage is true while Page(1) is still null: the page exists but has not been built.
    EXPECT_TRUE(pages->HasPage(1));

    // Language, block values and a refresh all happen before page 1 is built. RefreshPages(-1) can
    // therefore reach only the built pages.
    ASSERT_TRUE(Languages().SetLanguage(1));
    SettingsBlock& b = k->CurrentBlock();
    b[SB_LIGHT_ON] = 1;
    b[SB_BREATH_MODE] = 0;
    b[SB_EFFECT] = 4; // has a speed and a colour
    b[SB_SPEED] = 3;
    b[SB_BRIGHTNESS] = 2;
    k->RefreshPages(-1);

    form->SelectDevicePage(1);
    TSkin* backlight = pages->Page(1);
    ASSERT_NE(backlight, nullptr);
    EXPECT_EQ(backlight->FindButton(back::BRIGHTNESS_CAPTION)->Caption, Languages().Table(1).Row(111));
    QString effectName;
    // The expected caption is the text of the KEYBOARD_EFFECTS entry with code 4.
    for (const KeyboardEffect& e : KEYBOARD_EFFECTS)
        if (e.code == 4)
            effectName = Languages().Table(1).Row(e.textId);
    EXPECT_EQ(backlight->FindButton(back::BACKLIGHT_EFFECT)->Caption, effectName);
    EXPECT_EQ(backlight->FindButton(back::SPEED)->Slider.Position, 3);
    EXPECT_EQ(backlight->FindButton(back::BRIGHTNESS)->Slider.Position, 2);
    EXPECT_TRUE(backlight->FindButton(back::BASIC_COLOR1)->IsUsable());
    EXPECT_EQ(backlight->FontName(), pages->Page(first)->FontName());

    // Qt stacks sibling widgets in child order, later ones on top, so a higher index means drawn
    // above.
    const QObjectList stack = form->children();
    EXPECT_GT(stack.indexOf(pages->Picture()->Image()), stack.indexOf(backlight->Image()))
        << "the LED picture stays over the page";
    EXPECT_GT(stack.indexOf(backlight->Image()), stack.indexOf(pages->Page(first)->Image()));
    // Switched back so that later tests start in language 0.
    ASSERT_TRUE(Languages().SetLanguage(0));
}

// A LED read waits for the keyboard and runs events meanwhile: a window left
// during one stays quiet afterwards. With the dongle read after the window
// is shown, reads and window events overlap at start.
TEST_F(ShellTest, TheLedTimerStaysStoppedWhenTheWindowIsLeftDuringARead)
{
    // The default start reads the dongle after the window is shown, so reads overlap the
    // activation below.
    Start();
    auto* pages = dynamic_cast<KeyboardPages*>(DeviceTable[0]->Pages());
    ASSERT_NE(pages, nullptr);
    form->SelectDevicePage(1);
    form->showNormal();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->isActiveWindow(); }, 2000));
    EXPECT_TRUE(pages->LedPolling());

    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isActiveWindow(); }, 2000));
    // Leaving the window during a read stops the LED timer, and nothing restarts it afterwards.
    EXPECT_FALSE(pages->LedPolling());
}

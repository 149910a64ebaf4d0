// The light sync editor opened from the main window's "Light Sync": what
// it saves, what it shows on the devices while open and after Cancel, and
// which of its controls take input.
#include "light_sync_editor_fixture.h"

#include "devices/light_sync_dispatch.h"
#include "skin/color_panel.h"
#include "skin/color_track_bar.h"

#include <QDir>
#include <QtTest/QTest>

namespace {

// Only the effect, the RGB mode and the device mask are set here; every other field keeps its
// LightSyncRecord default. That is why the tests can compare whole records and file bytes against
// a copy of this value.
LightSyncRecord Stored(uint8_t effect, uint8_t rgb, uint32_t mask)
{
    LightSyncRecord r;
    r.Effect = effect;
    r.RgbMode = rgb;
    r.DeviceMask = mask;
    return r;
}

} // namespace

TEST_F(LightSyncEditorTest, SaveWritesTheEditedRecordAndSendsIt)
{
    const LightSyncRecord stored = Stored(1, 0, MOUSE_BIT);
    StartWith(stored);
    ASSERT_TRUE(OpenEditor([this] {
        // The RGB mode click, the keyboard icon click, which adds KEYBOARD_BIT to the stored
        // MOUSE_BIT, and brightness 1 are the three edits; OK then saves them.
        MouseClick(sy::LED_RGB_MODE);
        MouseClick(sy::DEVICE_ICON_KEYBOARD);
        Slide(sy::LIGHT_BRIGHT_TRACKBAR, 1);
        MouseClick(sy::OK);
    }));
    LightSyncRecord expected = stored;
    expected.RgbMode = 1;
    expected.DeviceMask = MOUSE_BIT | KEYBOARD_BIT;
    expected.Brightness = 1;
    // OK has to reach three places with the same record: the file's bytes, the main window's saved
    // state, and the last call to the mouse, which carries LIGHT_SYNC_KEPT.
    EXPECT_EQ(FileBytes(), SerializeLightSyncFile(expected));
    EXPECT_EQ(form->LightSyncState()->Saved(), expected);
    ASSERT_FALSE(mouse->calls.empty());
    EXPECT_EQ(mouse->calls.back().record, expected);
    EXPECT_EQ(mouse->calls.back().a, LIGHT_SYNC_KEPT);
}

TEST_F(LightSyncEditorTest, CancelGivesTheDevicesTheSavedRecordBack)
{
    LightSyncRecord stored = Stored(0, 0, MOUSE_BIT | KEYBOARD_BIT);
    stored.Color = 0x00123456;
    StartWith(stored);
    const QByteArray file = FileBytes();
    ASSERT_EQ(file, SerializeLightSyncFile(stored));

    const struct {
        const char* name;
        std::function<void()> close;
    } closers[] = {
        {"Cancel", [this] { MouseClick(sy::CANCEL); }},
        {"Exit", [this] { MouseClick(sy::EXIT); }},
        {"Escape", [this] { QTest::keyClick(edit.get(), Qt::Key_Escape); }},
    };
    // The same editor session is opened once per way of closing it. Cancel, Exit and Escape must
    // each undo the previews in the same way.
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        // The calls are cleared at the start of each round, so the count of five below counts only
        // this round.
        mouse->calls.clear();
        ASSERT_TRUE(OpenEditor([this, &c] {
            ChooseEffect(3);
            Slide(sy::LIGHT_SPEED_TRACKBAR, 0);
            MouseClick(sy::USERDEF2);
            c.close();
        }));
        // Opening, three changes, then the saved record again: not "off",
        // not the last preview.
        ASSERT_EQ(mouse->calls.size(), 5u);
        // The calls are, in order: opening, effect 3, speed 0, user box 2, and the restore after
        // closing. Index 3 is therefore the preview after the USERDEF2 click, and it carries
        // stored.UserColors[1], the second box.
        const LightSyncCall& lastPreview = mouse->calls[3];
        ASSERT_TRUE(lastPreview.record);
        EXPECT_EQ(lastPreview.a, LIGHT_SYNC_PREVIEW);
        EXPECT_EQ(lastPreview.record->Effect, 3);
        EXPECT_EQ(lastPreview.record->Speed, 0);
        EXPECT_EQ(lastPreview.record->Color, stored.UserColors[1]);
        EXPECT_EQ(mouse->calls.back().record, stored);
        EXPECT_EQ(mouse->calls.back().a, LIGHT_SYNC_KEPT);
        // Neither the file nor the saved state may change when the editor closes without OK.
        EXPECT_EQ(FileBytes(), file);
        EXPECT_EQ(form->LightSyncState()->Saved(), stored);
    }
}

TEST_F(LightSyncEditorTest, PreviewsCarryTheColoursAsTheyAreNow)
{
    StartWith(Stored(1, 0, MOUSE_BIT));
    ASSERT_TRUE(OpenEditor([this] {
        QLineEdit* red = NumberBox(CHANNEL_RED);
        red->selectAll();
        // Typing 300 shows as 255 in the box. Current, the RGB caption, the red caption, the
        // current-colour box and the preview all have to agree on that clamped value.
        QTest::keyClicks(red, "300");
        EXPECT_EQ(red->text(), "255");
        EXPECT_EQ(edit->Chooser().Current, 0x00FF00FFu);
        EXPECT_EQ(Caption(sy::RGB_EDIT), "FF00FF");
        EXPECT_EQ(Caption(sy::RED_CAPTION), "255");
        EXPECT_EQ(BoxColor(sy::CURRENT_COLOR), 0x00FF00FFu);
        ASSERT_TRUE(LastSent());
        EXPECT_EQ(LastSent()->Color, 0x00FF00FFu);

        red->selectAll();
        // Clearing the box with Backspace leaves "0" in it, not an empty box. Red drops to 0, so
        // the colour becomes 0x00FF0000.
        QTest::keyClick(red, Qt::Key_Backspace);
        EXPECT_EQ(red->text(), "0");
        EXPECT_EQ(LastSent()->Color, 0x00FF0000u);

        // A user box gives its colour; Ctrl stores the current one in a box.
        MouseClick(sy::USERDEF4);
        EXPECT_EQ(LastSent()->Color, 0x0000FF00u);
        EXPECT_TRUE(Down(sy::USERDEF4));
        EXPECT_EQ(Editor()->FindButton(sy::GREEN)->Slider.Position, 255);
        // With Ctrl held, the click on USERDEF9 stores Current into slot 8. Current does not
        // change, and USERDEF4 stays the pressed box.
        QTest::keyPress(edit.get(), Qt::Key_Control, Qt::ControlModifier);
        MouseClick(sy::USERDEF9);
        QTest::keyRelease(edit.get(), Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(edit->Chooser().Current, 0x0000FF00u);
        EXPECT_EQ(BoxColor(sy::USERDEF9), 0x0000FF00u);
        EXPECT_TRUE(Down(sy::USERDEF4));

        // The next preview has the stored user colour too.
        Slide(sy::LIGHT_BRIGHT_TRACKBAR, 2);
        ASSERT_TRUE(LastSent());
        EXPECT_EQ(LastSent()->UserColors[8], 0x0000FF00u);
        EXPECT_EQ(LastSent()->Color, 0x0000FF00u);
        EXPECT_EQ(LastSent()->Brightness, 2);
        MouseClick(sy::OK);
    }));
    const LightSyncRecord saved = form->LightSyncState()->Saved();
    EXPECT_EQ(saved.Color, 0x0000FF00u);
    EXPECT_EQ(saved.UserColors[8], 0x0000FF00u);
}

TEST_F(LightSyncEditorTest, NumberBoxesAndTheColourFieldSettleBeforeSending)
{
    StartWith(Stored(1, 0, MOUSE_BIT));
    ASSERT_TRUE(OpenEditor([this] {
        // The field sends nothing at once; the colour goes out when the
        // timer fires, taken from the boxes that follow the field.
        ColorPanel* panel = edit->Picker()->Panel();
        ASSERT_TRUE(panel->isVisible());
        const size_t before = mouse->calls.size();
        // A click in the colour field sets Current and the number boxes at once. It only starts
        // TimerLightSync, so the call count stays at before until the timer stops, and then rises
        // by exactly one.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 3, panel->height() / 4));
        const QelColor picked = panel->Color();
        EXPECT_EQ(edit->Chooser().Current, picked);
        EXPECT_EQ(NumberBox(CHANNEL_GREEN)->text(), QString::number(QelGreen(picked)));
        EXPECT_EQ(mouse->calls.size(), before);
        EXPECT_TRUE(edit->TimerLightSync().isActive());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !edit->TimerLightSync().isActive(); }));
        ASSERT_EQ(mouse->calls.size(), before + 1);
        EXPECT_EQ(LastSent()->Color, picked);

        // A box sends at once and again once typing settles.
        QLineEdit* green = NumberBox(CHANNEL_GREEN);
        green->selectAll();
        // Typing in a box sends once right away (before + 2). Once the timer has run out it sends
        // once more (before + 3), and the green slider follows the box.
        QTest::keyClicks(green, "7");
        EXPECT_EQ(mouse->calls.size(), before + 2);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !edit->TimerLightSync().isActive(); }));
        EXPECT_EQ(mouse->calls.size(), before + 3);
        EXPECT_EQ(QelGreen(LastSent()->Color), 7);
        EXPECT_EQ(Editor()->FindButton(sy::GREEN)->Slider.Position, 7);

        // The box covers only the spin's number: its arrows still step.
        const QPoint up = Editor()->FindButton(sy::GREEN_EDIT)->Spin.UpPart.rect.Centre();
        Editor()->HandleMouse(up.x(), up.y(), false, true);
        Editor()->HandleMouse(up.x(), up.y(), true, true);
        Editor()->HandleMouse(up.x(), up.y(), false, true);
        EXPECT_EQ(edit->Chooser().Channel(CHANNEL_GREEN), 8);
        EXPECT_EQ(green->text(), "8");
        EXPECT_EQ(QelGreen(LastSent()->Color), 8);
    }));
}

TEST_F(LightSyncEditorTest, WhatTakesInputFollowsEffectAndMode)
{
    LightSyncRecord stored = Stored(1, 0, MOUSE_BIT);
    stored.Color = 0x00336699;
    StartWith(stored);
    const struct {
        const char* name;
        std::function<void()> step;
        bool speed;
        bool colours;
    } cases[] = {
        {"opened on Breathe, single colour", [] {}, true, true},
        {"All light, single colour", [this] { ChooseEffect(0); }, false, true},
        {"All light, RGB", [this] { MouseClick(sy::LED_RGB_MODE); }, true, false},
        {"Colorful cycle, RGB", [this] { ChooseEffect(2); }, true, false},
        {"Colorful cycle, single colour", [this] { MouseClick(sy::LED_SINGLE_MODE); }, true,
         false},
        {"back to Breathe, single colour", [this] { ChooseEffect(1); }, true, true},
        {"Light trails, single colour", [this] { ChooseEffect(3); }, true, true},
    };
    // The rows run in order inside one open editor, and each step builds on the state the row
    // before it left. For example, "All light, RGB" is reached from "All light, single colour" by
    // switching the mode.
    ASSERT_TRUE(OpenEditor([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c.step();
            // By these rows, speed is disabled only for All light in single-colour mode. The
            // colour controls take input only in single-colour mode with Breathe or Light trails.
            EXPECT_EQ(Enabled(sy::LIGHT_SPEED_TRACKBAR), c.speed);
            EXPECT_TRUE(Enabled(sy::LIGHT_BRIGHT_TRACKBAR));
            for (const char* control : {sy::RED, sy::BLUE, sy::GREEN_EDIT, sy::USERDEF1, sy::USERDEF9})
                EXPECT_EQ(Enabled(control), c.colours) << control;
            EXPECT_EQ(edit->Picker()->Panel()->isVisible(), c.colours);
            EXPECT_EQ(edit->Picker()->TrackBar()->isVisible(), c.colours);
            EXPECT_EQ(NumberBox(CHANNEL_BLUE)->isVisible(), c.colours);
            // Shown again with the colour it had.
            EXPECT_EQ(BoxColor(sy::CURRENT_COLOR), c.colours ? stored.Color : QEL_NO_COLOR);
            EXPECT_EQ(BoxColor(sy::USERDEF1), c.colours ? stored.UserColors[0] : QEL_NO_COLOR);
            EXPECT_EQ(edit->Chooser().Current, stored.Color);
        }
    }));
}

TEST_F(LightSyncEditorTest, DeviceIconsFollowTheKindsPresent)
{
    const uint32_t hub = 1u << LIGHT_SYNC_KIND_HUB;
    // The mouse is not attached, and no device of the hub kind exists, although the hub bit is in
    // the stored mask.
    StartWith(Stored(1, 0, KEYBOARD_BIT | hub), false);
    ASSERT_TRUE(OpenEditor([&] {
        EXPECT_TRUE(Enabled(sy::DEVICE_ICON_KEYBOARD));
        EXPECT_TRUE(Down(sy::DEVICE_ICON_KEYBOARD));
        EXPECT_FALSE(Enabled(sy::DEVICE_ICON_MOUSE));
        // Set in the record, but no such device: disabled and up.
        EXPECT_FALSE(Enabled(sy::DEVICE_ICON_HUB));
        EXPECT_FALSE(Down(sy::DEVICE_ICON_HUB));

        // A device arriving while the editor is open is offered at once.
        AttachMouse();
        EXPECT_TRUE(Enabled(sy::DEVICE_ICON_MOUSE));
        EXPECT_FALSE(Down(sy::DEVICE_ICON_MOUSE));
        mouse->calls.clear();
        MouseClick(sy::DEVICE_ICON_MOUSE);
        EXPECT_TRUE(Down(sy::DEVICE_ICON_MOUSE));
        ASSERT_EQ(mouse->calls.size(), 1u);
        ASSERT_TRUE(LastSent());
        // The preview mask still holds the hub bit, because toggling one icon only adds that
        // icon's bit.
        EXPECT_EQ(LastSent()->DeviceMask, KEYBOARD_BIT | MOUSE_BIT | hub);
        MouseClick(sy::OK);
    }));
    // The hub's bit was kept although nobody could show it.
    EXPECT_EQ(form->LightSyncState()->Saved().DeviceMask, KEYBOARD_BIT | MOUSE_BIT | hub);
}

TEST_F(LightSyncEditorTest, OutOfRangeValuesShowClampedAndSurviveUntouched)
{
    // Effect 7, speed 9, brightness 200 and the mask bit 0x10000 all lie outside what the editor's
    // controls can show.
    LightSyncRecord stored = Stored(7, 0, MOUSE_BIT | 0x10000u);
    stored.Speed = 9;
    stored.Brightness = 200;
    StartWith(stored);
    ASSERT_TRUE(OpenEditor([this] {
        EXPECT_EQ(Caption(sy::LIGHT_EFFECT_SELECT), form->Text(125)); // "Light trails"
        // Both sliders show 3 for values above it. Pressing OK without touching them writes the
        // stored record back byte for byte, so the clamp applies only to what is shown.
        EXPECT_EQ(Editor()->FindButton(sy::LIGHT_SPEED_TRACKBAR)->Slider.Position, 3);
        EXPECT_EQ(Editor()->FindButton(sy::LIGHT_BRIGHT_TRACKBAR)->Slider.Position, 3);
        MouseClick(sy::OK);
    }));
    EXPECT_EQ(FileBytes(), SerializeLightSyncFile(stored));
}

TEST_F(LightSyncEditorTest, DoesNotOpenForTheDongle)
{
    // This start includes the dongle. Selecting device 1 disables Light Sync, so the click opens
    // nothing and the file keeps its bytes; selecting device 0 enables it again.
    Start(true, true);
    const QByteArray file = FileBytes();
    ASSERT_TRUE(form->SelectDevice(1, false));
    EXPECT_FALSE(Skin()->IsButtonEnabled(skin_names::main_window::LIGHT_SYNC));
    EXPECT_FALSE(OpenEditor([] {}));
    EXPECT_EQ(FileBytes(), file);

    ASSERT_TRUE(form->SelectDevice(0, false));
    EXPECT_TRUE(Skin()->IsButtonEnabled(skin_names::main_window::LIGHT_SYNC));
    EXPECT_TRUE(OpenEditor([] {}));
}

TEST_F(LightSyncEditorTest, ASaveThatFailsIsReported)
{
    StartWith(Stored(1, 0, MOUSE_BIT));
    // A folder in the file's place: the new file cannot take it.
    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkpath(FilePath() + "/x"));
    ASSERT_TRUE(OpenEditor([this] {
        ChooseEffect(0);
        MouseClick(sy::OK);
    }));
    // Exactly one message is shown, and it starts with text 225. The edited record is still used
    // for this run: it is in Saved() and it was sent to the mouse.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(form->Text(225))) << messages[0].toStdString();
    // In use for this run all the same.
    EXPECT_EQ(form->LightSyncState()->Saved().Effect, 0);
    ASSERT_TRUE(LastSent());
    EXPECT_EQ(LastSent()->Effect, 0);
}

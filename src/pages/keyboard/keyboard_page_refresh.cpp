// Showing the current profile on the keyboard's pages and its LEDs on the picture.
#include "pages/keyboard/keyboard_pages.h"

#include "devices/device_5126.h"
#include "devices/device_host.h"
#include "devices/keyboard_effects.h"
#include "pages/keyboard/keyboard_page_style.h"
#include "pages/page_host.h"
#include "platform/qel_text.h"
#include "platform/qel_tick.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <QAction>
#include <QMenu>

namespace perf = skin_names::v618_performance;
namespace back = skin_names::v618_backlight;
namespace assign = skin_names::v618_assignment;
namespace pic = skin_names::v618_keyboard;

using namespace keyboard_page_style;

namespace {

// Index i is the swatch of BasicColor(i). It is also the value stored in the colour-index byte.
const char* const kBasicColorBoxes[8] = {back::BASIC_COLOR1, back::BASIC_COLOR2, back::BASIC_COLOR3,
                                         back::BASIC_COLOR4, back::BASIC_COLOR5, back::BASIC_COLOR6,
                                         back::BASIC_COLOR7, back::BASIC_COLOR8};

} // namespace

void KeyboardPages::Refresh(int kind)
{
    // Before any page is built there is nothing to show, and the LED picture is not read either.
    if (!Page(0) && !Page(1) && !Page(2))
        return;
    // true reads the LED colours from the keyboard before drawing them.
    RefreshLedPicture(true);
    RefreshModeButtons();
    // kind -1 refreshes everything. Kind 0 adds the repeat captions and kind 2 adds the G-mode
    // options. The mode buttons, and through them the backlight page, are refreshed for every
    // kind.
    if (kind == -1 || kind == 0)
        RefreshRepeatCaptions();
    if (kind == -1 || kind == 2)
        RefreshGameModeOptions();
}

void KeyboardPages::RefreshPageValues(int page)
{
    const SettingsBlock& b = keyboard_.CurrentBlock();
    // Page 0 is matched only when it is built. Page 1 goes to RefreshBacklightPage, which checks
    // for itself.
    if (TSkin* s = page == 0 ? Page(0) : nullptr) {
        s->SetButtonDown(b[SB_KEY_MODE] ? perf::KEY_GAME_MODE : perf::KEY_STD_MODE, true);
        RefreshRepeatCaptions();
    } else if (page == 1) {
        RefreshBacklightPage();
    } else if (TSkin* s = page == 2 ? Page(2) : nullptr) {
        s->SetButtonDown(b[SB_GMODE_ENABLED] ? assign::G_MODE_ON : assign::G_MODE_OFF, true);
        RefreshGameModeOptions();
    }
}

void KeyboardPages::RefreshGameModeOptions()
{
    TSkin* s = Page(2);
    if (!s)
        return;
    const uint8_t o = keyboard_.CurrentRecord().Block[SB_GMODE_OPTIONS];
    s->SetButtonDown(assign::G_MODE_OPTION_DIS_ALT_TAB, o & GMODE_BLOCK_ALT_TAB);
    s->SetButtonDown(assign::G_MODE_OPTION_DIS_ALT_F4, o & GMODE_BLOCK_ALT_F4);
    s->SetButtonDown(assign::G_MODE_OPTION_DIS_SHIFT_TAB, o & GMODE_BLOCK_SHIFT_TAB);
    // Disabling the Windows key is shown on whatever the options byte holds; OnAssignmentClick
    // ignores clicks on it.
    s->SetButtonDown(assign::G_MODE_OPTION_DIS_WIN, true);
    s->SetButtonDown(assign::G_MODE_OPTION_SWAP_WASD, o & GMODE_SWAP_WASD);
}

void KeyboardPages::RefreshModeButtons()
{
    const SettingsBlock& b = keyboard_.CurrentBlock();
    if (TSkin* s = Page(0))
        s->SetButtonDown(b[SB_KEY_MODE] ? perf::KEY_GAME_MODE : perf::KEY_STD_MODE, true);
    if (Page(1))
        RefreshBacklightPage();
    if (TSkin* s = Page(2))
        s->SetButtonDown(b[SB_GMODE_ENABLED] ? assign::G_MODE_ON : assign::G_MODE_OFF, true);
}

void KeyboardPages::RefreshRepeatCaptions()
{
    TSkin* s = Page(0);
    if (!s)
        return;
    const ProfileRecord& p = keyboard_.CurrentRecord();
    s->SetTrackPosition(perf::REPEAT_DELAY, p.RepeatDelay);
    s->SetButtonText(perf::REPEAT_DELAY_CAPTION,
                     host_.Text(95) + QelFormat("...%.2f Sec.", (p.RepeatDelay * 250 + 250) / 1000.0));
    s->SetTrackPosition(perf::REPEAT_SPEED, p.RepeatRate);
    s->SetButtonText(perf::REPEAT_SPEED_CAPTION,
                     host_.Text(100) + QelFormat("...%.2f T/S.", p.RepeatRate * 27.5 / 31 + 2.5));
    s->Present();
}

bool KeyboardPages::CurrentColorIndex(int* index) const
{
    const SettingsBlock& b = keyboard_.CurrentBlock();
    const int e = b[SB_EFFECT];
    // Effect codes of 11 and above never take a colour, and EffectFlags is only asked about codes
    // below that. On false, *index is left untouched.
    if (e < 11 && (EffectFlags(e) & EFFECT_USES_COLOR)) {
        *index = b[SB_COLOR_INDEX];
        return true;
    }
    return false;
}

void KeyboardPages::RefreshBacklightPage()
{
    TSkin* s = Page(1);
    if (!s)
        return;
    const SettingsBlock& b = keyboard_.CurrentBlock();
    const int e = b[SB_EFFECT];
    const bool on = b[SB_LIGHT_ON] != 0;

    QString effectCaption;
    // The caption is the text of the menu item whose data equals the effect code. It stays empty
    // when no item matches or the menu does not exist yet.
    if (effectMenu_)
        for (QAction* item : effectMenu_->actions())
            if (item->data().toInt() == e)
                effectCaption = item->text();
    s->SetButtonText(back::BACKLIGHT_EFFECT, effectCaption);

    s->SetButtonDown(back::LIGHTEFFECT, on);
    // With the light off the switch cannot be used, and a switch that is down
    // keeps its down look even then: it shows up until the light is back.
    s->SetButtonDown(back::LIGHTEFFECT_BREATHMODE, on && b[SB_BREATH_MODE] != 0);
    s->SetButtonEnabled(back::LIGHTEFFECT_BREATHMODE, on);

    // Breath mode alone gives the slider a speed, whatever the effect's flags say. The value shown
    // comes from the same byte the click handler writes.
    const bool hasSpeed = e < 11 && (b[SB_BREATH_MODE] || (EffectFlags(e) & EFFECT_HAS_SPEED));
    const int speed = hasSpeed ? (b[SB_BREATH_MODE] ? b[SB_BREATH_SPEED] : b[SB_SPEED]) : 0;
    const bool speedLive = hasSpeed && on;
    s->SetButtonTextColor(back::SPEED_CAPTION, speedLive ? WHITE : DARK_GREY, true);
    s->SetButtonTextColor(back::SPEED_SLOW_CAPTION, speedLive ? GREY : DARK_GREY, true);
    s->SetButtonTextColor(back::SPEED_FAST_CAPTION, speedLive ? GREY : DARK_GREY, true);
    s->SetButtonEnabled(back::SPEED, speedLive);
    s->SetTrackPosition(back::SPEED, speed);

    s->SetButtonTextColor(back::BRIGHTNESS_CAPTION, on ? WHITE : DARK_GREY, true);
    s->SetButtonTextColor(back::BRIGHTNESS_DARK_CAPTION, on ? GREY : DARK_GREY, true);
    s->SetButtonTextColor(back::BRIGHTNESS_LIGHT_CAPTION, on ? GREY : DARK_GREY, true);
    s->SetTrackPosition(back::BRIGHTNESS, b[SB_BRIGHTNESS]);
    s->SetButtonEnabled(back::BRIGHTNESS, on);

    int c = 0;
    const bool hasColor = CurrentColorIndex(&c);
    const bool colorLive = hasColor && on;
    s->SetButtonTextColor(back::BASIC_COLOR_CAPTION, colorLive ? WHITE : DARK_GREY, true);
    for (const char* name : {back::COLOR_PREVIEW_R_CAPTION, back::COLOR_PREVIEW_G_CAPTION,
                             back::COLOR_PREVIEW_B_CAPTION, back::COLOR_PREVIEW_CAPTION})
        s->SetButtonTextColor(name, colorLive ? GREY : DARK_GREY, true);
    s->SetButtonsEnabled({back::COLOR_PREVIEW_R, back::COLOR_PREVIEW_G, back::COLOR_PREVIEW_B}, colorLive);

    // The real colour controls are placed only while this page is the keyboard's shown page and
    // the keyboard is the active device. With no colour they are hidden.
    if (keyboard_.CurrentPage == 1 && host_.IsActiveDevice(&keyboard_))
        PlaceColorControls(hasColor);
    // Without a colour the preview shows none (not the box's white), and the
    // swatches fade to show that they take no click.
    if (!hasColor)
        s->SetButtonColor(back::COLOR_PREVIEW, NO_COLOR_FILL, 100, false);
    for (int i = 0; i < 8; ++i) {
        // The swatch of the current index is shown down. Every swatch is enabled only while the
        // effect takes a colour.
        s->SetButtonDown(kBasicColorBoxes[i], hasColor && i == c);
        s->SetButtonEnabled(kBasicColorBoxes[i], hasColor);
        s->SetButtonColor(kBasicColorBoxes[i], hasColor ? BasicColor(i) : FadedColor(BasicColor(i)), 100, false);
    }
    // When the effect takes no colour, RefreshColorPreview returns at once, and the preview keeps
    // the fill set above.
    RefreshColorPreview(true);
}

void KeyboardPages::RefreshColorPreview(bool setPanel)
{
    TSkin* s = Page(1);
    int c = 0;
    // With no colour in use the preview, spins and controls keep what they showed.
    if (!s || !CurrentColorIndex(&c))
        return;
    const QelColor color = BasicColor(c);
    s->SetButtonColor(back::COLOR_PREVIEW, color, 100, true);
    s->SetSpinValue(back::COLOR_PREVIEW_R, QelRed(color), QString());
    s->SetSpinValue(back::COLOR_PREVIEW_G, QelGreen(color), QString());
    s->SetSpinValue(back::COLOR_PREVIEW_B, QelBlue(color), QString());
    // The typed edits and, unless suppressed, the panel follow the chosen basic colour, not the
    // exact colour picked.
    SetColorControls(color, setPanel);
}

void KeyboardPages::RefreshLedPicture(bool read)
{
    if (!picture_ || !keyboard_.LedLayoutValid)
        return;
    // The timer is stopped during the read so no tick starts another read while this one runs
    // events. It is restarted only if it was running before.
    const bool timerWasActive = ledTimer_.isActive();
    ledTimer_.stop();
    const int alpha = LedPictureAlpha(keyboard_.CurrentBlock()[SB_BRIGHTNESS]);
    // LedColors holds n red values, then n green, then n blue, then the status LEDs. For example,
    // with n = 126, zone 2 takes bytes 1, 127 and 253, and the status LEDs start at 378.
    const int n = keyboard_.LedLayout[2] * keyboard_.LedLayout[3];
    // With read false the last colours are drawn without asking the keyboard. A failed read leaves
    // the picture as it was.
    if (!read || keyboard_.ReadLedColors()) {
        const auto& leds = keyboard_.LedColors;
        static const char* const zones[3][4] = {
            {pic::BL_LED1, pic::BL_EXT1_LED1, pic::BL_EXT2_LED1, pic::BL_EXT3_LED1},
            {pic::BL_LED2, pic::BL_EXT1_LED2, pic::BL_EXT2_LED2, pic::BL_EXT3_LED2},
            {pic::BL_LED3, pic::BL_EXT1_LED3, pic::BL_EXT2_LED3, pic::BL_EXT3_LED3}};
        for (int j = 0; j < 3; ++j) {
            // Only the first three LEDs are used. Each one colours a zone of four picture
            // elements.
            const QelColor color = QelRgb(leds[static_cast<size_t>(j)], leds[static_cast<size_t>(n + j)],
                                          leds[static_cast<size_t>(2 * n + j)]);
            for (const char* name : zones[j])
                picture_->SetButtonColor(name, color, alpha, false);
        }
        static const char* const states[5] = {pic::STATE_LED_NUM_LOCK, pic::STATE_LED_CAPS_LOCK,
                                              pic::STATE_LED_SCROLL_LOCK, pic::STATE_LED_WIN_LOCK,
                                              pic::STATE_LED_BTL};
        for (int k = 0; k < 5; ++k)
            picture_->SetButtonColor(states[k], leds[static_cast<size_t>(3 * n + k)] ? 0x0000FF : 0, 200, false);
        picture_->Present();
    }
    // The read waits for the keyboard and runs events meanwhile: a window
    // hidden, minimised or left during it has stopped polling for good.
    if (timerWasActive && pollingWanted_ && WindowLetsPoll())
        ledTimer_.start();
}

void KeyboardPages::LedTimerTick()
{
    // A read happens only when nothing else is using the keyboard or the window: no firmware
    // update, no running command, the keyboard active, the main window ready and the foreground
    // quiet.
    const bool quiet = !QelIsTerminating() && ledTimer_.isActive() && !FirmwareUpdate().FirmwareUpdating &&
                       host_.IsActiveDevice(&keyboard_) && picture_ && !keyboard_.CommandBusy &&
                       Host()->IsMainWindowReady() && host_.QuietForeground();
    if (quiet)
        RefreshLedPicture(true);
    else if (WindowLetsPoll())
        ledTimer_.start(); // a menu, a drag or a command in progress: try again later
    else
        ledTimer_.stop(); // the window's own events start it again
}

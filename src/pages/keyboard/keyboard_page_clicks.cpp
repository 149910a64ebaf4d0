// What a click on the keyboard's pages changes. Every change of a keyboard
// setting is shown live at once; key repeat goes to the desktop instead.
#include "pages/keyboard/keyboard_pages.h"

#include "devices/device_5126.h"
#include "devices/keyboard_effects.h"
#include "pages/page_host.h"
#include "skin/center_edit.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <QAction>

#include <algorithm>

namespace perf = skin_names::v618_performance;
namespace back = skin_names::v618_backlight;
namespace assign = skin_names::v618_assignment;

// Mode buttons write the key-mode byte and push it to the keyboard at once. The repeat sliders
// only write the profile and the desktop setting, with no live push. Their captions are rebuilt
// from the new slider position before the desktop call.
void KeyboardPages::OnPerformanceClick(TSkin* s, TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    ProfileRecord& p = keyboard_.CurrentRecord();
    if (name == perf::KEY_STD_MODE || name == perf::KEY_GAME_MODE) {
        // Game mode stores 1 and standard mode stores 0; any other value never comes from here.
        p.Block[SB_KEY_MODE] = name == perf::KEY_GAME_MODE ? 1 : 0;
        keyboard_.LivePush(false, false);
    } else if (name == perf::REPEAT_DELAY) {
        p.RepeatDelay = element->Slider.Position;
        RefreshRepeatCaptions();
        keyboard_.SetWindowsRepeatDelay(p.RepeatDelay, false, false);
    } else if (name == perf::REPEAT_SPEED) {
        p.RepeatRate = element->Slider.Position;
        RefreshRepeatCaptions();
        keyboard_.SetWindowsRepeatRate(p.RepeatRate, false, false);
    }
    (void)s;
}

void KeyboardPages::OnBacklightClick(TSkin* s, TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    SettingsBlock& b = keyboard_.CurrentBlock();
    if (name == back::BACKLIGHT_EFFECT) {
        // The effect button only opens the effect menu and returns without a push; the choice
        // arrives later through OnEffectMenuClick.
        host_.PopupAtElement(effectMenu_, s, name, [this](QAction* item, int code) { OnEffectMenuClick(item, code); },
                             false);
        return;
    }
    if (name == back::BRIGHTNESS) {
        // Moving brightness, speed or the breath switch also turns the light on, so the change can
        // be seen on the keyboard.
        b[SB_LIGHT_ON] = 1;
        b[SB_BRIGHTNESS] = static_cast<uint8_t>(element->Slider.Position);
    } else if (name == back::SPEED) {
        b[SB_LIGHT_ON] = 1;
        // The slider writes to the breath speed while breath mode is on, else to the effect speed,
        // the same choice RefreshBacklightPage makes when it reads the slider back.
        b[b[SB_BREATH_MODE] ? SB_BREATH_SPEED : SB_SPEED] = static_cast<uint8_t>(element->Slider.Position);
    } else if (name == back::LIGHTEFFECT) {
        b[SB_LIGHT_ON] = element->Down ? 1 : 0;
    } else if (name == back::LIGHTEFFECT_USERMODE) {
        // A look of its own only; no setting behind it.
    } else if (name == back::LIGHTEFFECT_BREATHMODE) {
        b[SB_LIGHT_ON] = 1;
        b[SB_BREATH_MODE] = element->Down ? 1 : 0;
    } else {
        const char* boxes[8] = {back::BASIC_COLOR1, back::BASIC_COLOR2, back::BASIC_COLOR3, back::BASIC_COLOR4,
                                back::BASIC_COLOR5, back::BASIC_COLOR6, back::BASIC_COLOR7, back::BASIC_COLOR8};
        int index = -1;
        // A name matches at most one swatch, so index stays -1 for the spins and for any unknown
        // element.
        for (int i = 0; i < 8; ++i)
            if (name == boxes[i])
                index = i;
        const char* spins[3] = {back::COLOR_PREVIEW_R, back::COLOR_PREVIEW_G, back::COLOR_PREVIEW_B};
        int channel = -1;
        for (int i = 0; i < 3; ++i)
            if (name == spins[i])
                channel = i;
        // For a spin, the current colour index replaces the -1 from the swatch search. When the
        // effect takes no colour, index stays -1 and the click is dropped at the check below.
        if (channel >= 0 && CurrentColorIndex(&index)) {
            // An arrow steps to the nearest basic colour that lies that way
            // on its channel; at the end of the channel the number goes back.
            const QelColor shown = BasicColor(index);
            const int was = channel == 0 ? QelRed(shown) : channel == 1 ? QelGreen(shown) : QelBlue(shown);
            // The difference between the spin's new number and the shown channel gives the
            // direction. For example, a shown red of 128 with the spin now reading 129 passes +1.
            index = StepBasicColor(index, channel, element->Spin.Value - was);
            if (index < 0) {
                // With no colour that way, the preview is drawn again to put the spin's number
                // back. false leaves the colour panel as it is.
                RefreshColorPreview(false);
                return;
            }
        }
        if (index < 0)
            return;
        b[SB_LIGHT_ON] = 1;
        b[SB_COLOR_INDEX] = static_cast<uint8_t>(index);
    }
    RefreshBacklightPage();
    keyboard_.LivePush(false, false);
}

void KeyboardPages::OnEffectMenuClick(QAction*, int code)
{
    // The code from the menu is stored as the effect byte. Choosing an effect also turns the light
    // on.
    SettingsBlock& b = keyboard_.CurrentBlock();
    b[SB_LIGHT_ON] = 1;
    b[SB_EFFECT] = static_cast<uint8_t>(code);
    RefreshBacklightPage();
    keyboard_.LivePush(false, false);
}

void KeyboardPages::OnAssignmentClick(TSkin*, TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    SettingsBlock& b = keyboard_.CurrentBlock();
    if (name == assign::G_MODE_ON || name == assign::G_MODE_OFF) {
        // On stores 1 and off stores 0 in the G-mode byte.
        b[SB_GMODE_ENABLED] = name == assign::G_MODE_ON ? 1 : 0;
    } else if (name == assign::G_MODE_OPTION_DIS_WIN) {
        // This option is always shown down by RefreshGameModeOptions and BuildAssignmentPage.
        return; // always on: nothing changes, nothing is sent
    } else {
        const std::pair<const char*, uint8_t> options[] = {{assign::G_MODE_OPTION_DIS_ALT_TAB, GMODE_BLOCK_ALT_TAB},
                                                           {assign::G_MODE_OPTION_DIS_ALT_F4, GMODE_BLOCK_ALT_F4},
                                                           {assign::G_MODE_OPTION_DIS_SHIFT_TAB, GMODE_BLOCK_SHIFT_TAB},
                                                           {assign::G_MODE_OPTION_SWAP_WASD, GMODE_SWAP_WASD}};
        bool found = false;
        for (const auto& [option, bit] : options) {
            if (name == option) {
                found = true;
                // Each option is one bit of the options byte: down sets it, up clears it, and the
                // other bits are kept.
                b[SB_GMODE_OPTIONS] = element->Down ? (b[SB_GMODE_OPTIONS] | bit) : (b[SB_GMODE_OPTIONS] & ~bit);
            }
        }
        // Unknown elements change nothing and push nothing.
        if (!found)
            return;
    }
    keyboard_.LivePush(false, false);
}

void KeyboardPages::OnColorEditChanged(int channel, const QString& text)
{
    // While typing, the spin number under the edit follows it; the colour
    // is taken once the user is done with the edit.
    if (settingColorEdits_ || !Page(1) || channel < 0 || channel > 2)
        return;
    bool ok = false;
    const int value = text.toInt(&ok);
    const char* spins[3] = {back::COLOR_PREVIEW_R, back::COLOR_PREVIEW_G, back::COLOR_PREVIEW_B};
    // Text that is not a number shows 0 on the spin. Only the spin changes here, not the profile.
    Page(1)->SetSpinValue(spins[channel], ok ? value : 0, QString());
}

void KeyboardPages::OnColorEditsFinished()
{
    if (settingColorEdits_ || !colorPicker_)
        return;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(colorPicker_->Edit(i)->text().toInt(), 0, 255);
    OnColorPicked(QelRgb(rgb[0], rgb[1], rgb[2]), false);
}

void KeyboardPages::OnColorPicked(QelColor color, bool fromPanel)
{
    int current = 0;
    if (!Page(1) || !CurrentColorIndex(&current))
        return;
    // A picked colour becomes the nearest of the basic colours, since the profile stores only an
    // index.
    const int index = NearestBasicColor(color);
    SettingsBlock& b = keyboard_.CurrentBlock();
    // Nothing is pushed when the index stays the same and the light was already on. The block is
    // still written and the page refreshed, so the controls snap to the basic colour.
    const bool changed = index != current || !b[SB_LIGHT_ON];
    b[SB_LIGHT_ON] = 1;
    b[SB_COLOR_INDEX] = static_cast<uint8_t>(index);
    // While this refresh runs, pickingInPanel_ keeps SetColorControls from setting the panel the
    // user is picking in.
    pickingInPanel_ = fromPanel;
    RefreshBacklightPage();
    pickingInPanel_ = false;
    if (changed)
        keyboard_.LivePush(false, false);
}

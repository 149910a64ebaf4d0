// The light sync editor: the effect, colour mode, speed, brightness, the
// device kinds taking part and the colours of the light sync record, each
// change shown on the devices at once. Saving keeps the edited record;
// cancelling gives the devices the record they had before.
#include "dialogs/form_edit.h"

#include "devices/light_sync_dispatch.h"
#include "dialogs/dialog_depth.h"
#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "skin/caption_colors.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QAction>

namespace sy = skin_names::synchronize;

// The chooser's slots copy the record's user colours one for one, so the build fails if the two
// counts ever differ.
static_assert(USER_COLOR_SLOTS == LIGHT_SYNC_USER_COLOR_COUNT, "the chooser shows the record's user colours");

namespace {

// Index = device kind bit of the record's mask.
const char* const kDeviceIcons[LIGHT_SYNC_KIND_COUNT] = {
    sy::DEVICE_ICON_KEYBOARD, sy::DEVICE_ICON_MOUSE, sy::DEVICE_ICON_MOUSEPAD, sy::DEVICE_ICON_HEADSET,
    sy::DEVICE_ICON_SPEAKER,  sy::DEVICE_ICON_CHASSIS, sy::DEVICE_ICON_FAN,    sy::DEVICE_ICON_HUB,
};

// The effect without a colour of its own choice: it cycles through colours.
constexpr int EFFECT_COLORFUL_CYCLE = 2;
// The effect that has no speed in single-colour mode.
constexpr int EFFECT_ALL_LIGHT = 0;

// Text ids passed to DialogText for this editor's captions and buttons.
constexpr int TEXT_TITLE = 182;
constexpr int TEXT_SAVE = 83;
constexpr int TEXT_EFFECT = 110;
constexpr int TEXT_SPEED = 114;
constexpr int TEXT_SLOW = 98;
constexpr int TEXT_FAST = 99;
constexpr int TEXT_BRIGHTNESS = 111;
constexpr int TEXT_DIM = 112;
constexpr int TEXT_BRIGHT = 113;
constexpr int TEXT_BASIC_COLOR = 109;
constexpr int TEXT_PREVIEW = 115;

using caption_color::WHITE;
using caption_color::GREY;
using caption_color::SILVER;
using caption_color::DARK_GREY;

// Gives the bit index in the device mask for an icon name, or -1 for a name that is not a device
// icon.
int DeviceIconKind(const QString& name)
{
    for (int k = 0; k < LIGHT_SYNC_KIND_COUNT; ++k)
        if (name == QLatin1String(kDeviceIcons[k]))
            return k;
    return -1;
}

} // namespace

// Edits the copy lightSyncWork_ and writes record back only when the result is 1 (Save). Returns 1
// or 2, and 2 also when the skin fails to load. The depth guard lasts for the whole call, and
// program watching is resumed on every path.
int TFormEdit::RunLightSyncDialog(const QString& skinFile, LightSyncRecord& record)
{
    DialogHost* main = Dialogs();
    DialogDepthGuard depth;
    if (main)
        main->SetProgramWatchPaused(true);
    lightSyncWork_ = record;
    // The chooser starts from its default state, so only what is copied next carries over from the
    // record.
    chooser_ = ColorChooserState{};
    chooser_.Current = record.Color;
    std::copy(record.UserColors.begin(), record.UserColors.end(), chooser_.UserColors.begin());
    // Custom mode lets the picker accept input, since ShowColor and the OnColor handlers check it.
    // It is cleared again before returning.
    customMode_ = true;
    if (!image1_)
        image1_ = new SkinView(this);
    HideEditControls(this);
    // The previous dialog's skin is deleted before the new one is created on the same view.
    delete skin_;
    skin_ = TSkin::Create(main ? main->SkinsFolder() : QString(), skinFile, this, image1_,
                          [this](TSkin*, TSkinButton* b) { OnLightSyncClick(b); });
    int result = 2;
    // If skin creation fails, no window is shown, the result stays 2 and record is untouched.
    if (skin_) {
        // Set before display so ColorChanged can preview and SetLightSyncKinds can refresh the
        // icons while the editor is open.
        lightSyncMode_ = true;
        const QRect over = main ? main->MainWindowGeometry() : QRect();
        skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, 0xFFFFFF);
        setFixedSize(image1_->size());
        if (main && !main->FontName().isEmpty())
            skin_->SetFont(main->FontName(), main->FontCharset(), false);
        SetUpLightSyncSkin();
        LightSyncDisplay();
        skin_->Redraw();
        // After the first display and redraw, every device kind gets the work record at once.
        LightSyncPreview(LIGHT_SYNC_ALL_KINDS);
        if (main)
            main->RestartLightSyncTick();

        // Any exec result other than 1 counts as 2.
        result = exec() == 1 ? 1 : 2;

        // With the mode off, ColorChanged does nothing, and the timer is stopped so no pending
        // colour preview follows the close.
        lightSyncMode_ = false;
        timerLightSync_.stop();
        if (result == 1) {
            // Copies the chooser's colours into the work record before it is handed back.
            TakeChooserColors();
            record = lightSyncWork_;
        }
        // The pooled picker controls are hidden before the skin they were placed on is deleted.
        PlaceColorControls(false);
        delete skin_;
        skin_ = nullptr;
        // The devices show the last preview; on Cancel they go back to the
        // record they had (switching light sync off instead would lose it).
        if (result != 1)
            DispatchLightSync(&record, LIGHT_SYNC_KEPT, 0, LIGHT_SYNC_ALL_KINDS);
    }
    customMode_ = false;
    if (main)
        main->SetProgramWatchPaused(false);
    return result;
}

// Stores the bitmask of kinds present. The icons are refreshed now only while the editor is open;
// otherwise the next LightSyncDisplay uses it.
void TFormEdit::SetLightSyncKinds(int kinds)
{
    lightSyncKinds_ = kinds;
    if (lightSyncMode_ && skin_)
        RefreshDeviceIcons();
}

void TFormEdit::SetUpLightSyncSkin()
{
    skin_->SetCaption(sy::CAPTION_TITLE, DialogText(TEXT_TITLE), -1, 14, WHITE, SKIN_STYLE_BOLD, true, false, false);
    for (const auto& [name, id] : {std::pair{sy::OK, TEXT_SAVE}, std::pair{sy::CANCEL, dialog_text::CANCEL}})
        skin_->SetCaption4Colors(name, DialogText(id), 0, 10, GREY, SILVER, WHITE, DARK_GREY, SKIN_STYLE_BOLD, false,
                                 false, false);
    // Device icons are check buttons with group -1, not a shared group, and each one's state maps
    // to one mask bit.
    for (const char* icon : kDeviceIcons)
        skin_->MakeCheckButton(icon, -1, false);

    for (const auto& [name, id] :
         {std::pair{sy::LIGHT_EFFECT_CAPTION, TEXT_EFFECT}, std::pair{sy::LIGHT_SPEED_CAPTION, TEXT_SPEED},
          std::pair{sy::LIGHT_BRIGHT_CAPTION, TEXT_BRIGHTNESS}, std::pair{sy::CAPTION_USERDEF, TEXT_BASIC_COLOR}})
        skin_->SetCaption(name, DialogText(id), -1, 10, WHITE, SKIN_STYLE_BOLD, true, false, false);
    for (const auto& [name, id, align] :
         {std::tuple{sy::LIGHT_SPEED_SLOW_CAPTION, TEXT_SLOW, -1}, std::tuple{sy::LIGHT_SPEED_FAST_CAPTION, TEXT_FAST, 1},
          std::tuple{sy::LIGHT_BRIGHT_OFF_CAPTION, TEXT_DIM, -1},
          std::tuple{sy::LIGHT_BRIGHT_BRIGHT_CAPTION, TEXT_BRIGHT, 1},
          std::tuple{sy::CAPTION_CURRENT_COLOR, TEXT_PREVIEW, 0}})
        skin_->SetCaption(name, DialogText(id), align, 9, GREY, 0, true, false, false);

    skin_->SetCaption3Colors(sy::LIGHT_EFFECT_SELECT, QString(), -1, 10, GREY, SILVER, WHITE, SKIN_STYLE_BOLD, false,
                             false, false);
    // The effect menu is rebuilt on every setup, and each action carries its effect index as data.
    lightSyncEffectMenu_.clear();
    for (int effect = 0; effect < LIGHT_SYNC_EFFECT_COUNT; ++effect)
        lightSyncEffectMenu_.addAction(DialogText(LightSyncEffectTextId(effect)))->setData(effect);

    // Both mode buttons share group 0, and LightSyncDisplay presses the one matching RgbMode.
    skin_->MakeCheckButtons({sy::LED_RGB_MODE, sy::LED_SINGLE_MODE}, 0);
    skin_->MakeTrackBar(sy::LIGHT_SPEED_TRACKBAR, 0, LIGHT_SYNC_LEVEL_MAX, 0, false, true, false, {}, false);
    skin_->MakeTrackBar(sy::LIGHT_BRIGHT_TRACKBAR, 0, LIGHT_SYNC_LEVEL_MAX, 0, false, true, false, {}, false);

    SetUpColorSection();
}

// Derives every control from lightSyncWork_. Speed is enabled unless single-colour mode uses
// EFFECT_ALL_LIGHT. The colour section is on only in single-colour mode with any effect but the
// colourful cycle. For example, rgb false with effect 2 turns the section off, and rgb false with
// effect 0 turns it on but disables speed.
void TFormEdit::LightSyncDisplay()
{
    const LightSyncRecord& w = lightSyncWork_;
    const int effect = LightSyncEffectIndex(w);
    const bool rgb = LightSyncIsRgb(w);
    skin_->SetTrackPosition(sy::LIGHT_BRIGHT_TRACKBAR, LightSyncBrightnessLevel(w));
    skin_->SetButtonText(sy::LIGHT_EFFECT_SELECT, DialogText(LightSyncEffectTextId(effect)));
    skin_->SetTrackPosition(sy::LIGHT_SPEED_TRACKBAR, LightSyncSpeedLevel(w));
    skin_->SetButtonEnabled(sy::LIGHT_SPEED_TRACKBAR, rgb || effect != EFFECT_ALL_LIGHT);
    skin_->SetButtonDown(rgb ? sy::LED_RGB_MODE : sy::LED_SINGLE_MODE, true);
    RefreshDeviceIcons();
    SetColorSectionEnabled(!rgb && effect != EFFECT_COLORFUL_CYCLE);
}

void TFormEdit::RefreshDeviceIcons()
{
    // A kind that no device present can show is left alone: its icon is
    // disabled and up, and its bit of the record stays as it was.
    for (int kind = 0; kind < LIGHT_SYNC_KIND_COUNT; ++kind) {
        // Bit kind of lightSyncKinds_. For example, kinds 0b101 marks kinds 0 and 2 as present.
        const bool present = (static_cast<unsigned>(lightSyncKinds_) >> kind) & 1u;
        skin_->SetButtonEnabled(kDeviceIcons[kind], present);
        skin_->SetButtonDown(kDeviceIcons[kind], present && LightSyncHasKind(lightSyncWork_, kind));
    }
}

void TFormEdit::ChooseLightSyncEffect(int effect)
{
    // Out-of-range effects, and calls made without a skin, are ignored.
    if (!skin_ || effect < 0 || effect >= LIGHT_SYNC_EFFECT_COUNT)
        return;
    lightSyncWork_.Effect = static_cast<uint8_t>(effect);
    LightSyncDisplay();
    LightSyncPreview(LIGHT_SYNC_ALL_KINDS);
}

void TFormEdit::TakeChooserColors()
{
    lightSyncWork_.Color = chooser_.Current;
    // Copies exactly LIGHT_SYNC_USER_COLOR_COUNT user colours, matching USER_COLOR_SLOTS.
    std::copy_n(chooser_.UserColors.begin(), LIGHT_SYNC_USER_COLOR_COUNT, lightSyncWork_.UserColors.begin());
}

void TFormEdit::LightSyncPreview(int kind)
{
    // The chooser holds the colours while the editor is open; a preview
    // shows them as they are now, not as they were when it opened.
    TakeChooserColors();
    // Dispatched as a preview for the given kind, alongside LIGHT_SYNC_KEPT, which is used on
    // Cancel.
    DispatchLightSync(&lightSyncWork_, LIGHT_SYNC_PREVIEW, 0, kind);
}

void TFormEdit::OnLightSyncClick(TSkinButton* element)
{
    if (!element || !skin_)
        return;
    const QString& name = element->Name;
    LightSyncRecord& w = lightSyncWork_;
    if (name == sy::OK) {
        done(1);
    } else if (name == sy::CANCEL || name == sy::EXIT) {
        done(2);
    } else if (const int kind = DeviceIconKind(name); kind >= 0) {
        // Down is the icon's state after the click. For example, kind 3 sets or clears bit 0x8 of
        // DeviceMask.
        if (element->Down)
            w.DeviceMask |= 1u << kind;
        else
            w.DeviceMask &= ~(1u << kind);
        LightSyncPreview(kind);
    } else if (name == sy::LIGHT_EFFECT_SELECT) {
        if (DialogHost* main = Dialogs())
            main->PopupAtElement(&lightSyncEffectMenu_, skin_, name,
                                 [this](QAction*, int tag) { ChooseLightSyncEffect(tag); }, false);
    } else if (name == sy::LED_RGB_MODE || name == sy::LED_SINGLE_MODE) {
        w.RgbMode = name == sy::LED_RGB_MODE ? 1 : 0;
        LightSyncDisplay();
        LightSyncPreview(LIGHT_SYNC_ALL_KINDS);
    } else if (name == sy::LIGHT_SPEED_TRACKBAR || name == sy::LIGHT_BRIGHT_TRACKBAR) {
        // The slider's position runs from 0 to LIGHT_SYNC_LEVEL_MAX and is stored in a byte.
        const auto level = static_cast<uint8_t>(element->Slider.Position);
        (name == sy::LIGHT_SPEED_TRACKBAR ? w.Speed : w.Brightness) = level;
        LightSyncDisplay();
        LightSyncPreview(LIGHT_SYNC_ALL_KINDS);
    } else {
        // Every other name goes to the colour section, and its return value is not used here.
        OnColorClick(element);
    }
}

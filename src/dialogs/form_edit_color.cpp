// The colour chooser of the editor window: channel sliders with number
// boxes, a hexadecimal read-out, a colour field with its value bar, a swatch
// of the chosen colour and nine user colour boxes. The light sync editor
// hosts it and shows every colour change on the devices.
#include "dialogs/form_edit.h"

#include "dialogs/dialog_host.h"
#include "skin/caption_colors.h"
#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_picker.h"
#include "skin/color_track_bar.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <QGuiApplication>

#include <algorithm>

namespace sy = skin_names::synchronize;

namespace {

// Each of the four channel tables is indexed by channel: 0 red, 1 green, 2 blue, as in their
// initialisers. IndexOf turns a clicked element's name back into that index, so all four tables
// must keep the same order.
const char* const kChannelBars[COLOR_CHANNELS] = {sy::RED, sy::GREEN, sy::BLUE};
const char* const kChannelCaptions[COLOR_CHANNELS] = {sy::RED_CAPTION, sy::GREEN_CAPTION, sy::BLUE_CAPTION};
const char* const kChannelSpins[COLOR_CHANNELS] = {sy::RED_EDIT, sy::GREEN_EDIT, sy::BLUE_EDIT};
const char* const kChannelLetters[COLOR_CHANNELS] = {sy::COLOR_PREVIEW_R_CAPTION, sy::COLOR_PREVIEW_G_CAPTION,
                                                     sy::COLOR_PREVIEW_B_CAPTION};
// Slot i of the chooser's user colours is drawn in kUserBoxes[i], and OnColorClick finds a slot
// from a box name by its position here.
const char* const kUserBoxes[USER_COLOR_SLOTS] = {sy::USERDEF1, sy::USERDEF2, sy::USERDEF3, sy::USERDEF4, sy::USERDEF5,
                                                  sy::USERDEF6, sy::USERDEF7, sy::USERDEF8, sy::USERDEF9};
// The user boxes form one group: the marked one is drawn down.
constexpr int USER_BOX_GROUP = 1;

using caption_color::WHITE;
using caption_color::GREY;
using caption_color::DARK_GREY;

// Linear search of the first count names. It returns the first index whose name equals the given
// one, or -1 when none does, so callers test for >= 0.
int IndexOf(const QString& name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    return -1;
}

// Builds a list in table order, so a whole group of elements can be enabled or pressed in one
// call.
QStringList Names(const char* const* names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(names[i]);
    return list;
}

} // namespace

// Needs skin_ to exist, since it is dereferenced at once. The colour picker is created only while
// colorPicker_ is still null, so it is kept and reused across dialogs. Its callbacks send panel
// colours to OnPanelColor and number box edits to OnColorNumber.
void TFormEdit::SetUpColorSection()
{
    for (int c = 0; c < COLOR_CHANNELS; ++c) {
        // Taking character c of "RGB" gives the letter for channel c; for example, c = 1 gives
        // "G:". This only works while the tables stay in red, green, blue order.
        skin_->SetCaption(kChannelLetters[c], QStringLiteral("RGB").mid(c, 1) + QLatin1Char(':'), 1, 10, GREY,
                          SKIN_STYLE_BOLD, true, false, false);
        // Bars and spins both run from 0 to 255, the same range NumberBoxValue clamps to.
        skin_->MakeTrackBar(kChannelBars[c], 0, 255, 0, false, true, false, {}, false);
        skin_->SetCaption(kChannelCaptions[c], QString(), 0, 10, WHITE, SKIN_STYLE_BOLD, true, false, false);
        // The number box covers the spin's text; the arrows stay usable.
        skin_->SetCaption4Colors(kChannelSpins[c], QString(), 0, 10, WHITE, WHITE, WHITE, DARK_GREY, SKIN_STYLE_BOLD,
                                 false, false, false);
        skin_->MakeSpinButton(kChannelSpins[c], 0, 255, 0, true, QString());
    }
    skin_->SetCaption(sy::RGB_EDIT, QString(), 0, 10, WHITE, SKIN_STYLE_BOLD, true, false, false);
    skin_->MakeColorBox(sy::CURRENT_COLOR, false);
    skin_->SetButtonEnabled(sy::CURRENT_COLOR, false);
    // Only places for the colour field and its bar; the controls take the clicks.
    skin_->SetButtonsEnabled({sy::COLOR_SELECT, sy::COLOR_SELECT_BAR}, false);
    // Each user box is made both a check button in USER_BOX_GROUP and a colour box, so it can be
    // marked and show a colour.
    for (const char* box : kUserBoxes) {
        skin_->MakeCheckButton(box, USER_BOX_GROUP, false);
        skin_->MakeColorBox(box, false);
    }

    DialogHost* main = Dialogs();
    // Without a host no picker exists, and every later use tests colorPicker_ for null.
    if (main && !colorPicker_) {
        main->CreatePooledColorPicker(
            &colorPicker_, [this](QWidget*, QelColor color) { OnPanelColor(color); }, this,
            [this](TCenterEdit*, int index) { OnColorNumber(index); });
    }
}

// Hiding takes down the panel, the bar and all three number edits. Showing places only the
// controls that are not visible yet, so calling it again does not re-place them.
void TFormEdit::PlaceColorControls(bool show)
{
    ColorPicker* p = colorPicker_;
    DialogHost* main = Dialogs();
    if (!p || !main)
        return;
    if (!show) {
        p->Panel()->hide();
        p->TrackBar()->hide();
        for (int c = 0; c < COLOR_CHANNELS; ++c)
            p->Edit(c)->hide();
        return;
    }
    if (!p->Panel()->isVisible())
        main->PlaceControlOnElementBackground(skin_, sy::COLOR_SELECT, p->Panel(), 0, 0, false);
    if (!p->TrackBar()->isVisible())
        main->PlaceControlOnElementBackground(skin_, sy::COLOR_SELECT_BAR, p->TrackBar(), 0, 0, false);
    for (int c = 0; c < COLOR_CHANNELS; ++c)
        if (!p->Edit(c)->isVisible())
            main->PlaceControlOnElementBackground(skin_, kChannelSpins[c], p->Edit(c), 2, 2, false);
}

// The flag is stored first because the ShowColor call at the end reads it to choose between
// colours and the bare skin.
void TFormEdit::SetColorSectionEnabled(bool on)
{
    colorSectionOn_ = on;
    // Placing a control disables its element; the spins' arrows must work
    // beside their boxes, so the elements are enabled afterwards.
    PlaceColorControls(on);
    QStringList controls = Names(kChannelBars, COLOR_CHANNELS) + Names(kChannelSpins, COLOR_CHANNELS) +
                           Names(kUserBoxes, USER_COLOR_SLOTS);
    skin_->SetButtonsEnabled(controls, on);
    // The append button needs both the section to be on and the chooser to allow appending.
    skin_->SetButtonEnabled(sy::APPENDTOUSER, on && chooser_.AppendEnabled);
    // The read-outs fade with the controls.
    for (int c = 0; c < COLOR_CHANNELS; ++c) {
        skin_->SetButtonTextColor(kChannelLetters[c], on ? GREY : DARK_GREY, true);
        skin_->SetButtonTextColor(kChannelCaptions[c], on ? WHITE : DARK_GREY, true);
    }
    skin_->SetButtonTextColor(sy::RGB_EDIT, on ? WHITE : DARK_GREY, true);
    // Turning off releases every user box. Turning on presses only the marked slot again, and a
    // negative Marked presses none.
    if (!on)
        skin_->SetButtonsDown(Names(kUserBoxes, USER_COLOR_SLOTS), false);
    else if (chooser_.Marked >= 0)
        skin_->SetButtonDown(kUserBoxes[chooser_.Marked], true);
    ShowColor(true);
}

// Writes the chooser's state into every read-out. Pass false for updatePanel when the colour came
// from the panel itself, so the panel is not set back to the colour it already shows.
void TFormEdit::ShowColor(bool updatePanel)
{
    if (!skin_)
        return;
    ColorPicker* p = colorPicker_;
    // While this flag is set, OnColorNumber returns early, so the setText calls below are not
    // taken for user typing.
    updatingNumbers_ = true;
    for (int c = 0; c < COLOR_CHANNELS; ++c) {
        const int value = chooser_.Channel(c);
        skin_->SetTrackPosition(kChannelBars[c], value);
        skin_->SetButtonText(kChannelCaptions[c], QString::number(value));
        skin_->SetSpinValue(kChannelSpins[c], value, QString());
        // Rewriting the box being typed in would move its cursor.
        if (p && p->Edit(c)->text() != QString::number(value))
            p->Edit(c)->setText(QString::number(value));
    }
    updatingNumbers_ = false;
    skin_->SetButtonText(sy::RGB_EDIT, chooser_.RgbText());
    // A section that does not apply shows the bare skin instead of colours.
    skin_->SetButtonColor(sy::CURRENT_COLOR, colorSectionOn_ ? ColorChooserState::SlotColor(chooser_.Current)
                                                             : QEL_NO_COLOR,
                          255, false);
    for (int i = 0; i < USER_COLOR_SLOTS; ++i)
        skin_->SetButtonColor(kUserBoxes[i], colorSectionOn_ ? chooser_.ShownUserColor(i) : QEL_NO_COLOR, 255, false);
    if (p) {
        // The picker controls take input only in custom mode with the section on. Otherwise they
        // are disabled but still show the numbers.
        const bool input = customMode_ && colorSectionOn_;
        p->Panel()->setEnabled(input);
        p->TrackBar()->setEnabled(input);
        for (int c = 0; c < COLOR_CHANNELS; ++c)
            p->Edit(c)->setEnabled(input);
        if (updatePanel)
            p->Panel()->SetColor(ColorChooserState::SlotColor(chooser_.Current));
    }
    // Presents once, after all elements have been updated.
    skin_->Present();
}

// Sends a preview only while the light sync editor is open, passing kind -1 rather than one device
// kind.
void TFormEdit::ColorChanged()
{
    if (lightSyncMode_)
        LightSyncPreview(-1);
}

// The order is chooser first, then read-outs, then devices, so the preview sees the new channel
// value.
void TFormEdit::SetColorChannel(int channel, int value)
{
    chooser_.SetChannel(channel, value);
    ShowColor(true);
    ColorChanged();
}

// Returns true for any element of the colour section, even when the click changes nothing, and
// false for other names. Bars are read from Slider.Position and spins from Spin.Value.
bool TFormEdit::OnColorClick(TSkinButton* element)
{
    const QString& name = element->Name;
    if (const int c = IndexOf(name, kChannelBars, COLOR_CHANNELS); c >= 0) {
        SetColorChannel(c, element->Slider.Position);
        return true;
    }
    if (const int c = IndexOf(name, kChannelSpins, COLOR_CHANNELS); c >= 0) {
        SetColorChannel(c, element->Spin.Value);
        return true;
    }
    if (const int slot = IndexOf(name, kUserBoxes, USER_COLOR_SLOTS); slot >= 0) {
        // While the section is off, a click on a user box is consumed with no change.
        if (!colorSectionOn_)
            return true;
        // A Ctrl-click passes true to ClickUserSlot and redraws without moving the panel or
        // previewing. A plain click marks the box, enables appending, resets the panel and
        // previews.
        if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
            chooser_.ClickUserSlot(slot, true);
            ShowColor(false);
            return true;
        }
        chooser_.ClickUserSlot(slot, false);
        skin_->SetButtonDown(name, true);
        skin_->SetButtonEnabled(sy::APPENDTOUSER, true);
        ShowColor(true);
        ColorChanged();
        return true;
    }
    if (name == sy::APPENDTOUSER) {
        // AppendToUser gives the slot it filled, or a negative value, which disables the append
        // button.
        const int slot = chooser_.AppendToUser();
        if (slot >= 0)
            skin_->SetButtonDown(kUserBoxes[slot], true);
        else
            skin_->SetButtonEnabled(sy::APPENDTOUSER, false);
        ShowColor(false);
        return true;
    }
    return false;
}

// Reads a number box, clamped to 0..255. For example, "300" gives 255. Non-numeric text, an empty
// box or a missing picker gives -1, which clamps to 0.
int TFormEdit::NumberBoxValue(int channel) const
{
    TCenterEdit* edit = colorPicker_ ? colorPicker_->Edit(channel) : nullptr;
    bool ok = false;
    const int value = edit ? edit->text().toInt(&ok) : -1;
    return std::clamp(ok ? value : -1, 0, 255);
}

void TFormEdit::OnColorNumber(int channel)
{
    // Skips changes written by ShowColor, and any typing while input is not allowed.
    if (updatingNumbers_ || !skin_ || !customMode_ || !colorSectionOn_)
        return;
    const int value = NumberBoxValue(channel);
    // With a bar present, only this channel changes. Without one, the colour is rebuilt from all
    // three boxes. Either way the timer restarts on each keystroke.
    if (skin_->FindButton(kChannelBars[channel])) {
        // The slider follows the box and its own handling runs.
        skin_->SetTrackPosition(kChannelBars[channel], value);
        SetColorChannel(channel, value);
    } else {
        chooser_.Current = ComposeColor(NumberBoxValue(CHANNEL_RED), NumberBoxValue(CHANNEL_GREEN),
                                        NumberBoxValue(CHANNEL_BLUE));
        ShowColor(true);
        ColorChanged();
    }
    timerLightSync_.start();
}

// Rebuilds Current from the three number boxes and previews it, without rewriting the read-outs.
void TFormEdit::OnColorTimer()
{
    if (!skin_ || !customMode_ || !colorSectionOn_)
        return;
    chooser_.Current =
        ComposeColor(NumberBoxValue(CHANNEL_RED), NumberBoxValue(CHANNEL_GREEN), NumberBoxValue(CHANNEL_BLUE));
    ColorChanged();
}

void TFormEdit::OnPanelColor(QelColor color)
{
    // A colour equal to Current changes nothing.
    if (!skin_ || !customMode_ || !colorSectionOn_ || color == chooser_.Current)
        return;
    chooser_.Current = color;
    // Passes false because the panel already shows this colour. The devices are not previewed
    // here; the restarted timer leads to that.
    ShowColor(false);
    timerLightSync_.start();
}

// The colour controls of the backlight page: a colour panel, its track bar
// and three number edits from the main window's pools, placed over the page.
#include "pages/keyboard/keyboard_pages.h"

#include "pages/page_host.h"
#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_picker.h"
#include "skin/color_track_bar.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

namespace back = skin_names::v618_backlight;

namespace {

// The order matches the picker's Edit(i) index and the channel numbers 0 red, 1 green, 2 blue.
const char* const kEditElements[3] = {back::COLOR_PREVIEW_EDIT_R, back::COLOR_PREVIEW_EDIT_G,
                                      back::COLOR_PREVIEW_EDIT_B};

} // namespace

void KeyboardPages::PlaceColorControls(bool show)
{
    TSkin* page = Page(1);
    // A hide request with no picker returns at once, so hiding never takes one from the pool.
    if (!page || (!show && !colorPicker_))
        return;
    if (!colorPicker_) {
        // The picker is taken from the main window's pool once and then kept. A panel pick goes to
        // OnColorPicked, and each edit's typing goes to OnColorEditChanged.
        host_.CreatePooledColorPicker(
            &colorPicker_, [this](QWidget*, QelColor color) { OnColorPicked(color, true); }, nullptr,
            [this](TCenterEdit* edit, int index) { OnColorEditChanged(index, edit->text()); });
        if (colorPicker_)
            for (int i = 0; i < 3; ++i)
                QObject::connect(colorPicker_->Edit(i), &QLineEdit::editingFinished, colorPicker_,
                                 [this] { OnColorEditsFinished(); });
    }
    if (!colorPicker_)
        return;
    ColorPicker* p = colorPicker_;
    if (!show) {
        p->Panel()->hide();
        p->TrackBar()->hide();
        for (int i = 0; i < 3; ++i)
            p->Edit(i)->hide();
        return;
    }
    // Only controls not yet visible are placed, so repeated refreshes do not place the shown ones
    // again.
    if (!p->Panel()->isVisible())
        host_.PlaceControlOnElementBackground(page, back::COLOR_SELECT_PANEL, p->Panel(), 0, 0, false);
    if (!p->TrackBar()->isVisible())
        host_.PlaceControlOnElementBackground(page, back::COLOR_SELECT_PANEL1, p->TrackBar(), 0, 0, false);
    for (int i = 0; i < 3; ++i)
        if (!p->Edit(i)->isVisible())
            host_.PlaceControlOnElement(page, kEditElements[i], p->Edit(i), false, QEL_NO_COLOR, QEL_NO_COLOR);
}

void KeyboardPages::SetColorControls(QelColor color, bool setPanel)
{
    if (!colorPicker_)
        return;
    // The flag holds while the three texts are set, so OnColorEditChanged and OnColorEditsFinished
    // ignore these changes.
    settingColorEdits_ = true;
    colorPicker_->Edit(0)->setText(QString::number(QelRed(color)));
    colorPicker_->Edit(1)->setText(QString::number(QelGreen(color)));
    colorPicker_->Edit(2)->setText(QString::number(QelBlue(color)));
    settingColorEdits_ = false;
    // The panel is left alone when the caller asks for it, or while the colour came from the panel
    // itself.
    if (setPanel && !pickingInPanel_)
        colorPicker_->Panel()->SetColor(color);
}

// The colour controls of the backlight page: a colour panel, its track bar
// and three number edits from the main window's pools, placed over the page.
#include "devices/device_5126.h"

#include "app/services/color_panel.h"
#include "app/services/color_picker.h"
#include "app/services/color_track_bar.h"
#include "skin/center_edit.h"
#include "devices/device_host.h"
#include "app/services/main_services.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

namespace back = skin_names::v618_backlight;

namespace {

// Element names in R, G, B order, so entry i belongs to Edit(i).
const char* const kEditElements[3] = {back::COLOR_PREVIEW_EDIT_R, back::COLOR_PREVIEW_EDIT_G,
                                      back::COLOR_PREVIEW_EDIT_B};

} // namespace

void TClassDevice5126::PlaceColorControls(bool show)
{
    MainServices* services = Host()->Services();
    // Nothing happens until both the services and the page that shows the controls (Pages[1])
    // exist.
    if (!services || !Pages[1])
        return;
    // The picker is taken from the pool once and then kept. Its panel callback does nothing, and
    // each edit change goes to OnColorEditChanged with the edit's index and text.
    if (!colorPicker_) {
        services->CreatePooledColorPicker(
            &colorPicker_, [](QWidget*, QelColor) {},
            nullptr, [this](TCenterEdit* edit, int index) { OnColorEditChanged(index, edit->text()); });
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
    // Only hidden controls are placed, so repeated calls with show true leave controls already on
    // the page where they are.
    if (!p->Panel()->isVisible())
        services->PlaceControlOnElementBackground(Pages[1], back::COLOR_SELECT_PANEL, p->Panel(), 0, 0, false);
    if (!p->TrackBar()->isVisible())
        services->PlaceControlOnElementBackground(Pages[1], back::COLOR_SELECT_PANEL1, p->TrackBar(), 0, 0, false);
    for (int i = 0; i < 3; ++i)
        if (!p->Edit(i)->isVisible())
            services->PlaceControlOnElement(Pages[1], kEditElements[i], p->Edit(i), false, QEL_NO_COLOR, QEL_NO_COLOR);
}

void TClassDevice5126::SetColorControls(QelColor color, bool setPanel)
{
    if (!colorPicker_)
        return;
    // The flag is true only while the three edits are filled here with the colour's red, green and
    // blue values.
    settingColorEdits_ = true;
    colorPicker_->Edit(0)->setText(QString::number(QelRed(color)));
    colorPicker_->Edit(1)->setText(QString::number(QelGreen(color)));
    colorPicker_->Edit(2)->setText(QString::number(QelBlue(color)));
    settingColorEdits_ = false;
    if (setPanel)
        colorPicker_->Panel()->SetColor(color);
}

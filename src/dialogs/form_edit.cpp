#include "dialogs/form_edit.h"

#include "dialogs/forms.h"
#include "skin/color_picker.h"

namespace {

// How long the number boxes stay quiet before their colour goes out.
constexpr int COLOR_NUMBER_SETTLE_MS = 100;

} // namespace

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetFormEdit(this, true);
    timerLightSync_.setSingleShot(true);
    timerLightSync_.setInterval(COLOR_NUMBER_SETTLE_MS);
    connect(&timerLightSync_, &QTimer::timeout, this, [this] { OnColorTimer(); });
}

TFormEdit::~TFormEdit()
{
    SetFormEdit(this, false);
}

ColorPicker* TFormEdit::Picker() const
{
    return colorPicker_.data();
}

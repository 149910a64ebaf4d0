#include "dialogs/update/form_update.h"

#include "dialogs/forms.h"

TFormUpdate::TFormUpdate(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetFormUpdate(this, true);
}

TFormUpdate::~TFormUpdate()
{
    SetFormUpdate(this, false);
}

int TFormUpdate::RunDialog(bool, bool)
{
    // The firmware update window is not built yet.
    return 2;
}

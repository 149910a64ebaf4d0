#include "dialogs/macro/form_setup.h"

#include "dialogs/forms.h"

TFormSetup::TFormSetup(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetFormSetup(this, true);
}

TFormSetup::~TFormSetup()
{
    SetFormSetup(this, false);
}

int TFormSetup::RunDialog(const QString&, int, KeyAssignmentRecord&)
{
    // The macro manager and the key function dialogs are not built yet.
    return 2;
}

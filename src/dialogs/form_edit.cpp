#include "dialogs/form_edit.h"

#include "dialogs/forms.h"

void SetFormEdit(TFormEdit* form, bool on);

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetFormEdit(this, true);
}

TFormEdit::~TFormEdit()
{
    SetFormEdit(this, false);
}

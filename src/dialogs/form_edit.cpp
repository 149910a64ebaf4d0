#include "dialogs/form_edit.h"

#include "dialogs/forms.h"

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetFormEdit(this, true);
}

TFormEdit::~TFormEdit()
{
    SetFormEdit(this, false);
}

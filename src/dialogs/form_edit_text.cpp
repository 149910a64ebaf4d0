// The program and text entry dialog of the editor window.
#include "dialogs/form_edit.h"

int TFormEdit::RunTextDialog(const QString& skinFile, int mode, const QString& current, const QString& title,
                             const QString& hint, const QString& hint2, QString* result)
{
    // The entry dialog is not built yet: it is always cancelled, so no key
    // is given a program or a text.
    (void)skinFile;
    (void)mode;
    (void)current;
    (void)title;
    (void)hint;
    (void)hint2;
    (void)result;
    return 2;
}

// The program's windows besides the main one, created once at start-up in
// the order macro manager, hint window, editor, update window.
#pragma once

#include <QDialog>
#include <QRect>

#include "skin/hide_edit_controls.h"

class TFormHint;
class TFormEdit;
struct ProfileManagerBlock;

// The macro manager and the key function dialogs.
class TFormSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget* parent = nullptr);
    ~TFormSetup() override;
};

// The firmware update window.
class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate(QWidget* parent = nullptr);
    ~TFormUpdate() override;
    // auto: opened by the program; internal: the program's own image goes to
    // the active device. 1 for OK, 2 for cancel.
    int RunDialog(bool automatic, bool internal);
};

TFormSetup* FormSetup();
TFormHint* FormHint();
TFormEdit* FormEdit();
TFormUpdate* FormUpdate();

// Closes whichever of the four secondary windows is open.
void CloseSecondaryForms();

// The firmware update window.
#pragma once

#include <QDialog>

class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate(QWidget* parent = nullptr);
    ~TFormUpdate() override;
    // automatic: opened by the program; internal: the program's own image
    // goes to the active device. 1 for OK, 2 for cancel.
    int RunDialog(bool automatic, bool internal);
};

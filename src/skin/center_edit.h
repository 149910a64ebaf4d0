// Borderless single-line edit boxes with centred text, placed over skin
// areas for small numbers and texts.
#pragma once

#include <QLineEdit>

class TCenterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCenterEdit(QWidget* parent = nullptr);

    // Number boxes take digits only (the forms decide; off by default).
    void SetDigitsOnly(bool digitsOnly);
    bool DigitsOnly() const { return digitsOnly_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool digitsOnly_ = false;
};

// The same box; QString is Unicode already, the name stays for the forms.
class TTntCenterEdit : public TCenterEdit {
    Q_OBJECT
public:
    using TCenterEdit::TCenterEdit;
};

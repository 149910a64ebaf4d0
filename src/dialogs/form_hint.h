// The small hint window that carries the program's skinned message box.
#pragma once

#include <QDialog>

class SkinView;
class TSkin;

class TFormHint : public QDialog {
    Q_OBJECT
public:
    explicit TFormHint(QWidget* parent = nullptr);
    ~TFormHint() override;

    // Modal: 1 when "Ok" closed the box, 2 for "Cancel", "Exit" or when the
    // skin cannot be built. An empty title shows "Warning!".
    int ShowSkinMessage(const QString& skinFile, const QString& message, const QString& title,
                        const QString& thirdLine);

    TSkin* Skin() const { return skin_; }

private:
    SkinView* image1_ = nullptr;
    TSkin* skin_ = nullptr;
};

// The editor window: colour chooser, profile editor, light sync editor and
// the program and text entry dialog share it.
#pragma once

#include <QDialog>
#include <QRect>

struct ProfileManagerBlock;

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdit(QWidget* parent = nullptr);
    ~TFormEdit() override;

    // The profile editor on "skin_profile_manager.ini": 1 when the user
    // applied, with the block changed; otherwise the block is left as it was.
    int RunProfileManager(ProfileManagerBlock& block, const QRect& place);
};

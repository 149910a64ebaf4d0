// The editor window: colour chooser, profile editor, light sync editor and
// the program and text entry dialog share it.
#pragma once

#include "dialogs/profile_manager_block.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRect>

#include <functional>

class QKeyEvent;
class QLineEdit;
class SkinView;
class TSkin;
class TSkinButton;

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdit(QWidget* parent = nullptr);
    ~TFormEdit() override;

    // The profile editor on "skin_profile_manager.ini": 1 when the user
    // applied, with the block changed; otherwise the block is left as it was.
    int RunProfileManager(ProfileManagerBlock& block, const QRect& place);

    // The program and text entry dialog on skinFile (mode 0): a title, two
    // hint lines and one edit holding current. 1 when the user confirmed,
    // with the edit's text (at most 520 characters) in *result; 2 otherwise
    // and when the skin is missing.
    int RunTextDialog(const QString& skinFile, int mode, const QString& current, const QString& title,
                      const QString& hint, const QString& hint2, QString* result);

    TSkin* Skin() const { return skin_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* PathEdit() const { return pathEdit_; }
    QLineEdit* TextEdit() const { return textEdit_; }
    const ProfileManagerBlock& WorkingBlock() const { return work_; }
    // Chooses a program for the path edits; replaceable for tests.
    std::function<QString(const QString& current)> browseProgram;

private:
    void OnProfileManagerClick(TSkinButton* element);
    void OnTextDialogClick(TSkinButton* element);
    bool OnEditKey(QLineEdit* edit, QKeyEvent* event);
    void SelectEditedProfile(int profile);
    void FillEdits();
    void RefreshProfileButtons();
    QString BrowseProgram(const QString& current);

    SkinView* image1_ = nullptr;
    TSkin* skin_ = nullptr;
    QPointer<QLineEdit> nameEdit_;
    QPointer<QLineEdit> pathEdit_;
    QPointer<QLineEdit> textEdit_;
    ProfileManagerBlock work_;
    ProfileManagerBlock* caller_ = nullptr;
};

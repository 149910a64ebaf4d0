// The macro manager and the key function dialogs: one skinned window whose
// face and behaviour follow the mode it is opened in.
#pragma once

#include <QDialog>
#include <QString>

struct KeyAssignmentRecord;

class TFormSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget* parent = nullptr);
    ~TFormSetup() override;

    // Modes: 0 key combination, 1 mouse auto-fire, 2 key auto-fire, 3 the
    // macro manager, 4 macro selection. 1 when the user confirmed, with
    // record replaced by the edited one; 2 otherwise, record untouched.
    int RunDialog(const QString& skinFile, int mode, KeyAssignmentRecord& record);
};

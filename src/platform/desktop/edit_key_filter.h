// Hands every key press of an edit to a callback that may drop it.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;

// Returns true to drop the key.
using EditKeyCallback = std::function<bool(QLineEdit* edit, QKeyEvent* event)>;
using EditChangeCallback = std::function<void(QLineEdit* edit)>;

class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the edit, which owns it.
    EditKeyFilter(QLineEdit* edit, EditKeyCallback callback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    EditKeyCallback callback_;
};

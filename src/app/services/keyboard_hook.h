// The macro recorder's view of the keyboard: while installed, every key
// press and release that reaches the program while one of its windows is
// active goes to the recorder first, as a PC scan code with the extended,
// injected and release flags, and what the recorder takes goes no further.
#pragma once

#include "platform/key_hook_event.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;

// A Qt key event in the recorder's terms.
KeyHookEvent KeyHookEventFrom(const QKeyEvent& event);

class KeyboardHook : public QObject {
    Q_OBJECT
public:
    explicit KeyboardHook(QObject* parent = nullptr);
    ~KeyboardHook() override;

    void SetInstalled(bool on);
    bool IsInstalled() const { return installed_; }
    void SetRecorder(KeyRecorder recorder) { recorder_ = std::move(recorder); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SeenBefore(QObject* watched, const QKeyEvent* key);
    bool Decide(const QKeyEvent* key);

    bool installed_ = false;
    KeyRecorder recorder_;

    // An ignored key event travels on to the parents of its widget; the
    // recorder must see it once. The same address may come back for the
    // next event, so the event's own data is kept beside it.
    struct Delivery {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        quint32 nativeScanCode = 0;
        int key = 0;
        bool autoRepeat = false;
        QPointer<QObject> receiver;
        bool swallowed = false;
    } last_;
    // Keys whose press the recorder took, by native scan code: their
    // repeated releases are swallowed too.
    QHash<quint32, bool> taken_;
};

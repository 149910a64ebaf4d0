// What the program's dialogs use of the main window: what pages use (texts,
// popups, controls over elements), plus the skin folder and font, where the
// main window is, controls made on demand, the program watch, and the main
// window's profile operations that the profile editor offers, and the key
// hook that feeds the macro recorder. The main
// window provides one (SetDialogHost); dialogs never reach for it directly.
#pragma once

#include "pages/page_host.h"
#include "platform/desktop/edit_key_filter.h"
#include "platform/key_hook_event.h"

#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>

class TCenterEdit;

class DialogHost : public PageHost {
public:
    virtual QString SkinsFolder() = 0;
    // The user-interface font of the current language (empty: the skin's own).
    virtual QString FontName() = 0;
    virtual int FontCharset() = 0;
    // Where the main window is on the screen; dialogs centre over it.
    virtual QRect MainWindowGeometry() = 0;
    // Profile switching by program start pauses while a dialog is open; the
    // pause nests.
    virtual void SetProgramWatchPaused(bool paused) = 0;

    // Fills the slot with an edit from the main window's pool (at most
    // maxLength characters; onKey may drop keys) when it is empty and the
    // pool has room; whether the slot holds one.
    virtual bool CreatePooledEdit(QPointer<QLineEdit>* slot, bool readOnly, QWidget* owner, EditKeyCallback onKey,
                                  EditChangeCallback onChange, int maxLength) = 0;
    // The same for a centred edit that takes digits only.
    virtual bool CreatePooledNumberEdit(QPointer<TCenterEdit>* slot, bool readOnly, QWidget* owner,
                                        EditChangeCallback onChange, int maxLength) = 0;

    // The configuration folder with a trailing "/" (the macro library's home).
    virtual QString ConfigFolder() = 0;

    // The program-wide key hook: while on, key events that reach the
    // program go to the recorder first, and what it takes goes no further.
    virtual void SetKeyboardHook(bool on) = 0;
    virtual void SetKeyRecorder(KeyRecorder recorder) = 0;

    // The profile manager's block re-read from (-1) or written back to (1)
    // the devices; the profile files of the active device.
    virtual int OpenProfileManager(int mode) = 0;
    virtual bool ImportProfile(int profile) = 0;
    virtual bool ExportProfile(int profile) = 0;

    // The number of devices offered a firmware update, for the main
    // window's badge and hint.
    virtual void SetNewVersionCount(int count) { (void)count; }

    // The light sync editor just sent the devices a record: the device tick
    // timer starts its full interval again.
    virtual void RestartLightSyncTick() {}
};

// The host of the program's dialogs; null until the main window sets one.
DialogHost* Dialogs();
void SetDialogHost(DialogHost* host);
// A text of the current language ("[id]" without a host).
QString DialogText(int id);

// Texts every dialog's buttons use.
namespace dialog_text {
constexpr int OK = 80;
constexpr int CANCEL = 82;
} // namespace dialog_text

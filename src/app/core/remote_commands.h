// The commands quorvexctl may have the running program carry out: "list",
// "keyboard show", "keyboard set", "profile select". The program owns the
// devices while it runs, so these act on its device objects, and its window
// shows the result at once.
#pragma once

#include "app/core/remote_request.h"

class HidController;
class TClassDevice5126;

// What the running program offers the commands.
class RemoteCommandHost {
public:
    virtual ~RemoteCommandHost() = default;
    virtual HidController* Hid() = 0;
    virtual bool Simulated() const = 0;
    // Why a command cannot run now (a dialog is open, the devices are busy,
    // a firmware update runs); empty when it can.
    virtual QString BusyReason() = 0;
    // Makes profile index (0..4) the keyboard's active one as the profile
    // menu does, then stores it as Apply does.
    virtual void SelectKeyboardProfile(TClassDevice5126& kb, int index) = 0;
    // The keyboard's settings changed under the window: show them.
    virtual void KeyboardChanged(TClassDevice5126& kb) = 0;
    // While set, failed saves are added to the list instead of being shown.
    virtual void CollectSaveFailures(QStringList* into) = 0;
};

// Whether the running program carries out this command (the words after
// the options, e.g. {"profile", "select", "3"}).
bool IsRemoteCommand(const QStringList& words);

RemoteReply RunRemoteCommand(const RemoteRequest& request, RemoteCommandHost& host);

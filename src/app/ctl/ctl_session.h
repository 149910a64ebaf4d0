// A device session of the command-line tool: its own device host, the
// controller on the chosen backend, and the device table with its objects
// attached.
#pragma once

#include "app/ctl/ctl_output.h"
#include "app/core/remote_commands.h"
#include "devices/device_host.h"
#include "platform/hid/hid_controller.h"
#include "platform/instance_lock.h"

#include <QString>

#include <memory>

class TClassDevice5126;

struct CtlOptions {
    bool simulate = false;
    bool json = false;
    bool help = false;
    bool builtin = false; // firmware commands: the program's own image
    QString trace;
    QString config;
};

// The configuration folder the options name (with a trailing "/"); the
// program's own when none is given.
QString CtlConfigFolder(const CtlOptions& options);

// Two names of one folder: the same once links and "." or ".." are resolved.
bool SameFolder(const QString& a, const QString& b);

class CtlSession : public DeviceHost, public RemoteCommandHost {
public:
    explicit CtlSession(const CtlOptions& options);
    ~CtlSession() override;

    // Takes the configuration folder for this run and opens the devices.
    // Returns EXIT_OK, or the exit code of the failure with the reason
    // already printed.
    int Start();

    HidController* Hid() override { return controller_.get(); }
    QString ConfigFolder() override { return config_; }
    void ShowMessage(const QString& text) override { CtlOutput::Note(text); }
    void ReportSaveFailure(const QStringList& causes) override;

    // Something the run changed was not stored (already printed).
    bool SaveFailed() const { return saveFailed_; }
    // The exit code of a command that got this far: a failed save turns
    // success into failure.
    int Finish(int exitCode) const { return exitCode == EXIT_OK && saveFailed_ ? EXIT_FAILURE_OTHER : exitCode; }

    bool Simulated() const override { return simulated_; }

    // --- RemoteCommandHost: a run of its own carries out the same commands
    // the running program does, with nothing else to wait for or refresh.
    QString BusyReason() override { return QString(); }
    void SelectKeyboardProfile(TClassDevice5126& kb, int index) override;
    void KeyboardChanged(TClassDevice5126&) override {}
    void CollectSaveFailures(QStringList* into) override { saveSink_ = into; }
    // The keyboard object when a usable keyboard is attached; otherwise null
    // with the reason printed and *exitCode set.
    TClassDevice5126* Keyboard(int* exitCode);
    // Start and Keyboard in one: the keyboard, or null with *exitCode set.
    TClassDevice5126* StartWithKeyboard(int* exitCode);

private:
    int TakeConfigFolder();

    CtlOptions options_;
    QString config_;
    InstanceLock folderLock_; // released last, after the devices let go of the folder
    std::unique_ptr<HidController> controller_;
    bool simulated_ = false;
    bool saveFailed_ = false;
    QStringList* saveSink_ = nullptr;
};

// How long a run waits for another one using the same configuration folder.
// Runs take well under a second; a device that stops answering can hold one
// for its reply time-outs.
constexpr int CONFIG_FOLDER_WAIT_MS = 30000;

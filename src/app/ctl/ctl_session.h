// A device session of the command-line tool: its own device host, the
// controller on the chosen backend, and the device table with its objects
// attached.
#pragma once

#include "app/ctl/ctl_output.h"
#include "devices/device_host.h"
#include "platform/hid/hid_controller.h"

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

class CtlSession : public DeviceHost {
public:
    explicit CtlSession(const CtlOptions& options);
    ~CtlSession() override;

    // Opens the devices. Returns EXIT_OK, or the exit code of the failure
    // with the reason already printed.
    int Start();

    HidController* Hid() override { return controller_.get(); }
    QString ConfigFolder() override { return config_; }
    void ShowMessage(const QString& text) override { CtlOutput::Note(text); }

    bool Simulated() const { return simulated_; }
    // The keyboard object when a usable keyboard is attached; otherwise null
    // with the reason printed and *exitCode set.
    TClassDevice5126* Keyboard(int* exitCode);
    // Start and Keyboard in one: the keyboard, or null with *exitCode set.
    TClassDevice5126* StartWithKeyboard(int* exitCode);

private:
    CtlOptions options_;
    QString config_;
    std::unique_ptr<HidController> controller_;
    bool simulated_ = false;
};

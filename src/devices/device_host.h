// What device objects need from the program around them. The GUI's main
// window and the command-line tool each provide one; device code never
// reaches for a window directly.
#pragma once

#include <QString>
#include <QStringList>

class HidController;
class TClassDevice;

class DeviceHost {
public:
    virtual ~DeviceHost() = default;

    virtual HidController* Hid() = 0;
    // The configuration folder with a trailing "/".
    virtual QString ConfigFolder() = 0;

    // Main-window state the device protocols look at.
    virtual bool IsMainWindowVisible() { return false; }
    virtual bool IsMainWindowReady() { return true; }
    // Nested busy marking around long exchanges.
    virtual void SetReady(bool ready) { (void)ready; }

    // A key of the device asked for a program launch or a text (the action
    // word and the device's table index); delivered later on the event loop.
    virtual void PostKeyEvent(int actionWord) { (void)actionWord; }
    // The watch that selects profiles when linked programs start pauses
    // while profiles change their program paths.
    virtual void SetProgramWatchPaused(bool paused) { (void)paused; }
    // A message for the user in the program's message box.
    virtual void ShowMessage(const QString& text) { (void)text; }
    // Settings the user changed were not stored: a file could not be written
    // or the device did not confirm a write. One cause per line, each naming
    // the file or the device. By default a message that says so.
    virtual void ReportSaveFailure(const QStringList& causes);
};

// The message that tells of a failed save: the heading, then the first
// causes, one per line, and how many more there were.
QString SaveFailureMessage(const QString& heading, const QStringList& causes);

void SetDeviceHost(DeviceHost* host);
DeviceHost* Host();

// The firmware transfer in progress, if any. While TransferActive is set, the
// ordinary report functions send nothing to UpdateDevice.
struct FirmwareUpdateState {
    bool FirmwareUpdating = false;
    bool TransferActive = false;
    TClassDevice* UpdateDevice = nullptr;
    // The update window works through its list; marking waits until it is done.
    bool RunBusy = false;
};
FirmwareUpdateState& FirmwareUpdate();

// What device objects need from the program around them. The GUI's main
// window and the command-line tool each provide one; device code never
// reaches for a window directly.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>
#include <QStringList>

#include <functional>

class HidController;
class MainServices;
class QAction;
class QMenu;
class QWidget;
class TClassDevice;
class TSkin;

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

    // --- What device pages use of the main window ----------------------
    // The main window's services (pools, placing controls); null without one.
    virtual MainServices* Services() { return nullptr; }
    virtual void PopupAtElement(QMenu* menu, TSkin* skin, const QString& element,
                                std::function<void(QAction*, int)> callback, bool beside)
    {
        (void)menu, (void)skin, (void)element, (void)callback, (void)beside;
    }
    // A text of the current language.
    virtual QString Text(int id) { return QStringLiteral("[%1]").arg(id); }
    // Puts a native control over an element with the element's font and
    // colours (QEL_NO_COLOR: the element's own); false when there is no such element.
    virtual bool PlaceControlOnElement(TSkin* skin, const QString& element, QWidget* control, bool focus,
                                       QelColor font, QelColor back)
    {
        return (void)skin, (void)element, (void)control, (void)focus, (void)font, (void)back, false;
    }
    // The device whose pages the main window shows.
    virtual bool IsActiveDevice(const TClassDevice* device) { return (void)device, false; }
    // The window is shown, not minimised, in front, the primary button up,
    // no popup menu open and no skin event running: a moment to refresh
    // live pictures without getting in the user's way.
    virtual bool QuietForeground() { return false; }
};

void SetDeviceHost(DeviceHost* host);
DeviceHost* Host();

// The firmware transfer in progress, if any. While TransferActive is set, the
// ordinary report functions send nothing to UpdateDevice.
struct FirmwareUpdateState {
    bool FirmwareUpdating = false;
    bool TransferActive = false;
    TClassDevice* UpdateDevice = nullptr;
};
FirmwareUpdateState& FirmwareUpdate();

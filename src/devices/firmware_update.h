// Firmware updates without a window: which devices are offered one, the
// checks a firmware file passes before anything is written, and one update
// from its file to its result. The update window and the command-line tool
// both drive these and show what they report; nothing here asks or shows
// anything itself.
#pragma once

#include "devices/firmware_image.h"
#include "devices/firmware_loader.h"

#include <QString>

#include <optional>

class TClassDevice;

// Marks (UpdateAvailable) every present, real device that supports updates
// and whose firmware is refused or older than the program's own image. Marks
// are never cleared here. Returns the number of marked devices, or nothing
// (changing nothing) while an update runs.
std::optional<int> MarkFirmwareUpdates();

// How a device offered an update is listed: its name, its firmware version
// and the version of the program's image, e.g. "V618(0.06, V: 0.07)".
QString FirmwareUpdateCaption(TClassDevice& device);

// A firmware file as checked for a device.
struct FirmwareFileCheck {
    bool Ok = false;
    bool Loaded = false;  // the file was read into Image
    QString Error;        // why the file is refused
    QString Path;         // the file, or the built-in image's name
    int NameVersion = -1; // from the file name
    int NameChecksum = -1;
    FirmwareImage Image;
    FirmwareImageInfo Info;
};

// A file the user chose: it must load, its name must be one of the device's
// firmware names with the checksum of the image it produces, and the image
// must carry the device's family and the name's version.
FirmwareFileCheck CheckFirmwareFile(TClassDevice& device, const QString& path);
// The device's own firmware (the image built into the program), the same checks.
FirmwareFileCheck CheckDeviceFirmware(TClassDevice& device);

// What a caller supplies besides the progress display.
class FirmwareUpdateUi : public FirmwareProgress {
public:
    // Asked once the file passed its checks, before anything is written;
    // false stops the update.
    virtual bool ConfirmUpdate(TClassDevice& device, const FirmwareFileCheck& file)
    {
        return (void)device, (void)file, true;
    }
    // The file was refused; nothing was written.
    virtual void ShowFileError(TClassDevice& device, const FirmwareFileCheck& file) { (void)device, (void)file; }
};

struct FirmwareUpdateRequest {
    TClassDevice* Device = nullptr;
    bool UseDeviceFirmware = false; // the device's own image instead of Path
    QString Path;                   // the chosen file; empty when the choice was cancelled
    bool Confirm = true;            // ask before writing
};

enum FirmwareUpdateCode : int {
    FW_UPDATE_NOTHING = -1, // no device, or no file chosen
    FW_UPDATE_DONE = 0,     // written, and the device came back at the file's version
    FW_UPDATE_FAILED = 1,   // refused, declined, or the transfer failed
};

struct FirmwareUpdateOutcome {
    int Code = FW_UPDATE_NOTHING;
    bool FileRefused = false; // the file failed its checks; nothing was written
    bool TransferRan = false; // the transfer was started
    int StateTextId = 0;      // the transfer's last state text, when it ran
    int FileVersion = -1;
    QString Detail;           // why it failed
};

// Checks the file, asks, and runs the transfer with FirmwareUpdating and
// UpdateDevice set for its whole length; every flag is cleared again
// whichever way it ends. Refuses to start while another update runs.
FirmwareUpdateOutcome RunFirmwareUpdate(const FirmwareUpdateRequest& request, FirmwareUpdateUi* ui);

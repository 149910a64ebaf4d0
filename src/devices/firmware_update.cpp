/*
 * Decides which devices are offered a firmware update, checks a chosen or built-in firmware file
 * against a device, and runs one update. RunFirmwareUpdate refuses while an update is flagged,
 * checks the file through CheckFirmwareFile or CheckDeviceFirmware (both ending in CheckLoaded),
 * lets the UI confirm, then holds an UpdateScope while a FirmwareLoader runs the transfer. The
 * FirmwareUpdateState flags that the scope sets are what MarkFirmwareUpdates and a second
 * RunFirmwareUpdate look at to keep out of a running update.
 */
#include "devices/firmware_update.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "platform/qel_text.h"

#include <QFileInfo>

namespace {

// The update method of devices whose firmware goes through the HID loader.
constexpr int UPDATE_METHOD_HID_LOADER = 3;

// The name and image checks shared by chosen files and the built-in image,
// once the image is loaded.
void CheckLoaded(TClassDevice& device, FirmwareFileCheck& check)
{
    // Loaded and Info are filled before any name check, so they hold even for a file refused
    // below.
    check.Loaded = true;
    check.Info = ReadFirmwareImageInfo(check.Image);
    const QString name = QFileInfo(check.Path).fileName();
    if (!device.ParseFirmwareFileName(name, &check.NameVersion, &check.NameChecksum)) {
        check.Error = QStringLiteral("%1 is not named like a firmware file of this device (%2)")
                          .arg(name, device.GetFirmwareFileMask());
        return;
    }
    const uint16_t sum = check.Image.Sum();
    // NameChecksum is -1 when the name carried no checksum, and -1 never equals a 16-bit sum, so
    // such a name is refused and reported as "none"; a name saying 1a2b for an image summing to
    // 1a2c is reported with both as four hex digits.
    if (check.NameChecksum != sum) {
        check.Error = QStringLiteral("the name of %1 says checksum %2, but the file sums to %3")
                          .arg(name)
                          .arg(check.NameChecksum < 0 ? QStringLiteral("none")
                                                      : QStringLiteral("%1").arg(check.NameChecksum, 4, 16, QChar(u'0')))
                          .arg(sum, 4, 16, QChar(u'0'));
        return;
    }
    // Only loader devices have the image's family and version checked against the device and the
    // name.
    if (device.GetFirmwareUpdateMethod() == UPDATE_METHOD_HID_LOADER) {
        QString why;
        if (!CheckFirmwareImage(check.Image, device.GetFirmwareFamilyId(), check.NameVersion, &why)) {
            check.Error = QStringLiteral("%1: %2").arg(name, why);
            return;
        }
    }
    check.Ok = true;
}

// FirmwareUpdating, UpdateDevice and TransferActive for the length of one
// update, cleared on every way out.
class UpdateScope {
public:
    explicit UpdateScope(TClassDevice* device)
    {
        FirmwareUpdateState& u = FirmwareUpdate();
        u.FirmwareUpdating = true;
        u.UpdateDevice = device;
    }
    ~UpdateScope()
    {
        FirmwareUpdateState& u = FirmwareUpdate();
        u.FirmwareUpdating = false;
        u.TransferActive = false;
        u.UpdateDevice = nullptr;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
};

} // namespace

std::optional<int> MarkFirmwareUpdates()
{
    const FirmwareUpdateState& u = FirmwareUpdate();
    // Nothing rather than 0, so a caller can tell "busy" from "no device needs an update".
    if (u.RunBusy || u.FirmwareUpdating || u.TransferActive)
        return std::nullopt;
    int marked = 0;
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        if (!d)
            continue;
        // A refused firmware is marked whatever its version; an accepted one only when older than
        // the program's image.
        if (d->IsOpen() && !d->IsVirtual() && d->SupportsFirmwareUpdate() &&
            (!d->FirmwareAccepted || d->FirmwareVersion < d->FirmwareFileVersion))
            d->UpdateAvailable = true;
        // Devices marked earlier are counted even if they no longer pass the test above.
        if (d->UpdateAvailable)
            ++marked;
    }
    return marked;
}

QString FirmwareUpdateCaption(TClassDevice& device)
{
    QString name;
    device.GetDeviceName(name);
    // A negative version is shown as "---" instead of being formatted.
    const auto version = [](int v) { return v < 0 ? QStringLiteral("---") : QelVersionText(static_cast<uint16_t>(v)); };
    return QStringLiteral("%1(%2, V: %3)").arg(name, version(device.FirmwareVersion), version(device.FirmwareFileVersion));
}

FirmwareFileCheck CheckFirmwareFile(TClassDevice& device, const QString& path)
{
    FirmwareFileCheck check;
    check.Path = path;
    if (!LoadFirmwareImage(path, nullptr, nullptr, 0, check.Image, &check.Error))
        return check;
    CheckLoaded(device, check);
    return check;
}

FirmwareFileCheck CheckDeviceFirmware(TClassDevice& device)
{
    FirmwareFileCheck check;
    check.Path = device.FirmwareFileName;
    // With ForceDownload set, no built-in bytes are passed, leaving LoadFirmwareImage the path and
    // the device's FirmwareLines.
    const uint8_t* bytes = device.ForceDownload ? nullptr : device.FirmwareImage;
    if (!LoadFirmwareImage(check.Path, &device.FirmwareLines, bytes, device.FirmwareImageSize, check.Image,
                           &check.Error))
        return check;
    CheckLoaded(device, check);
    return check;
}

FirmwareUpdateOutcome RunFirmwareUpdate(const FirmwareUpdateRequest& request, FirmwareUpdateUi* ui)
{
    FirmwareUpdateOutcome outcome;
    TClassDevice* device = request.Device;
    // No device, or a cancelled file choice without the built-in image, returns FW_UPDATE_NOTHING
    // with nothing checked or shown.
    if (!device || (!request.UseDeviceFirmware && request.Path.isEmpty()))
        return outcome;
    // A null ui becomes a do-nothing FirmwareUpdateUi whose ConfirmUpdate answers true, so an
    // unattended caller still updates.
    FirmwareUpdateUi silent;
    if (!ui)
        ui = &silent;
    // fail returns a copy of outcome, so fields set before it (FileVersion, FileRefused,
    // TransferRan, StateTextId) travel with the failure.
    const auto fail = [&outcome](const QString& why) {
        outcome.Code = FW_UPDATE_FAILED;
        outcome.Detail = why;
        return outcome;
    };
    // The waits of a transfer run the event loop; a second request arriving
    // there must not start another transfer over the first.
    if (FirmwareUpdate().FirmwareUpdating || FirmwareUpdate().TransferActive)
        return fail(QStringLiteral("another firmware update is running"));

    const FirmwareFileCheck file =
        request.UseDeviceFirmware ? CheckDeviceFirmware(*device) : CheckFirmwareFile(*device, request.Path);
    outcome.FileVersion = file.NameVersion;
    if (!file.Ok) {
        outcome.FileRefused = true;
        ui->ShowFileError(*device, file);
        return fail(file.Error);
    }
    if (request.Confirm && !ui->ConfirmUpdate(*device, file))
        return fail(QStringLiteral("the update was declined"));
    // The method is tested after the file check and the question, so a device without the loader
    // still has its file checked and confirmed before it is refused.
    if (device->GetFirmwareUpdateMethod() != UPDATE_METHOD_HID_LOADER)
        return fail(QStringLiteral("this device takes no firmware through the program"));

    // The scope starts only here, so the refusals above never touch the update flags.
    UpdateScope scope(device);
    FirmwareLoader loader(*device, file.Image, ui);
    // Passing the name's version makes the transfer count as done only when the device comes back
    // at that version.
    const FirmwareTransferResult transfer = loader.RunLoaderTransfer(file.NameVersion);
    outcome.TransferRan = true;
    outcome.StateTextId = transfer.StateTextId;
    if (!transfer.Ok)
        return fail(transfer.Detail);
    outcome.Code = FW_UPDATE_DONE;
    return outcome;
}

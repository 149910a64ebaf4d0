// The update window's runs: one device from its file (chosen or its own
// image), and every selected entry of the list page in turn.
#include "dialogs/update/form_update.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "dialogs/dialog_host.h"
#include "dialogs/update/update_marks.h"
#include "dialogs/update/update_page_progress.h"
#include "platform/qel_tick.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace ue = skin_names::update_exe;

namespace {

// Waiting for a transfer started elsewhere to end before a list run starts.
constexpr uint32_t OTHER_TRANSFER_WAIT_MS = 120000;
constexpr int TEXT_WAIT_FAILED = 232;

// Raises a count for its lifetime.
class Nested {
public:
    explicit Nested(int& depth) : depth_(depth) { ++depth_; }
    ~Nested() { --depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& depth_;
};

// The device's firmware files first; Linux globs are case-sensitive, so
// both spellings of the extension are listed.
QStringList FirmwareFileFilters(TClassDevice& device)
{
    QString mask = device.GetFirmwareFileMask();
    if (mask.isEmpty())
        mask = QStringLiteral("*");
    return {QStringLiteral("%1 (%2.hex %2.HEX)").arg(device.GetFirmwareFileCaption(), mask),
            QStringLiteral("Hex file (*.hex *.HEX)")};
}

} // namespace

QString TFormUpdate::ChooseFirmwareFile(const QStringList& filters)
{
    if (chooseFirmwareFile)
        return chooseFirmwareFile(filters);
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

int TFormUpdate::RunFirmwareUpdate(TClassDevice* device, QLineEdit* edit, bool internal, bool noChoice,
                                   const QString& progressElement, const QString& stateElement, TSkin* page)
{
    lastTransferRan_ = false;
    if (!device)
        return FW_UPDATE_NOTHING;
    Nested busy(busy_);
    if (edit)
        edit->setEnabled(false);
    const auto done = [edit](int code) {
        if (edit) {
            edit->setEnabled(true);
            if (edit->isVisible())
                edit->setFocus();
        }
        return code;
    };

    FirmwareUpdateRequest request;
    request.Device = device;
    request.UseDeviceFirmware = noChoice;
    // Entries of the list page were chosen there; everything else asks first.
    request.Confirm = !(noChoice && !internal);
    if (!noChoice) {
        request.Path = ChooseFirmwareFile(FirmwareFileFilters(*device));
        if (request.Path.isEmpty()) {
            if (edit)
                edit->clear();
            return done(FW_UPDATE_NOTHING);
        }
    }
    if (edit) {
        if (noChoice)
            edit->setText(internal ? DeviceWithImageVersion(*device) : device->FirmwareFileName);
        else
            edit->setText(QDir::toNativeSeparators(request.Path));
        edit->end(false);
    }

    UpdatePageProgress ui(page, stateElement, progressElement);
    const FirmwareUpdateOutcome outcome = ::RunFirmwareUpdate(request, &ui);
    lastTransferRan_ = outcome.TransferRan;
    if (noChoice)
        device->FirmwareLines.clear();
    // The keyboard that came back carries no mark; the badge follows. (Marks
    // wait while a list run goes on; it marks once at its end.)
    MarkFirmwareUpdatesAndShow();
    return done(outcome.Code);
}

void TFormUpdate::RunSelectedUpdates()
{
    if (Writing() || !progressPage_)
        return;
    Nested busy(busy_);
    ShowPage(progressPage_);
    PrepareProgressPage();
    SetProgressButtonsEnabled(false);
    MarkFirmwareUpdatesAndShow();
    {
        // Cleared however the run ends, or marking would stay off for good.
        struct RunBusyScope {
            RunBusyScope() { FirmwareUpdate().RunBusy = true; }
            ~RunBusyScope() { FirmwareUpdate().RunBusy = false; }
        } runBusy;

        const bool free = QelWaitUntil(
            [] { return !FirmwareUpdate().FirmwareUpdating && !FirmwareUpdate().TransferActive; },
            OTHER_TRANSFER_WAIT_MS);
        if (!free || QelIsTerminating()) {
            progressPage_->SetButtonText(ue::CAPTION_STATE, DialogText(TEXT_WAIT_FAILED));
        } else {
            for (int i = 0; i < DeviceCount && !QelIsTerminating(); ++i) {
                TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
                if (!d || !d->UpdateAvailable || d->UpdateDeselected)
                    continue;
                progressPage_->SetButtonText(ue::CAPTION_DOWNLOAD_FILENAME, FirmwareUpdateCaption(*d));
                RunFirmwareUpdate(d, localFileEdit_, false, true, ue::PROGRESSBAR, ue::CAPTION_STATE,
                                  progressPage_);
                d->FirmwareLines.clear();
            }
        }
    }
    MarkFirmwareUpdatesAndShow();
    SetProgressButtonsEnabled(true);
}

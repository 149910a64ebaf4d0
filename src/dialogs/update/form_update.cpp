// The update window's pages: opening, what each page shows and what its
// elements do. The update runs themselves are in form_update_run.cpp.
#include "dialogs/update/form_update.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "dialogs/dialog_depth.h"
#include "dialogs/program_watch_pause.h"
#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "dialogs/update/update_marks.h"
#include "dialogs/update/update_page_progress.h"
#include "platform/desktop/pooled_widget.h"
#include "platform/qel_tick.h"
#include "skin/caption_colors.h"
#include "skin/hide_edit_controls.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QLineEdit>

namespace uh = skin_names::update_hint;
namespace ue = skin_names::update_exe;

namespace {

// Element names of the ten device entries on the list page; slot i is always kEntries[i].
const char* const kEntries[TFormUpdate::ENTRY_COUNT] = {uh::DEVICESEL1, uh::DEVICESEL2, uh::DEVICESEL3,
                                                        uh::DEVICESEL4, uh::DEVICESEL5, uh::DEVICESEL6,
                                                        uh::DEVICESEL7, uh::DEVICESEL8, uh::DEVICESEL9,
                                                        uh::DEVICESEL10};

using caption_color::GREY;
using caption_color::SILVER;
using caption_color::WHITE;
// Colour of the hint that warns against unplugging, set when the page is built and again each time
// the progress page is prepared.
constexpr QelColor RED = 0x0000FF;
using caption_color::DARK_GREY;
constexpr int BOLD = 1;

// Text ids passed to DialogText for this window's captions.
constexpr int TEXT_TITLE = 209;
constexpr int TEXT_PATH = 212;
constexpr int TEXT_CLOSE = 213;
constexpr int TEXT_BROWSE = 211;
constexpr int TEXT_UPDATE = 216;
constexpr int TEXT_DOWNLOAD = 217;
constexpr int TEXT_DO_NOT_UNPLUG = 264;

// Every push element on both pages gets the same size, four state colours and bold caption.
void SetButtonCaption(TSkin* page, const char* name, int textId)
{
    page->SetCaption4Colors(name, DialogText(textId), 0, 10, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, false,
                            false);
}

} // namespace

// The window registers itself with SetFormUpdate for its whole life and unregisters in the
// destructor.
TFormUpdate::TFormUpdate(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setWindowTitle(QStringLiteral("FormUpdate"));
    // -1 marks an empty slot; a filled slot holds a device index plus one.
    entries_.fill(-1);
    listView_ = new SkinView(this);
    progressView_ = new SkinView(this);
    listView_->hide();
    progressView_->hide();

    // The firmware file in use: shown, never typed.
    localFileEdit_ = new QLineEdit(this);
    PreparePooledWidget(localFileEdit_);
    localFileEdit_->setReadOnly(true);
    localFileEdit_->setContextMenuPolicy(Qt::NoContextMenu);

    // Started by RunDialog only after the progress page is shown, so the internal update begins
    // 100 ms later, once exec's event loop is running.
    internalStart_.setSingleShot(true);
    internalStart_.setInterval(100);
    connect(&internalStart_, &QTimer::timeout, this, [this] { TimerInternalFwUpdateStartTimer(); });
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(RETRY_INTERVAL_MS);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { TimerCheckNewVersionRetryTimer(); });
    // Runs from construction on; its handler does nothing while retryTag_ is not positive.
    retryTimer_.start();
    SetFormUpdate(this, true);
}

TFormUpdate::~TFormUpdate()
{
    // Timers stop before the pages go, so no late timeout touches deleted pages.
    internalStart_.stop();
    retryTimer_.stop();
    DestroyPages();
    SetFormUpdate(this, false);
}

// Maps a list slot to a device index. Example: entries_[0] == 3 gives device 2; -1 and
// out-of-range slots give -1.
int TFormUpdate::EntryDevice(int slot) const
{
    if (slot < 0 || slot >= ENTRY_COUNT)
        return -1;
    const int entry = entries_[static_cast<size_t>(slot)];
    return entry > 0 ? entry - 1 : -1;
}

TClassDevice* TFormUpdate::ActiveDevice() const
{
    return DeviceAt(ActiveDeviceIndex);
}

// True while this window counts a run of its own in busy_, or while the shared firmware update
// state shows a transfer or run.
bool TFormUpdate::Writing() const
{
    const FirmwareUpdateState& u = FirmwareUpdate();
    return busy_ > 0 || u.FirmwareUpdating || u.TransferActive || u.RunBusy;
}

// QDialog's reject, and so Escape, also ends here, so every way of closing waits for the run.
void TFormUpdate::done(int result)
{
    // Closing now would take the progress and the outcome away while the
    // keyboard is being written; the window closes once the run is over.
    if (Writing())
        return;
    QDialog::done(result);
}

// Returns 2 when already open or when a page cannot be built; otherwise 1 only when exec returns
// 1. The depth guard and the program watch pause last for the whole run.
int TFormUpdate::RunDialog(bool automatic, bool internal)
{
    // A start still pending from an earlier run must not fire into this one.
    internalStart_.stop();
    if (isVisible())
        return 2;
    DialogDepthGuard depth;
    ProgramWatchPause pause;
    internal_ = internal;
    int result = 2;
    if (BuildPages()) {
        bool pending = false;
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceAt(i); d && d->UpdateAvailable)
                pending = true;
        // Manual internal starts and the case where no device has a pending update open on the
        // progress page; an automatic run with a pending update opens on the list.
        openedOnProgress_ = (internal && !automatic) || !pending;
        FillListPage();
        ShowPage(openedOnProgress_ ? progressPage_ : listPage_);
        if (openedOnProgress_)
            PrepareProgressPage();
        if (internal && openedOnProgress_)
            internalStart_.start();
        result = exec() == 1 ? 1 : 2;
    }
    internalStart_.stop();
    // Pages are rebuilt on every run and destroyed after it, along with the entry slots.
    DestroyPages();
    return result;
}

bool TFormUpdate::BuildPages()
{
    DestroyPages();
    HideEditControls(this);
    DialogHost* host = Dialogs();
    const QString folder = host ? host->SkinsFolder() : QString();
    // Each page's element clicks are routed to that page's handler.
    listPage_ = TSkin::Create(folder, uh::FILE_NAME, this, listView_, [this](TSkin*, TSkinButton* b) {
        OnListClick(b);
    });
    progressPage_ = TSkin::Create(folder, ue::FILE_NAME, this, progressView_, [this](TSkin*, TSkinButton* b) {
        OnProgressClick(b);
    });
    // If only one page was made, it is deleted by the DestroyPages call at the end of RunDialog.
    if (!listPage_ || !progressPage_)
        return false;
    if (host && !host->FontName().isEmpty()) {
        listPage_->SetFont(host->FontName(), host->FontCharset(), false);
        progressPage_->SetFont(host->FontName(), host->FontCharset(), false);
    }

    TSkin* l = listPage_;
    l->SetCaption(uh::CAPTION_TITLE, DialogText(TEXT_TITLE), -1, 14, WHITE, BOLD, true, false, false);
    for (const char* entry : kEntries) {
        // The entries get no text here; FillListPage sets it and shows only the filled slots.
        l->MakeCheckButton(entry, -1, false);
        l->SetCaption4Colors(entry, QString(), -1, 10, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, false, false);
    }
    SetButtonCaption(l, uh::UPDATE, TEXT_UPDATE);
    SetButtonCaption(l, uh::DOWNLOAD, TEXT_DOWNLOAD);
    SetButtonCaption(l, uh::CANCEL, dialog_text::CANCEL);

    TSkin* p = progressPage_;
    p->SetCaption(ue::CAPTION_TITLE, DialogText(TEXT_TITLE), -1, 14, WHITE, BOLD, true, false, false);
    p->SetCaption(ue::CAPTION_PATH, DialogText(TEXT_PATH), -1, 10, WHITE, BOLD, true, false, false);
    // The edit takes its font and colours from the area it covers.
    p->SetCaption(ue::LOCAL_FILE_NAME, QString(), -1, 10, WHITE, 0, true, false, false);
    SetButtonCaption(p, ue::BORWSE, TEXT_BROWSE);
    p->SetCaption(ue::CAPTION_DOWNLOAD_FILENAME, QString(), -1, 10, WHITE, BOLD, true, false, false);
    p->MakeProgressBar(ue::PROGRESSBAR, 0, UpdatePageProgress::BAR_MAX, 0, -1, true, false);
    p->SetButtonEnabled(ue::PROGRESSBAR, false);
    p->SetCaption(ue::CAPTION_STATE, QString(), -1, 10, WHITE, BOLD, true, false, false);
    p->SetCaption(ue::CAPTION_HINT, DialogText(TEXT_DO_NOT_UNPLUG), -1, 10, RED, BOLD, true, true, false);
    SetButtonCaption(p, ue::CLOSE, TEXT_CLOSE);
    return true;
}

void TFormUpdate::DestroyPages()
{
    current_ = nullptr;
    delete listPage_;
    listPage_ = nullptr;
    delete progressPage_;
    progressPage_ = nullptr;
    entries_.fill(-1);
    if (localFileEdit_)
        localFileEdit_->hide();
}

void TFormUpdate::ShowPage(TSkin* page)
{
    current_ = page;
    listView_->setVisible(page == listPage_);
    progressView_->setVisible(page == progressPage_);
    if (page != progressPage_ && localFileEdit_)
        localFileEdit_->hide();
    // Opened: over the main window. Switched: where the window is now.
    DialogHost* host = Dialogs();
    // Uses the window's own place once open, otherwise the main window's; with neither, an empty
    // rectangle.
    const QRect over = isVisible() ? geometry() : host ? host->MainWindowGeometry() : QRect();
    page->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, 0xFFFFFF);
    // The window takes the shown page's size, so switching pages resizes it.
    setFixedSize(page == listPage_ ? listView_->size() : progressView_->size());
    page->Redraw();
}

void TFormUpdate::FillListPage()
{
    TSkin* l = listPage_;
    entries_.fill(-1);
    for (const char* entry : kEntries)
        l->SetButtonVisible(entry, false);
    int slot = 0;
    // Slots fill in device order, skipping devices without an update; past ten, the rest are not
    // listed.
    for (int i = 0; i < DeviceCount && slot < ENTRY_COUNT; ++i) {
        TClassDevice* d = DeviceAt(i);
        if (!d || !d->UpdateAvailable)
            continue;
        const char* entry = kEntries[slot];
        l->SetButtonText(entry, FirmwareUpdateCaption(*d));
        // No release notes reach the program, so the entries carry no hint.
        l->SetButtonHint(entry, QString(), false, false);
        l->SetButtonVisible(entry, true);
        // Entries start checked unless the device was deselected earlier, which persists across
        // openings.
        l->SetButtonDown(entry, !d->UpdateDeselected);
        entries_[static_cast<size_t>(slot)] = i + 1;
        ++slot;
    }
    RefreshListButtons();
}

bool TFormUpdate::AnyEntrySelected() const
{
    for (int slot = 0; slot < ENTRY_COUNT; ++slot)
        if (TClassDevice* d = DeviceAt(EntryDevice(slot)); d && !d->UpdateDeselected)
            return true;
    return false;
}

void TFormUpdate::RefreshListButtons()
{
    // Update is usable only while at least one listed device is checked.
    listPage_->SetButtonEnabled(uh::UPDATE, AnyEntrySelected());
    // Nothing is ever downloaded: no device asks for a file from elsewhere.
    listPage_->SetButtonEnabled(uh::DOWNLOAD, false);
}

void TFormUpdate::PrepareProgressPage()
{
    TSkin* p = progressPage_;
    p->SetButtonText(ue::CAPTION_TITLE, DialogText(TEXT_TITLE));
    p->SetButtonText(ue::CAPTION_DOWNLOAD_FILENAME, QString());
    p->SetButtonText(ue::CAPTION_STATE, QString());
    p->SetProgressRange(ue::PROGRESSBAR, 0, UpdatePageProgress::BAR_MAX, 0);
    SetProgressButtonsEnabled(true);
    p->SetButtonVisible(ue::CAPTION_HINT, true);
    p->SetButtonTextColor(ue::CAPTION_HINT, RED, true);
    // The read-only edit is placed over the file name element and cleared on each preparation.
    if (localFileEdit_) {
        localFileEdit_->clear();
        if (DialogHost* host = Dialogs())
            host->PlaceControlOnElement(p, ue::LOCAL_FILE_NAME, localFileEdit_, false, QEL_NO_COLOR, QEL_NO_COLOR);
    }
}

void TFormUpdate::SetProgressButtonsEnabled(bool enabled)
{
    // Called after pages may be gone, so it does nothing without a progress page.
    if (!progressPage_)
        return;
    progressPage_->SetButtonEnabled(ue::CLOSE, enabled);
    progressPage_->SetButtonEnabled(ue::EXIT, enabled);
    // The internal start writes the program's own image: no file to choose.
    progressPage_->SetButtonEnabled(ue::BORWSE, enabled && !internal_);
}

void TFormUpdate::OnListClick(TSkinButton* element)
{
    // Clicks are ignored while writing, so entries and buttons cannot change a run in progress.
    if (!element || Writing())
        return;
    const QString& name = element->Name;
    for (int slot = 0; slot < ENTRY_COUNT; ++slot) {
        if (name != QLatin1String(kEntries[slot]))
            continue;
        if (TClassDevice* d = DeviceAt(EntryDevice(slot)))
            d->UpdateDeselected = !listPage_->IsButtonDown(name);
        RefreshListButtons();
        return;
    }
    if (name == QLatin1String(uh::UPDATE)) {
        // Not the element's state: a one-shot element reads as unusable
        // while its own click is handled.
        if (AnyEntrySelected())
            RunSelectedUpdates();
    } else if (name == QLatin1String(uh::CANCEL) || name == QLatin1String(uh::EXIT)) {
        // Result 2 is what RunDialog returns for a closed window.
        done(2);
    }
}

void TFormUpdate::OnProgressClick(TSkinButton* element)
{
    if (!element || Writing())
        return;
    const QString& name = element->Name;
    if (name == QLatin1String(ue::CLOSE) || name == QLatin1String(ue::EXIT)) {
        done(2);
    } else if (name == QLatin1String(ue::BORWSE)) {
        // Any file the device accepts, written to the active device.
        TClassDevice* d = ActiveDevice();
        // Browsing is refused for internal runs and for devices that cannot take firmware.
        if (internal_ || !d || !d->SupportsFirmwareUpdate())
            return;
        // Buttons stay disabled until RunFirmwareUpdate returns, then are enabled again.
        SetProgressButtonsEnabled(false);
        QString deviceName;
        d->GetDeviceName(deviceName);
        progressPage_->SetButtonText(ue::CAPTION_DOWNLOAD_FILENAME, deviceName);
        RunFirmwareUpdate(d, localFileEdit_, false, false, ue::PROGRESSBAR, ue::CAPTION_STATE, progressPage_);
        SetProgressButtonsEnabled(true);
    }
}

void TFormUpdate::TimerInternalFwUpdateStartTimer()
{
    internalStart_.stop();
    // The timer can fire after the window closed or while the program is ending; then nothing
    // runs.
    if (QelIsTerminating() || !progressPage_ || !isVisible())
        return;
    TClassDevice* d = ActiveDevice();
    SetProgressButtonsEnabled(false);
    progressPage_->SetButtonText(ue::CAPTION_DOWNLOAD_FILENAME, d ? DeviceWithImageVersion(*d) : QString());
    const int result =
        RunFirmwareUpdate(d, localFileEdit_, true, true, ue::PROGRESSBAR, ue::CAPTION_STATE, progressPage_);
    SetProgressButtonsEnabled(true);
    // A transfer that ran leaves its outcome on the page to be read; only an
    // update that never started (declined, refused, no device) closes.
    if (result != 0 && !lastTransferRan_)
        done(2);
}

// Each timeout counts a try only when MarkFirmwareUpdatesAndShow returns true, and restarts while
// tries remain. Example: with retryTag_ at 2, two true returns stop it, and any false return in
// between just waits another interval.
void TFormUpdate::TimerCheckNewVersionRetryTimer()
{
    retryTimer_.stop();
    if (retryTag_ <= 0)
        return;
    // A moment when an update runs does not count as one of the tries.
    if (MarkFirmwareUpdatesAndShow())
        --retryTag_;
    if (retryTag_ > 0)
        retryTimer_.start();
}

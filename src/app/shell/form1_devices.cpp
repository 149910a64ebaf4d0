// Device events, device/page/profile selection, showing the window, the busy
// state and the private messages.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/update/update_marks.h"
#include "platform/hid/hid_controller.h"
#include "platform/hid/hid_device.h"
#include "app/texts/languages.h"
#include "platform/desktop/qel_window.h"
#include "platform/qel_tick.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

} // namespace

// True when the HID controller lists a device that is not checked out; null entries are skipped.
bool TForm1::UnclaimedDevicePresent() const
{
    for (THidDevice* dev : hid_->Devices())
        if (dev && !dev->IsCheckedOut())
            return true;
    return false;
}

// requireReady is passed on to IsAvailable, and callers pass false so that devices still being set
// up count too.
bool TForm1::AnyDeviceAvailable(bool requireReady) const
{
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceAt(i); d && d->IsAvailable(requireReady))
            return true;
    return false;
}

// Polls every device table entry: a negative result marks a removal and a positive one an attach.
// Then, depending on whether anything was open before, it reselects, activates or shows, or hides
// everything when no device is left.
void TForm1::HidCtrlDeviceChange()
{
    if (!UiStarted || QelIsTerminating())
        return;
    // Taken before polling, so it tells whether any device was open before this change.
    bool wasOpen = false;
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceAt(i); d && d->IsOpen())
            wasOpen = true;

    // Counts nested calls for as long as this call runs, whichever way it returns;
    // ReadPendingDevices waits while the count is above zero.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(deviceChangeDepth_);

    bool removed = false, attached = false, deferred = false;
    int newIndex = -1;
    for (int i = 0; i < DeviceCount; ++i) {
        // With nothing open yet, the first device read is enough to show the
        // window: reading the others (the dongle's memory is a hundred
        // reports) waits until the window is on the screen.
        if (!wasOpen && newIndex >= 0 && UnclaimedDevicePresent()) {
            deferred = true;
            break;
        }
        TClassDevice* d = DeviceAt(i);
        const int r = d ? d->Poll() : 0;
        if (r < 0)
            removed = true;
        if (r > 0) {
            attached = true;
            if (newIndex < 0 && d->IsOpen())
                newIndex = i;
        }
    }

    if (AnyDeviceAvailable(false)) {
        if (removed && !SelectDevice(ActiveDeviceIndex, false))
            SelectNextDevice();
        if (attached) {
            SetTrayState(1);
            if (wasOpen) {
                // With devices already open the window is not shown again: a newly opened device,
                // or the active one while firmware is updating, is only activated.
                if (FirmwareUpdating() || (newIndex >= 0 && newIndex != ActiveDeviceIndex)) {
                    const int which = newIndex >= 0 ? newIndex : ActiveDeviceIndex;
                    if (TClassDevice* d = DeviceAt(which))
                        d->Activate(false);
                }
                RefreshDeviceCaptions();
            } else {
                // For the first device, selection comes before showing, and showAtStart applies
                // just once.
                if (newIndex >= 0)
                    SelectDevice(newIndex, false);
                ShowMainWindow(options_.showAtStart, false);
                options_.showAtStart = false;
            }
        }
        // Every device gets a tick and the timer restarts, so the next interval is counted from
        // now.
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceAt(i))
                d->SendTick();
        tickTimer_.Restart();
        SetShellHookActive(true, true);
    } else {
        // With no device left, the shell hook, the tray state and the window all go off.
        SetShellHookActive(false, true);
        SetTrayState(0);
        if (isVisible())
            close();
    }
    if (removed || attached) {
        MarkFirmwareUpdatesAndShow();
        LightSyncKindsChanged();
    }
    // devicesPending_ keeps no more than one read queued; the zero delay runs it once the current
    // event has been handled.
    if (deferred && !devicesPending_) {
        devicesPending_ = true;
        QTimer::singleShot(0, this, [this] { ReadPendingDevices(); });
    }
}

// Reads the devices whose read HidCtrlDeviceChange put off, retrying every 10 ms while a device
// change or a show is still in progress.
void TForm1::ReadPendingDevices()
{
    if (QelIsTerminating())
        return;
    // Never inside another device change or the window's show (their waits
    // run queued calls): after them, as a device plugged in then would be.
    if (deviceChangeDepth_ > 0 || showInProgress_) {
        QTimer::singleShot(10, this, [this] { ReadPendingDevices(); });
        return;
    }
    devicesPending_ = false;
    // Still "pending" to the outside while they are read: the read waits
    // for the devices, and the command-line tool must not cut into it.
    readingPending_ = true;
    HidCtrlDeviceChange();
    readingPending_ = false;
}

void TForm1::HidCtrlDeviceData(THidDevice* device, uint8_t reportId, const QByteArray& data)
{
    if (!UiStarted || QelIsTerminating())
        return;
    // Data that arrives before the UI has started or while terminating is dropped.
    DispatchToDeviceTable(device, reportId, data);
}

// Returns false for a missing or unready device and leaves ActiveDeviceIndex as it is. force
// rebuilds the tabs and page even for the same index; the profile menu and captions are refreshed
// every time.
bool TForm1::SelectDevice(int device, bool force)
{
    TClassDevice* d = DeviceAt(device);
    if (!d || !d->IsAvailable(true))
        return false;
    const bool change = force || device != ActiveDeviceIndex;
    if (change) {
        ActiveDeviceIndex = device;
        UpdatePageTabs();
    }
    RefreshProfileMenu();
    RefreshDeviceCaptions();
    if (change)
        SelectDevicePage(d->CurrentPage);
    return true;
}

// Tries each index after the active one, wrapping around, with the active one last: with 3 devices
// and active 1 it tries 2, 0, 1. With no devices it returns false.
bool TForm1::SelectNextDevice()
{
    bool result = false;
    for (int k = 1; k <= DeviceCount; ++k) {
        result = SelectDevice((ActiveDeviceIndex + k) % DeviceCount, false);
        if (result)
            break;
    }
    return result;
}

bool TForm1::SelectPrevDevice()
{
    bool result = false;
    for (int k = 1; k <= DeviceCount; ++k) {
        // The second modulo brings negatives into range: active 0, k 1 and 3 devices give (-1 % 3)
        // = -1, then (-1 + 3) % 3 = 2.
        result = SelectDevice(((ActiveDeviceIndex - k) % DeviceCount + DeviceCount) % DeviceCount, false);
        if (result)
            break;
    }
    return result;
}

// An out-of-range device means the active one, and a negative profile selects its current profile
// again.
void TForm1::SelectDeviceProfile(int profile, int device)
{
    if (device < 0 || device >= DeviceCount)
        device = ActiveDeviceIndex;
    TClassDevice* d = DeviceAt(device);
    if (!d)
        return;
    if (profile < 0)
        profile = d->CurrentProfile;
    d->SelectProfile(profile);
    RefreshProfileMenu();
}

// A negative page means the requested page, or else the current one; only pages 0 to 3 are shown,
// and every other device's pages are hidden.
void TForm1::SelectDevicePage(int page)
{
    HideEditControls(this);
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    if (page < 0 && d)
        page = d->RequestedPage >= 0 ? d->RequestedPage : d->CurrentPage;
    if (!mainSkin_ || !d || page < 0 || page > 3)
        return;
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* other = DeviceAt(i))
            other->SetPagesVisible(other == d);
    d->ShowPage(page);
    const QString tab = QStringLiteral("Page%1").arg(page + 1);
    if (!mainSkin_->IsButtonDown(tab))
        mainSkin_->SetButtonDown(tab, true);
    const int pages = static_cast<int>(d->GetPageTable().size());
    // A page beyond the device's table gets the caption for id -1.
    mainSkin_->SetButtonText(QStringLiteral("Page Caption"), GetText(page < pages ? d->GetPageCaptionId(page) : -1));
}

// showInProgress_ blocks a second call and keeps ReadPendingDevices waiting until the show is
// over.
void TForm1::ShowMainWindow(bool show, bool force)
{
    if (!UiStarted || showInProgress_ || !configAction_ || !configAction_->isEnabled())
        return;
    showInProgress_ = true;
    ResetAllSkinsMouse();
    if (AnyDeviceAvailable(false)) {
        bool shown = false;
        // The window is only rebuilt when it is forced or hidden; otherwise show just brings it to
        // the front.
        if (force || !isVisible()) {
            if (!show && isVisible())
                hide();
            for (int i = 0; i < DeviceCount; ++i)
                if (TClassDevice* d = DeviceAt(i))
                    d->Activate(show);
            if (SelectDevice(ActiveDeviceIndex, true))
                shown = isVisible();
            else
                SelectNextDevice();
        }
        if (show) {
            QelForceForeground(this);
            if (!shown) {
                // Waits up to 100 × 10 ms for the window to become active, and gives up as soon as
                // no device is available.
                for (int k = 0; k < 100 && !QelIsTerminating() && !isActiveWindow(); ++k) {
                    QelWait(10);
                    if (!AnyDeviceAvailable(false)) {
                        showInProgress_ = false;
                        return;
                    }
                }
            }
            SelectDevice(ActiveDeviceIndex, false);
        }
        SyncDeviceTicks(-1);
    }
    showInProgress_ = false;
}

// Any device index out of range, such as -1, sends ticks to all devices.
void TForm1::SyncDeviceTicks(int device)
{
    for (int i = 0; i < DeviceCount; ++i)
        if (device < 0 || device >= DeviceCount || i == device)
            if (TClassDevice* d = DeviceAt(i))
                d->SendTick();
    tickTimer_.Restart();
}

// Busy calls nest through BusyDepth: only the first false disables widgets and only the last true
// enables them, so false, false, true stays busy. A true at depth 0 only sets Ready.
void TForm1::SetReady(bool ready)
{
    Ready = ready;
    if (!ready) {
        if (BusyDepth++ > 0)
            return;
        SetShellHookActive(false, false);
        setCursor(Qt::WaitCursor);
        disabledWhileBusy_.clear();
        // Only widgets enabled at this moment are recorded, so widgets that were already disabled
        // stay disabled afterwards.
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w->isEnabled()) {
                disabledWhileBusy_ << w;
                w->setEnabled(false);
            }
        }
        return;
    }
    if (BusyDepth == 0)
        return;
    if (--BusyDepth > 0)
        return;
    // QPointer skips widgets deleted while busy.
    for (const QPointer<QWidget>& w : disabledWhileBusy_)
        if (w)
            w->setEnabled(true);
    disabledWhileBusy_.clear();
    ResetAllSkinsMouse();
    SetShellHookActive(true, false);
    unsetCursor();
}

void TForm1::ResetAllSkinsMouse()
{
    if (mainSkin_)
        mainSkin_->ResetMouse();
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceAt(i))
            d->ResetPagesMouse();
}

void TForm1::CloseSecondaryWindows(bool main)
{
    if (main) {
        close();
        return;
    }
    CloseSecondaryForms();
}

void TForm1::WndProc(int message, quintptr wParam, quintptr lParam)
{
    // Messages whose lParam is not the application handle are ignored.
    if (lParam != AppHandle())
        return;
    switch (message) {
    case MSG_SELECT_PROFILE: {
        // wParam holds the device in bits 8–15 and the profile in bits 0–7, so 0x0203 is device 2,
        // profile 3; values above 0xFFFF, unknown devices or profiles of 5 and up are rejected.
        const int device = static_cast<int>((wParam >> 8) & 0xFF);
        const int profile = static_cast<int>(wParam & 0xFF);
        if (wParam > 0xFFFF || device >= DeviceCount || profile >= 5)
            return;
        // The same switch twice in a row would only save the same profile again.
        if (pendingSwitches_.empty() || pendingSwitches_.back() != wParam)
            pendingSwitches_.push_back(wParam);
        RunPendingSwitches();
        break;
    }
    case MSG_KEY_EVENT:
        HandleKeyEvent(wParam);
        break;
    case MSG_SKIN_MOVED:
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceAt(i))
                d->RestartPollTimer();
        break;
    default:
        break;
    }
}

// The low byte needs bit 0x80 and must not be 0xF0–0xF3. Bit 0x40 picks a text entry over a launch
// entry, and the low six bits give the slot: 0x01C5 types text slot 5 of device 1.
void TForm1::HandleKeyEvent(quintptr wParam)
{
    const int low = static_cast<int>(wParam & 0xFF);
    const int device = static_cast<int>((wParam >> 8) & 0xFF);
    if (wParam > 0xFFFF || device >= DeviceCount || !(low & 0x80) || (low >= 0xF0 && low <= 0xF3))
        return;
    TClassDevice* d = DeviceAt(device);
    if (!d)
        return;
    const int slot = low & 0x3F;
    if (!(low & 0x40)) {
        const QString* path = d->GetLaunchEntry(slot, nullptr, d->ActiveProfile);
        // Missing or empty entries and unset callbacks do nothing.
        if (path && !path->isEmpty() && launchProgram)
            launchProgram(*path);
    } else {
        const QString* text = d->GetTextEntry(slot, nullptr, d->ActiveProfile);
        if (text && !text->isEmpty() && typeText)
            typeText(*text);
    }
}

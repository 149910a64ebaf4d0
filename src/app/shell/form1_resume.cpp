// After the machine wakes from suspend the desktop may have lost the key
// repeat and pointer settings the active profiles carry, and the devices
// their live state: every device still open is taken up again as on attach.
// A device that went away meanwhile comes back through hot-plug as usual.
#include "app/shell/form1.h"
#include "app/shell/sleep_watch.h"
#include "devices/device_page_view.h"
#include "devices/device_table.h"
#include "dialogs/dialog_depth.h"
#include "platform/qel_tick.h"

#include <QTimer>

namespace {

// USB devices answer again a moment after the machine is back.
constexpr int RESUME_SETTLE_MS = 1500;
// While the window is busy the re-apply waits; after this many tries it is dropped.
constexpr int RESUME_RETRY_MS = 1000;
constexpr int RESUME_MAX_TRIES = 30;

} // namespace

void TForm1::WatchForResume()
{
    sleepWatch_ = std::make_unique<SleepWatch>();
    connect(sleepWatch_.get(), &SleepWatch::Resumed, this, [this] {
        resumeTries_ = 0;
        QTimer::singleShot(RESUME_SETTLE_MS, this, &TForm1::ReapplyAfterResume);
    });
    sleepWatch_->Start();
}

void TForm1::ReapplyAfterResume()
{
    if (!UiStarted || QelIsTerminating())
        return;
    bool busy = FirmwareUpdating() || DialogDepth() > 0 || BusyDepth > 0;
    for (int i = 0; i < DeviceCount && !busy; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            busy = d->CommandBusy;
    if (busy) {
        if (++resumeTries_ < RESUME_MAX_TRIES)
            QTimer::singleShot(RESUME_RETRY_MS, this, &TForm1::ReapplyAfterResume);
        return;
    }
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        if (!d || !d->IsOpen() || d->IsVirtual())
            continue;
        d->OnAttached();
        if (DevicePageView* pages = d->Pages())
            pages->Refresh(-1);
    }
    RefreshDeviceCaptions();
    SyncDeviceTicks(-1);
}

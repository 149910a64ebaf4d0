// Profile switching by program start: the watch's state, what it reports,
// and the switches it asks for.
#include "app/shell/form1.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "dialogs/dialog_depth.h"
#include "platform/program_watch.h"
#include "platform/qel_tick.h"

#include <unistd.h>

namespace {

constexpr int SWITCH_RETRY_MS = 100;

} // namespace

void TForm1::SetShellHookActive(bool active, bool remember)
{
    if (remember) {
        watchWanted_ = active;
    } else if (!active) {
        ++watchPauseDepth_;
    } else if (watchPauseDepth_ > 0) {
        // One resume ends one pause: an import inside the profile editor
        // resumes its own pause, not the editor's.
        --watchPauseDepth_;
    }
    UpdateProgramWatch();
}

void TForm1::UpdateProgramWatch()
{
    const bool on = watchWanted_ && watchPauseDepth_ == 0 && !QelIsTerminating();
    if (programWatch_)
        programWatch_->SetActive(on);
    if (on && !pendingSwitches_.empty() && !switchRetry_.isActive())
        switchRetry_.start(0);
}

void TForm1::SetProgramWatch(std::unique_ptr<ProgramWatch> watch)
{
    if (programWatch_)
        programWatch_->SetActive(false);
    programWatch_ = std::move(watch);
    if (!programWatch_)
        return;
    programWatch_->SetListener([this](const ProgramEvent& event) { JvShellHook1ShellMessage(event); });
    UpdateProgramWatch();
}

void TForm1::JvShellHook1ShellMessage(const ProgramEvent& event)
{
    if (event.pid == ::getpid())
        return;
    if (event.kind != ProgramEventKind::Started && event.kind != ProgramEventKind::Ended)
        return;
    if (event.executable.size() < 2)
        return;
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceAt(i);
        if (!d)
            continue;
        for (int profile = 0; profile < PROFILE_COUNT; ++profile) {
            const int found = d->FindProfileForProgram(profile, event.executable);
            // A window going away switches nothing back.
            if (found >= 0 && found < PROFILE_COUNT && event.kind == ProgramEventKind::Started)
                PostMessage(MSG_SELECT_PROFILE, static_cast<quintptr>(found) | (static_cast<quintptr>(i) << 8),
                            AppHandle());
        }
    }
}

bool TForm1::SwitchMustWait(const TClassDevice* device) const
{
    // Inside a device wait (a save, a live push) the switch would write its
    // profile between the reports of another exchange; during a dialog or
    // a long operation it would change profiles under the user's hands.
    const FirmwareUpdateState& update = FirmwareUpdate();
    return QelWaitDepth() > 0 || BusyDepth > 0 || watchPauseDepth_ > 0 || DialogDepth() > 0 ||
           device->CommandBusy || update.FirmwareUpdating || update.TransferActive || switching_;
}

void TForm1::RunPendingSwitches()
{
    while (!pendingSwitches_.empty()) {
        if (QelIsTerminating()) {
            pendingSwitches_.clear();
            return;
        }
        const quintptr word = pendingSwitches_.front();
        const int device = static_cast<int>((word >> 8) & 0xFF);
        const int profile = static_cast<int>(word & 0xFF);
        TClassDevice* d = DeviceAt(device);
        // A device that left takes no switch: Apply would write the profile
        // of the keyboard that was here into whatever comes next.
        if (!d || !d->IsAvailable(false)) {
            pendingSwitches_.pop_front();
            continue;
        }
        if (SwitchMustWait(d)) {
            if (!switchRetry_.isActive())
                switchRetry_.start(SWITCH_RETRY_MS);
            return;
        }
        pendingSwitches_.pop_front();
        switching_ = true;
        SelectDeviceProfile(profile, device);
        d->Apply(false);
        SyncDeviceTicks(device);
        switching_ = false;
    }
}

// The main window's side of quorvexctl beside the running program: requests
// arrive over the single instance's socket and act on this window's devices.
#include "app/core/remote_commands.h"
#include "app/services/popup_state.h"
#include "app/shell/form1.h"
#include "devices/device_5126.h"
#include "devices/device_page_view.h"
#include "devices/device_table.h"
#include "dialogs/dialog_depth.h"
#include "skin/skin_event_depth.h"

namespace {

class MainWindowCommands : public RemoteCommandHost {
public:
    explicit MainWindowCommands(TForm1& form) : form_(form) {}

    HidController* Hid() override { return form_.Hid(); }
    bool Simulated() const override { return form_.Options().source == DeviceSource::Simulator || simulated_; }
    void SetSimulated(bool simulated) { simulated_ = simulated; }

    QString BusyReason() override
    {
        // A command runs on the event loop, maybe inside a wait of the
        // window's own: it must not cut into what the window is doing.
        if (!form_.UiStarted || form_.DevicesPending())
            return QStringLiteral("it is starting");
        if (form_.FirmwareUpdating())
            return QStringLiteral("a firmware update runs");
        if (DialogDepth() > 0)
            return QStringLiteral("one of its dialogs is open");
        if (IsPopupMenuOpen())
            return QStringLiteral("one of its menus is open");
        if (SkinEventDepth() > 0 || form_.BusyDepth > 0)
            return QStringLiteral("it is carrying out a click");
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)]; d && d->CommandBusy)
                return QStringLiteral("it is talking to a device");
        return QString();
    }

    void SelectKeyboardProfile(TClassDevice5126& kb, int index) override
    {
        const int device = DeviceIndexOf(&kb);
        // As the profile menu does, then made the keyboard's own.
        form_.SelectDeviceProfile(index, device);
        kb.Apply(true);
        form_.SyncDeviceTicks(device);
        KeyboardChanged(kb);
    }

    void KeyboardChanged(TClassDevice5126& kb) override
    {
        if (DevicePageView* pages = kb.Pages())
            pages->Refresh(-1);
        form_.RefreshProfileMenu();
        form_.RefreshDeviceCaptions();
    }

    void CollectSaveFailures(QStringList* into) override { form_.SetSaveFailureSink(into); }

private:
    TForm1& form_;
    bool simulated_ = false;
};

} // namespace

void TForm1::ServeCommandLineTool(bool simulated)
{
    auto commands = std::make_shared<MainWindowCommands>(*this);
    commands->SetSimulated(simulated);
    instance_->SetRemoteHandler([commands](const RemoteRequest& request) {
        return RunRemoteCommand(request, *commands);
    });
}

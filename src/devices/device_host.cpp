#include "devices/device_host.h"

namespace {

// Used until a program installs its own: no controller, no windows.
class NullHost : public DeviceHost {
public:
    HidController* Hid() override { return nullptr; }
    QString ConfigFolder() override { return QString(); }
};

NullHost g_nullHost;
DeviceHost* g_host = &g_nullHost;
FirmwareUpdateState g_update;

} // namespace

void SetDeviceHost(DeviceHost* host)
{
    g_host = host ? host : &g_nullHost;
}

DeviceHost* Host()
{
    return g_host;
}

FirmwareUpdateState& FirmwareUpdate()
{
    return g_update;
}

#include "devices/device_host.h"

namespace {

// More causes than this would not fit a message box; the rest are counted.
constexpr qsizetype MAX_CAUSES_SHOWN = 2;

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

QString SaveFailureMessage(const QString& heading, const QStringList& causes)
{
    QString text = heading;
    for (qsizetype i = 0; i < causes.size() && i < MAX_CAUSES_SHOWN; ++i)
        text += u'\n' + causes[i];
    if (causes.size() > MAX_CAUSES_SHOWN)
        text += QStringLiteral("\n(+%1)").arg(causes.size() - MAX_CAUSES_SHOWN);
    return text;
}

void DeviceHost::ReportSaveFailure(const QStringList& causes)
{
    ShowMessage(SaveFailureMessage(QStringLiteral("Data write failed!"), causes));
}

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

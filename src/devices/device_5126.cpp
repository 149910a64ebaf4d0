#include "device_5126.h"

#include "device_host.h"
#include "firmware_name.h"
#include "hid_access.h"
#include "ini_file.h"

#include <QFile>

TClassDevice5126::TClassDevice5126() : TClassDevice(0x062A, 0x8557)
{
    const QString ini = Host()->ConfigFolder() + SettingsFileName();
    ActiveProfile = ReadIniInt(ini, "Setting", "ActiveProfile", 0, false);
    if (ActiveProfile < 0 || ActiveProfile > 4)
        ActiveProfile = 0;
    CurrentPage = ReadIniInt(ini, "Setting", "ActivePage", 2, false);
    if (CurrentPage < 0 || CurrentPage >= PAGE_COUNT)
        CurrentPage = 2;
    AppliedProfile = CurrentProfile = ActiveProfile;
    for (QString& p : ProfilePrograms)
        p.clear();
}

TClassDevice5126::~TClassDevice5126() = default;

bool TClassDevice5126::MatchHidDevice(THidDevice* dev)
{
    if (!HidIsPlugged(dev))
        return false;
    if (dev->Attributes().VendorID != VendorId || dev->Attributes().ProductID != ProductId)
        return false;
    if (dev->Caps().UsagePage != 0xFF19 || dev->Caps().Usage != 0xFF19)
        return false;
    if (dev->Caps().InputReportByteLength != 64 || dev->Caps().OutputReportByteLength != 64)
        return false;
    return HidHasInputReport(dev, 8) && HidHasOutputReport(dev, 8);
}

void TClassDevice5126::DeleteSettingsFiles()
{
    QFile::remove(Host()->ConfigFolder() + SettingsFileName());
}

bool TClassDevice5126::ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum)
{
    return ParseFirmwareNameWithFormat(name, "XF-5126-QB4410C-%*[^-]-%*[^.].%*[^-]-%04x-%04x.", outVersion,
                                       outChecksum);
}

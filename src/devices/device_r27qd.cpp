#include "devices/device_r27qd.h"

#include "devices/device_host.h"
#include "devices/firmware_name.h"
#include "devices/hid_access.h"
#include "platform/ini_file.h"

#include <QFile>

TClassDeviceR27QD::TClassDeviceR27QD() : TClassDevice(0x062A, 0x38CC)
{
    ActiveProfile = ReadIniInt(Host()->ConfigFolder() + SettingsFileName(), "Setting", "ActiveProfile", 0, false);
    if (ActiveProfile < 0 || ActiveProfile > 4)
        ActiveProfile = 0;
    AppliedProfile = CurrentProfile = ActiveProfile;
}

TClassDeviceR27QD::~TClassDeviceR27QD()
{
    FreePages();
}

bool TClassDeviceR27QD::MatchHidDevice(THidDevice* dev)
{
    return MatchesVendorInterface(dev, 9, 0, 6);
}

std::span<const PageTableEntry> TClassDeviceR27QD::GetPageTable()
{
    static const PageTableEntry table[] = {{87, 87}, {89, 89}};
    return table;
}

void TClassDeviceR27QD::DeleteSettingsFiles()
{
    QFile::remove(Host()->ConfigFolder() + SettingsFileName());
}

bool TClassDeviceR27QD::ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum)
{
    return ParseFirmwareNameWithFormat(name, "XF-DualKM-Dongle-QB772RP-6-%*[^-]-%*[^.].%*[^-]-%04x-%04x.",
                                       outVersion, outChecksum);
}

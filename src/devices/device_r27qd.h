// The R27QD keyboard/mouse dongle: its constants, how it is recognised, and
// its slots. Its feature-report protocol, profiles and pages live in files of
// their own.
#pragma once

#include "devices/t_class_device.h"

class TClassDeviceR27QD : public TClassDevice {
public:
    TClassDeviceR27QD();
    ~TClassDeviceR27QD() override;

    uint8_t GetCommandReportId() override { return 6; }
    // Its state is taken as read once the dongle is there; the dongle's
    // memory protocol is not part of this program yet.
    void OnAttached() override { DeviceReady = true; }
    bool MatchHidDevice(THidDevice* hidDevice) override;
    std::span<const PageTableEntry> GetPageTable() override;
    bool SupportsLightSync() override { return false; }
    QString GetFirmwareFileCaption() override { return QStringLiteral("R27QD F/W file"); }
    void DeleteSettingsFiles() override;
    QString GetDeviceImageFile() override { return QStringLiteral("R27QD/Device_Image.bmp"); }
    void GetDeviceName(QString& out) override { out = QStringLiteral("R27QD"); }
    int GetLightSyncKinds() override { return 2; }
    uint16_t GetMinFirmwareVersion() override { return 1; }
    uint16_t GetMaxFirmwareVersion() override { return 153; }
    QString GetProfileFileExt() override { return QStringLiteral(".R27QD"); }
    QString GetProfileFileCaption() override { return QStringLiteral("R27QD Profile"); }
    bool SupportsFirmwareUpdate() override { return false; }
    int GetFirmwareUpdateMethod() override { return 0; }
    QString GetFirmwareFileMask() override { return QStringLiteral("XF-DualKM-Dongle-QB772RP-6-??????-*.??-????-????"); }
    QString GetFirmwareFamilyId() override { return QString(); }
    bool ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum) override;

    static QString SettingsFileName() { return QStringLiteral("Config_R27QD.ini"); }
};

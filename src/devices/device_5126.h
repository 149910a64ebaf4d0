// The V618-PX keyboard: its constants, how it is recognised, and its slots.
// The command protocol, profiles and pages live in files of their own.
#pragma once

#include "t_class_device.h"

class TClassDevice5126 : public TClassDevice {
public:
    TClassDevice5126();
    ~TClassDevice5126() override;

    // Set while Deactivate reselects the profile, so the reselection does
    // not push the profile to the keyboard.
    bool ReloadingProfile = false;

    uint8_t GetLoaderReportId() override { return 6; }
    uint8_t GetFirmwareReportId() override { return 5; }
    uint8_t GetCommandReportId() override { return 8; }
    bool MatchHidDevice(THidDevice* hidDevice) override;
    bool SupportsMouseFunctions() override { return false; }
    QString GetFirmwareFileCaption() override { return QStringLiteral("V618 F/W file"); }
    void DeleteSettingsFiles() override;
    QString GetDeviceImageFile() override { return QStringLiteral("V618/Device_Image.bmp"); }
    void GetDeviceName(QString& out) override { out = QStringLiteral("V618"); }
    int GetLightSyncKinds() override { return 1; }
    uint16_t GetMinFirmwareVersion() override { return 7; }
    uint16_t GetMaxFirmwareVersion() override { return 153; }
    QString GetProfileFileExt() override { return QStringLiteral(".V618"); }
    QString GetProfileFileCaption() override { return QStringLiteral("V618 Profile"); }
    bool SupportsFirmwareUpdate() override { return true; }
    int GetFirmwareUpdateMethod() override { return 3; }
    QString GetFirmwareFileMask() override { return QStringLiteral("XF-5126-QB4410C-??????-*.??-????-????"); }
    QString GetFirmwareFamilyId() override { return QStringLiteral("XF-5126-QB4410C"); }
    bool ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum) override;

    static constexpr int PAGE_COUNT = 3;
    static QString SettingsFileName() { return QStringLiteral("config_V618.ini"); }
};

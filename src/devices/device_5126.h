// The V618-PX keyboard. This header holds the whole model; its work is split
// by concern: device_5126.cpp (constants and slots), keyboard_protocol.cpp
// (the command sequences) and keyboard_profiles.cpp (profiles, files, key
// repeat). Its pages are the GUI's (src/pages/keyboard).
#pragma once

#include "devices/keyboard_block.h"
#include "platform/qel_bitmap.h"
#include "devices/keyboard_profile.h"
#include "devices/save_failures.h"
#include "devices/t_class_device.h"

#include <QTimer>

#include <array>

class TClassDevice5126 : public TClassDevice {
public:
    // The USB ids the keyboard enumerates with.
    static constexpr uint16_t USB_VENDOR = 0x062A;
    static constexpr uint16_t USB_PRODUCT = 0x8557;

    TClassDevice5126();
    ~TClassDevice5126() override;

    // Set while Deactivate reselects the profile, so the reselection does
    // not push the profile to the keyboard.
    bool ReloadingProfile = false;

    // Slots.
    void OnDetached() override;
    void OnAttached() override;
    bool HandleInputReport(uint8_t reportId, const uint8_t* data, int size) override;
    void InitFirmwareInfo() override;
    uint8_t GetLoaderReportId() override { return 6; }
    uint8_t GetFirmwareReportId() override { return 5; }
    uint8_t GetCommandReportId() override { return 8; }
    bool MatchHidDevice(THidDevice* hidDevice) override;
    void OnProfileSelected(int i) override;
    int MapPageIndex(int i) override;
    void Activate(bool showing) override;
    void Deactivate(bool exiting) override;
    void Apply(bool commit) override;
    void ResetToDefaults() override;
    bool AcceptsFileName(const QString& path) override;
    bool TransferProfileFile(bool load, int profile, const QString& path) override;
    QString* GetLaunchEntry(int slot, int* outSlot, int profile) override;
    QString* GetTextEntry(int slot, int* outSlot, int profile) override;
    QString* GetProfileRecord(int profile, QString** outProgramPath) override;
    bool BuildPages(const QString& skinFolder, int left, int top) override;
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
    bool SaveProfileFiles(int profile) override;

    static constexpr int PAGE_COUNT = 3;
    static QString SettingsFileName() { return QStringLiteral("config_V618.ini"); }

    // Command protocol.
    bool ReadBlockByCommands(int offset, int count);
    bool WriteBlockByCommands(int offset, int count, const uint8_t* data);
    bool ReadKeyboard();
    bool AdoptKeyboardBlock();
    // False when the keyboard did not confirm the write or a file could not
    // be stored; the user is told (see SaveFailures).
    bool SaveToKeyboard(bool makeActive, bool force);
    void LivePush(bool end, bool exiting);
    void FactoryReset();
    void KeyboardChanged();
    bool ReadLedLayout();

    // Profiles and their files.
    void LoadProfiles(int index);
    // False when a file could not be written; its cause (path and reason) is
    // added to *causes when given.
    bool SaveProfiles(int index, QStringList* causes = nullptr);
    void ResetProfiles(int index);
    bool WriteProfileFile(int index, const QString& path, QString* error = nullptr);
    bool ReadProfileFile(int index, const QString& path);
    QString GetProfileFilePath(int index);
    void SyncProfilePrograms();
    void RecomputeChecksums();
    bool SaveActiveProfileSetting(int index, QString* error = nullptr);
    void ApplyRepeatSettings(int index);
    void SetWindowsRepeatDelay(int value, bool persist, bool force);
    void SetWindowsRepeatRate(int value, bool persist, bool force);

    // What the pages show: every page refreshed from the current profile
    // (kind -1) or one page (its index), and the LED picture from the
    // keyboard's colours. Both do nothing without pages.
    void RefreshPages(int kind);
    void RefreshLedPicture();
    // Reads the LED colours (feature report 19) into LedColors; false when
    // the layout is unknown or the report failed.
    bool ReadLedColors();

    ProfileRecord& CurrentRecord() { return Profiles[static_cast<size_t>(CurrentProfile)]; }
    SettingsBlock& CurrentBlock() { return CurrentRecord().Block; }

    // Protocol and profile state.
    std::array<ProfileRecord, PROFILE_COUNT> Profiles;
    SettingsBlock DeviceBlock{};
    int WriteDepth = 0;
    bool ChangedDuringWrite = false;
    bool LiveActive = false;
    bool LivePending = false;
    std::array<uint8_t, 7> LedLayout{};
    std::array<uint8_t, LED_COLORS_SIZE> LedColors{};
    bool LedLayoutValid = false;
    int RepeatDelayInEffect = -1;
    int RepeatRateInEffect = -1;
    QTimer LiveRetryTimer;
    QTimer DeviceChangedTimer;

private:
    SaveFailures saveFailures_;
    void HandleStatusReply(const uint8_t* data);
    void HandleReadReply(const uint8_t* data);
    // A profile index as the operations take it: -1 for the current profile.
    int ResolveProfile(int index) const { return index < 0 ? CurrentProfile : index; }
    void WaitWhileCommandBusy();
};

// The R27QD keyboard/mouse dongle. This header holds the whole model; its
// work is split by concern: device_r27qd.cpp (constants and slots),
// dongle_protocol.cpp (feature-report commands, attach and writing the
// button memory), dongle_profiles.cpp (the five profile files and the
// active-profile setting) and dongle_mouse.cpp (the pointer settings a
// profile carries into the desktop). Its pages are the GUI's (src/pages/dongle).
#pragma once

#include "devices/dongle_profile.h"
#include "devices/save_failures.h"
#include "devices/t_class_device.h"

#include <array>

// Feature reports of the dongle.
enum DongleReport : uint8_t {
    DONGLE_WRITE_ENABLE = 16,
    DONGLE_SET_MODE = 17,
    DONGLE_WRITE_MEMORY = 18,
    DONGLE_READ_MEMORY = 19,
    DONGLE_STATUS = 32,
    DONGLE_COMMAND_STATE = 33,
    DONGLE_READ_DATA = 34,
};
// Codes of input report 6.
constexpr uint8_t DONGLE_EVT_STATUS = 1;
constexpr uint8_t DONGLE_EVT_KEY = 2;
// Status record, byte 1.
constexpr uint8_t DONGLE_STATUS_HAS_MODE = 0x01;
constexpr uint8_t DONGLE_STATUS_HARDWARE_OK = 0x80;

constexpr int DONGLE_PIECE_BYTES = 128;
constexpr int DONGLE_COMMAND_TRIES = 100;

class TClassDeviceR27QD : public TClassDevice {
public:
    // The USB ids the dongle enumerates with.
    static constexpr uint16_t USB_VENDOR = 0x062A;
    static constexpr uint16_t USB_PRODUCT = 0x38CC;

    TClassDeviceR27QD();
    ~TClassDeviceR27QD() override;

    // Slots.
    void OnDetached() override;
    void OnAttached() override;
    bool HandleInputReport(uint8_t reportId, const uint8_t* data, int size) override;
    uint8_t GetCommandReportId() override { return 6; }
    bool MatchHidDevice(THidDevice* hidDevice) override;
    void OnProfileSelected(int i) override;
    void Activate(bool showing) override;
    void Deactivate(bool exiting) override;
    void Apply(bool commit) override;
    void ResetToDefaults() override;
    bool AcceptsFileName(const QString& path) override;
    bool TransferProfileFile(bool load, int profile, const QString& path) override;
    KeyAssignmentRecord* GetKeyAssignment(int key, int profile) override;
    QString* GetLaunchEntry(int slot, int* outSlot, int profile) override;
    QString* GetTextEntry(int slot, int* outSlot, int profile) override;
    QString* GetProfileRecord(int profile, QString** outProgramPath) override;
    std::span<const PageTableEntry> GetPageTable() override;
    bool BuildPages(const QString& skinFolder, int left, int top) override;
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
    bool SaveProfileFiles(int profile) override;

    static QString SettingsFileName() { return QStringLiteral("Config_R27QD.ini"); }

    // --- Feature-report commands ----------------------------------------------
    // A set report, then polls of the command state until the dongle says it
    // is done (tries polls; 0 counts as 1). A command started while another
    // one waits fails at once: the one waiting can only go on after it.
    bool DongleCommand(uint8_t reportId, const uint8_t* data, int length, int tries);
    bool SetDongleWriteEnable(bool on);
    bool SetDongleMode(uint8_t mode);
    // In pieces of at most 128 bytes. A failed read leaves the pieces read
    // before it in buffer.
    bool ReadDongleMemory(uint16_t address, int length, uint8_t* buffer);
    bool WriteDongleMemory(uint16_t address, int length, const uint8_t* data);
    // Takes a status record (from an input report) or, without one, reads it.
    bool ReadDongleStatus(const uint8_t* record);

    // --- Attach and apply -------------------------------------------------------
    // The active profile from its file, the dongle's status and its memory.
    bool ReadDongle();
    // Hands sound dongle memory to the active profile's buttons; false when
    // the memory was damaged or a block needed normalising, so the profile
    // must be written back.
    bool AdoptDongleBlocks();
    // Saves every profile and sends the active one (after select: the shown
    // one, which then becomes active): its mode, then the blocks that differ
    // from what the dongle holds (all of them with forceAll or when that is
    // not known). True when the dongle took everything it was sent.
    bool WriteDongleProfile(bool select, bool forceAll);
    // Every profile's blocks from its buttons' action blocks.
    void BuildButtonBlocks();
    // The profile's cursor speed, acceleration and double-click time into the
    // desktop (to stay), for an open dongle with accepted firmware.
    void ApplyMouseSettings(int profile);
    // Some button other than this one still gives "Left Click": a mouse
    // must keep one.
    bool HasOtherLeftClick(int button) const;

    // --- Profiles and their files ------------------------------------------------
    // index -1: all five; out of range: nothing.
    void LoadDongleProfiles(int index);
    // False, with the causes added to *causes when given, when a file could
    // not be written.
    bool SaveDongleProfiles(int index, QStringList* causes = nullptr);
    void DefaultDongleProfiles(int index);
    QString GetDongleProfilePath(int index);
    // False when the file could not be written.
    bool ExportDongleProfile(int profile, const QString& path);
    // The file replaces the profile only when it is a whole, sound profile.
    bool ImportDongleProfile(int profile, const QString& path);
    bool SaveDongleActiveProfile(int index, QString* error = nullptr);

    DongleProfile& Profile(int index) { return Profiles[static_cast<size_t>(index)]; }
    DongleProfile& CurrentRecord() { return Profile(CurrentProfile); }
    const DongleProfile& CurrentRecord() const { return Profiles[static_cast<size_t>(CurrentProfile)]; }

    std::array<DongleProfile, PROFILE_COUNT> Profiles;
    // What the dongle's button memory holds, block by block as the dongle
    // confirmed it; not known before it was read, or after a read or write
    // failed, and then the next write sends every block.
    DongleBlocks DongleMemory{};
    bool DongleMemoryKnown = false;
    // The dongle's mode byte as last read or sent.
    uint8_t DongleMode = 0;
    bool DongleModeKnown = false;
    std::array<uint8_t, 8> DongleStatus{};
    bool DongleBusy = false;

private:
    // A profile index as the operations take it: -1 for the current profile;
    // -1 back for anything outside 0..4.
    int ResolveProfile(int index) const;
    // The set report and the polls, with DongleBusy already held.
    bool RunCommand(uint8_t reportId, const uint8_t* data, int length, int tries);
    void RefreshDonglePages();
    void RefreshModeElements();
    // The profiles' linked programs, where program-start switching looks for them.
    void SyncProfilePrograms();

private:
    SaveFailures saveFailures_;
};

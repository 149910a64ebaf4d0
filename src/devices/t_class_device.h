// The abstract device model. One object per supported product lives from
// start-up to shutdown; the rest of the program reaches a device only
// through these members, so it never names a model.
#pragma once

#include "devices/device_page_view.h"
#include "platform/hid/hid_device.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

struct KeyAssignmentRecord;
struct LightSyncRecord;

// A page of a device: the language text ids of its tab and of its caption.
struct PageTableEntry {
    int TabTextId;
    int CaptionTextId;
};

constexpr int DEVICE_PAGE_COUNT = 4;
constexpr int PROFILE_COUNT = 5;
constexpr int PROGRAM_PATH_CHARS = 520; // plus a terminator in the files

class TClassDevice {
public:
    TClassDevice(int vendorId, int productId);
    TClassDevice(const TClassDevice&) = delete;
    TClassDevice& operator=(const TClassDevice&) = delete;

    // Fields, in the order the model defines them.
    bool CommandBusy = false;
    bool FirmwareAccepted = true;
    bool HardwareError = false;
    uint32_t LastReplyCommand = 0;
    int32_t FirmwareVersion = -1;
    QString ProductName;
    uint32_t LastIoTick = 0;
    // The same moment at the monotonic clock's own resolution: on whole
    // milliseconds the 2 ms gap between reports would often last nearly 3.
    std::chrono::steady_clock::time_point LastIoTime = std::chrono::steady_clock::now();
    bool IsVirtualFlag = false;
    int32_t AttachSerial = 0;
    int32_t IoSerial = 0;
    int32_t VendorId;
    int32_t ProductId;
    THidDevice* HidDevice = nullptr; // checked out from the controller, never owned
    bool Probed = false;
    bool DeviceReady = false;
    int32_t ActiveProfile = 0;
    int32_t AppliedProfile = 0;
    int32_t CurrentProfile = 0;
    std::array<QString, PROFILE_COUNT> ProfilePrograms;
    int32_t CurrentPage = 0;
    int32_t RequestedPage = -1;
    QString FirmwareFileName;
    QStringList FirmwareLines;
    int32_t FirmwareFileVersion = -1;
    bool UpdateAvailable = false;
    bool UpdateDeselected = true;
    const uint8_t* FirmwareImage = nullptr;
    uint32_t FirmwareImageSize = 0;
    bool ForceDownload = false;

    // Non-virtual members.
    bool WaitIoGap();
    void MarkIo();
    bool IsVirtual() const;
    void SetVirtual(bool on);
    bool SendCommand(uint8_t cmd, uint16_t param, const uint8_t* data, int len);
    bool GetFeatureReport(uint8_t reportId, uint8_t* out, uint16_t len);
    bool SetFeatureReport(uint8_t reportId, const uint8_t* data, uint16_t len);
    bool SendTick();
    int Poll();
    bool DispatchInput(const THidDevice* hidDevice, uint8_t reportId, int size, const uint8_t* data);
    void SelectProfile(int i);
    void ShowPage(int i);
    void FreePages();
    void ResetPagesMouse();
    bool IsOpen() const;
    bool IsAvailable(bool requireReady) const;
    int GetPageId(int i);
    int GetPageCaptionId(int i);

    // Shows or hides all of the device's pages (only the active device's
    // are shown).
    void SetPagesVisible(bool visible);
    // The device's pages, given by the GUI; null without one.
    DevicePageView* Pages() const { return pages_.get(); }
    void SetPageView(std::unique_ptr<DevicePageView> pages);

    // Virtual operations, in slot order.
    virtual void OnDetached() {}                                                        // 0
    virtual void OnAttached() {}                                                        // 1
    virtual bool HandleInputReport(uint8_t reportId, const uint8_t* data, int size);    // 2
    virtual void InitFirmwareInfo();                                                    // 3
    virtual uint8_t GetLoaderReportId() { return 0; }                                   // 4
    virtual uint8_t GetFirmwareReportId() { return 0; }                                 // 5
    virtual uint8_t GetTickReportId() { return 0; }                                     // 6
    virtual uint8_t GetCommandReportId() = 0;                                           // 7
    virtual ~TClassDevice();                                                            // 8
    virtual bool MatchHidDevice(THidDevice* hidDevice);                                  // 9
    virtual int MapProfileIndex(int i) { return i; }                                    // 10
    virtual void OnProfileSelected(int i) { (void)i; }                                  // 11
    virtual int MapPageIndex(int i) { return i; }                                       // 12
    virtual void OnPageShown(int i);                                                    // 13
    virtual void Activate(bool showing);                                                // 14
    virtual void Deactivate(bool exiting) { (void)exiting; }                            // 15
    virtual void Apply(bool commit);                                                    // 16
    virtual void ResetToDefaults() {}                                                   // 17
    virtual bool AcceptsFileName(const QString& path) { (void)path; return true; }      // 18
    virtual bool TransferProfileFile(bool load, int profile, const QString& path);      // 19
    virtual KeyAssignmentRecord* GetKeyAssignment(int key, int profile);                // 20
    virtual QString* GetLaunchEntry(int slot, int* outSlot, int profile);               // 21
    virtual QString* GetTextEntry(int slot, int* outSlot, int profile);                 // 22
    virtual QString* GetProfileRecord(int profile, QString** outProgramPath);           // 23
    virtual std::span<const PageTableEntry> GetPageTable();                             // 24
    // The profile when its linked program is the executable at path, else -1.
    virtual int FindProfileForProgram(int profile, const QString& path);                // 25
    virtual bool BuildPages(const QString& skinFolder, int left, int top);              // 26
    virtual void SetPageFont(const QString& fontName, int charset);                     // 27
    virtual void RefreshTexts();                                                        // 28
    virtual void RestartPollTimer();                                                    // 29
    // A null record switches light sync off on the device. The base ignores
    // the call; a model that shows light sync overrides it and GetTickReportId.
    virtual void ApplyLightSync(const LightSyncRecord* record, int a, uint8_t b);       // 30
    virtual void Reserved31() {}                                                        // 31
    virtual bool SupportsLightSync() { return true; }                                   // 32
    virtual bool SupportsMouseFunctions() { return true; }                              // 33
    virtual bool SupportsDpiFunctions() { return true; }                                // 34
    virtual bool SupportsReportRateFunctions() { return true; }                         // 35
    virtual bool SupportsShiftFunction() { return false; }                              // 36
    virtual QString GetFirmwareFileCaption() { return QStringLiteral("Hex file"); }    // 37
    virtual void DeleteSettingsFiles() = 0;                                             // 38
    virtual QString GetDeviceImageFile() = 0;                                           // 39
    virtual void GetDeviceName(QString& out) = 0;                                       // 40
    virtual int GetLightSyncKinds() = 0;                                                // 41
    virtual uint16_t GetMinFirmwareVersion() = 0;                                       // 42
    virtual uint16_t GetMaxFirmwareVersion() = 0;                                       // 43
    virtual QString GetProfileFileExt() = 0;                                            // 44
    virtual QString GetProfileFileCaption() = 0;                                        // 45
    virtual bool SupportsFirmwareUpdate() = 0;                                          // 46
    virtual int GetFirmwareUpdateMethod() = 0;                                          // 47
    virtual QString GetFirmwareFileMask() = 0;                                          // 48
    virtual QString GetFirmwareFamilyId() = 0;                                          // 49
    virtual bool ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum) = 0; // 50
    // Writes profile (0..4, -1: all five) to the device's own profile
    // files, after the profile editor or an import changed it. False when a
    // file could not be written. The base keeps no files.
    virtual bool SaveProfileFiles(int profile) { (void)profile; return true; }

protected:
    // Plugged in, our vendor and product ids, the vendor collection 0xFF19,
    // these report lengths, and the input report id.
    bool MatchesVendorInterface(THidDevice* dev, uint16_t inputLength, uint16_t outputLength,
                                uint8_t inputReportId) const;
    // The device is the one a firmware transfer talks to right now: the
    // ordinary report functions leave it alone.
    bool TransferBlocksReports() const;
    // Clears the connection state after the HID device went away.
    void ForgetHidDevice();

private:
    std::unique_ptr<DevicePageView> pages_;
};

/*
 * Base behaviour shared by every device model: I/O timing, the virtual, open and available checks,
 * profile selection through the model's mapping hooks, page table lookups and vendor interface
 * matching. Most virtual slots get a do-nothing or "not handled" default here that a model
 * overrides. Availability and report blocking both consult the program-wide firmware update state,
 * so a device under update is treated differently from the others.
 */
#include "devices/t_class_device.h"

#include "devices/device_host.h"
#include "devices/hid_access.h"
#include "platform/hid/hid_controller.h"
#include "platform/program_link.h"
#include "platform/qel_tick.h"

// LastIoTick starts at construction, so the first I/O gap is measured from creation.
TClassDevice::TClassDevice(int vendorId, int productId)
    : LastIoTick(QelGetTickCount()), VendorId(vendorId), ProductId(productId)
{
}

TClassDevice::~TClassDevice()
{
    // The HID device is only checked out, so it goes back to the controller while one still
    // exists; pages are freed afterwards.
    if (HidDevice && Host()->Hid())
        Host()->Hid()->CheckIn(HidDevice);
    FreePages();
}

void TClassDevice::MarkIo()
{
    // Both clocks are set together so the tick and the steady time mark the same I/O.
    LastIoTick = QelGetTickCount();
    LastIoTime = std::chrono::steady_clock::now();
}

bool TClassDevice::IsVirtual() const
{
    // A negative vendor or product id makes the device virtual whatever the flag says.
    return IsVirtualFlag || VendorId < 0 || ProductId < 0;
}

void TClassDevice::SetVirtual(bool on)
{
    IsVirtualFlag = on;
    // The reset goes through the virtual hook, so a model's override runs as well.
    InitFirmwareInfo();
}

bool TClassDevice::IsOpen() const
{
    return HidIsOpen(HidDevice);
}

bool TClassDevice::TransferBlocksReports() const
{
    const FirmwareUpdateState& u = FirmwareUpdate();
    // Only an active transfer aimed at this very device blocks reports; one to another device does
    // not.
    return u.TransferActive && u.UpdateDevice == this;
}

bool TClassDevice::IsAvailable(bool requireReady) const
{
    const FirmwareUpdateState& u = FirmwareUpdate();
    const bool updating = u.FirmwareUpdating;
    // While any firmware update runs, a device that is virtual, open or itself being updated
    // counts as available without being ready. Otherwise requireReady leaves the answer to
    // DeviceReady: open, no update and DeviceReady false gives false.
    if ((updating && u.UpdateDevice == this) || IsVirtual() || IsOpen())
        return (updating || !requireReady) ? true : DeviceReady;
    return false;
}

bool TClassDevice::SendTick()
{
    const uint8_t id = GetTickReportId();
    // A report id of 0 means the model has no tick report, so nothing is sent.
    if (id == 0)
        return false;
    const uint32_t tick = QelGetTickCount();
    // The tick goes low byte first: 0x01020304 is sent as 04 03 02 01.
    const uint8_t data[4] = {static_cast<uint8_t>(tick), static_cast<uint8_t>(tick >> 8),
                             static_cast<uint8_t>(tick >> 16), static_cast<uint8_t>(tick >> 24)};
    return SetFeatureReport(id, data, 4);
}

void TClassDevice::SelectProfile(int i)
{
    // The model's mapping runs before the range check, so its result must land on one of the five
    // profiles; anything else leaves CurrentProfile untouched.
    i = MapProfileIndex(i);
    if (i < 0 || i > 4)
        return;
    CurrentProfile = i;
    OnProfileSelected(i);
}

int TClassDevice::GetPageId(int i)
{
    const auto table = GetPageTable();
    // The table comes from the model's override; an index past its end gives -1, e.g. index 3
    // against the base's three entries.
    if (i < 0 || i >= static_cast<int>(table.size()))
        return -1;
    return table[static_cast<size_t>(i)].TabTextId;
}

int TClassDevice::GetPageCaptionId(int i)
{
    const auto table = GetPageTable();
    if (i < 0 || i >= static_cast<int>(table.size()))
        return -1;
    return table[static_cast<size_t>(i)].CaptionTextId;
}

bool TClassDevice::HandleInputReport(uint8_t, const uint8_t*, int)
{
    return false;
}

void TClassDevice::InitFirmwareInfo()
{
    FirmwareFileVersion = -1;
    FirmwareFileName.clear();
    FirmwareImage = nullptr;
    FirmwareImageSize = 0;
}

bool TClassDevice::MatchHidDevice(THidDevice*)
{
    return false;
}

bool TClassDevice::MatchesVendorInterface(THidDevice* dev, uint16_t inputLength, uint16_t outputLength,
                                          uint8_t inputReportId) const
{
    if (!HidIsPlugged(dev))
        return false;
    if (dev->Attributes().VendorID != VendorId || dev->Attributes().ProductID != ProductId)
        return false;
    if (dev->Caps().UsagePage != 0xFF19 || dev->Caps().Usage != 0xFF19)
        return false;
    if (dev->Caps().InputReportByteLength != inputLength || dev->Caps().OutputReportByteLength != outputLength)
        return false;
    return HidHasInputReport(dev, inputReportId);
}

void TClassDevice::Activate(bool)
{
    // The active profile is re-selected only when the device can be reached.
    if (IsVirtual() || IsOpen())
        SelectProfile(ActiveProfile);
}

void TClassDevice::Apply(bool commit)
{
    // Apply(false) leaves AppliedProfile as it was.
    if (commit)
        AppliedProfile = CurrentProfile;
}

bool TClassDevice::TransferProfileFile(bool, int, const QString&)
{
    return false;
}

KeyAssignmentRecord* TClassDevice::GetKeyAssignment(int, int)
{
    return nullptr;
}

QString* TClassDevice::GetLaunchEntry(int, int*, int)
{
    return nullptr;
}

QString* TClassDevice::GetTextEntry(int, int*, int)
{
    return nullptr;
}

QString* TClassDevice::GetProfileRecord(int, QString** outProgramPath)
{
    // The out-parameter is cleared so a caller never reads a stale pointer.
    if (outProgramPath)
        *outProgramPath = nullptr;
    return nullptr;
}

std::span<const PageTableEntry> TClassDevice::GetPageTable()
{
    static const PageTableEntry table[] = {{87, 87}, {88, 88}, {89, 89}};
    return table;
}

int TClassDevice::FindProfileForProgram(int profile, const QString& path)
{
    // A profile outside 0..4 never matches.
    if (profile < 0 || profile >= PROFILE_COUNT)
        return -1;
    // The caller switches to what this returns: the profile that holds the link.
    return ProgramLinkMatches(ProfilePrograms[static_cast<size_t>(profile)], path, PROGRAM_PATH_CHARS) ? profile : -1;
}

bool TClassDevice::BuildPages(const QString&, int, int)
{
    // Old pages are dropped and the first page becomes current; the base builds none but still
    // reports success.
    FreePages();
    CurrentPage = 0;
    return true;
}

void TClassDevice::ApplyLightSync(const LightSyncRecord*, int, uint8_t) {}

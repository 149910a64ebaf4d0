/*
 * Implements the R27QD dongle's device slots: construction from the saved active-profile setting,
 * profile lookup for the pages, and the activate, apply and reset paths. Most slots go through
 * LoadDongleProfiles, SelectProfile and WriteDongleProfile, keeping memory, the profile files and
 * the dongle in step. Activate and Deactivate reload all five files and reselect the active
 * profile. Apply and ResetToDefaults write to the dongle. An import changes only memory until the
 * next Apply. Every accessor resolves -1 to the current profile and returns null for a profile
 * outside 0..4 or a slot outside 0..15.
 */
#include "devices/device_r27qd.h"

#include "devices/device_host.h"
#include "devices/firmware_name.h"
#include "devices/hid_access.h"
#include "platform/ini_file.h"

TClassDeviceR27QD::TClassDeviceR27QD() : TClassDevice(USB_VENDOR, USB_PRODUCT)
{
    ActiveProfile = ReadIniInt(Host()->ConfigFolder() + SettingsFileName(), "Setting", "ActiveProfile", 0, false);
    // The ini value can hold anything, so an out-of-range one falls back to profile 0 and
    // Profile(ActiveProfile) stays within the array.
    if (ActiveProfile < 0 || ActiveProfile > 4)
        ActiveProfile = 0;
    // Until Activate or BuildPages loads the files, Profiles hold only the defaults set below.
    AppliedProfile = CurrentProfile = ActiveProfile;
    for (int j = 0; j < PROFILE_COUNT; ++j)
        Profiles[static_cast<size_t>(j)] = DefaultDongleProfile(j);
}

TClassDeviceR27QD::~TClassDeviceR27QD()
{
    // The pages refer to this object: they go before it does.
    SetPageView(nullptr);
}

int TClassDeviceR27QD::ResolveProfile(int index) const
{
    if (index == -1)
        index = CurrentProfile;
    return index >= 0 && index < PROFILE_COUNT ? index : -1;
}

bool TClassDeviceR27QD::MatchHidDevice(THidDevice* dev)
{
    return MatchesVendorInterface(dev, 9, 0, 6);
}

bool TClassDeviceR27QD::ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum)
{
    return ParseFirmwareNameWithFormat(name, "XF-DualKM-Dongle-QB772RP-6-%*[^-]-%*[^.].%*[^-]-%04x-%04x.",
                                       outVersion, outChecksum);
}

std::span<const PageTableEntry> TClassDeviceR27QD::GetPageTable()
{
    static const PageTableEntry table[] = {{87, 87}, {89, 89}};
    // Static storage keeps the returned span valid after the call returns.
    return table;
}

void TClassDeviceR27QD::OnDetached()
{
    // Clears the status bytes so nothing read from the detached dongle carries over to the next
    // attach.
    DongleStatus.fill(0);
}

void TClassDeviceR27QD::OnProfileSelected(int)
{
    RefreshDonglePages();
}

void TClassDeviceR27QD::Activate(bool)
{
    // A virtual (demo) device carries on without an open handle; a real one that is not open has
    // nothing to load against.
    if (!IsVirtual() && !IsOpen())
        return;
    LoadDongleProfiles(-1);
    SelectProfile(ActiveProfile);
}

void TClassDeviceR27QD::Deactivate(bool exiting)
{
    if (exiting)
        return;
    // Unapplied edits are dropped.
    LoadDongleProfiles(-1);
    SelectProfile(ActiveProfile);
}

void TClassDeviceR27QD::Apply(bool commit)
{
    TClassDevice::Apply(commit);
    // The base Apply runs first. Then, per the header, select makes the shown profile active,
    // every profile is saved, and only blocks that differ from DongleMemory are sent.
    WriteDongleProfile(true, false);
}

void TClassDeviceR27QD::ResetToDefaults()
{
    // Only the current profile is reset. forceAll then resends all sixteen blocks, whatever
    // DongleMemory records.
    DefaultDongleProfiles(CurrentProfile);
    RefreshDonglePages();
    WriteDongleProfile(true, true);
}

bool TClassDeviceR27QD::TransferProfileFile(bool load, int profile, const QString& path)
{
    // Export only reads memory, so no pages need refreshing.
    if (!load)
        return ExportDongleProfile(profile, path);
    if (!ImportDongleProfile(profile, path))
        return false;
    RefreshDonglePages();
    return true;
}

KeyAssignmentRecord* TClassDeviceR27QD::GetKeyAssignment(int key, int profile)
{
    profile = ResolveProfile(profile);
    // A key outside 0..15 or a profile that ResolveProfile rejects gives null, so callers must
    // check the result.
    if (key < 0 || key >= DONGLE_BUTTON_COUNT || profile < 0)
        return nullptr;
    // The pointer aims into the Profiles array inside this object, so an edit made through it
    // changes the in-memory profile directly.
    return &Profile(profile).Buttons[static_cast<size_t>(key)];
}

QString* TClassDeviceR27QD::GetLaunchEntry(int slot, int* outSlot, int profile)
{
    profile = ResolveProfile(profile);
    if (slot < 0 || slot >= DONGLE_BUTTON_COUNT || profile < 0)
        return nullptr;
    // Slots map one to one here, so outSlot receives the slot unchanged.
    if (outSlot)
        *outSlot = slot;
    return &Profile(profile).LaunchEntries[static_cast<size_t>(slot)];
}

QString* TClassDeviceR27QD::GetTextEntry(int slot, int* outSlot, int profile)
{
    profile = ResolveProfile(profile);
    if (slot < 0 || slot >= DONGLE_BUTTON_COUNT || profile < 0)
        return nullptr;
    if (outSlot)
        *outSlot = slot;
    return &Profile(profile).TextEntries[static_cast<size_t>(slot)];
}

QString* TClassDeviceR27QD::GetProfileRecord(int profile, QString** outProgramPath)
{
    profile = ResolveProfile(profile);
    if (profile < 0) {
        // On failure the out pointer is nulled too, so a caller never keeps a stale value from an
        // earlier call.
        if (outProgramPath)
            *outProgramPath = nullptr;
        return nullptr;
    }
    DongleProfile& p = Profile(profile);
    if (outProgramPath)
        *outProgramPath = &p.ProgramPath;
    return &p.Name;
}

bool TClassDeviceR27QD::BuildPages(const QString& skinFolder, int left, int top)
{
    // Files are reloaded before the build, so the pages start from the saved state. With no view,
    // the build is skipped and the call still succeeds.
    LoadDongleProfiles(-1);
    FreePages();
    if (Pages() && !Pages()->Build(skinFolder, left, top))
        return false;
    // The assignment page is the one shown first.
    CurrentPage = 1;
    return true;
}

void TClassDeviceR27QD::RefreshDonglePages()
{
    if (Pages())
        Pages()->Refresh(-1);
}

void TClassDeviceR27QD::RefreshModeElements()
{
    // Page 0 shows the mode: the DPI level and the report-rate position.
    if (Pages())
        Pages()->Refresh(0);
}

bool TClassDeviceR27QD::HasOtherLeftClick(int button) const
{
    constexpr uint8_t LEFT_CLICK_ID = 13;
    const DongleProfile& p = CurrentRecord();
    // Scans only the current profile. Example: when button 0 is the only left click,
    // HasOtherLeftClick(0) is false, so button 0 must keep it.
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
        if (j != button && p.Buttons[static_cast<size_t>(j)].Action.FunctionId == LEFT_CLICK_ID)
            return true;
    return false;
}

bool TClassDeviceR27QD::SaveProfileFiles(int profile)
{
    SaveFailures::Scope report(saveFailures_);
    QStringList causes;
    // All causes are noted while the Scope is alive. The result is false if any profile file
    // failed to write.
    const bool ok = SaveDongleProfiles(profile, &causes);
    for (const QString& cause : causes)
        saveFailures_.Note(cause);
    return ok;
}

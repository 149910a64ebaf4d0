/*
 * Implements the keyboard class's slot overrides. The constructor restores the saved active
 * profile and page and fills every profile with defaults. Attaching resets LED and live-push
 * state, then brings the program's profile and the keyboard's settings into agreement. Activation
 * and deactivation start and stop page polling and push the profile. The entry getters return
 * pointers into the Profiles array. Page operations go through Pages() and do nothing when no page
 * view is set.
 */
#include "devices/device_5126.h"

#include "devices/builtin_firmware.h"
#include "devices/device_host.h"
#include "devices/firmware_name.h"
#include "devices/hid_access.h"
#include "platform/ini_file.h"

#include <QFile>

TClassDevice5126::TClassDevice5126() : TClassDevice(USB_VENDOR, USB_PRODUCT)
{
    const QString ini = Host()->ConfigFolder() + SettingsFileName();
    // Saved values outside the ranges checked below fall back to profile 0 and page 2.
    ActiveProfile = ReadIniInt(ini, "Setting", "ActiveProfile", 0, false);
    if (ActiveProfile < 0 || ActiveProfile > 4)
        ActiveProfile = 0;
    CurrentPage = ReadIniInt(ini, "Setting", "ActivePage", 2, false);
    if (CurrentPage < 0 || CurrentPage >= PAGE_COUNT)
        CurrentPage = 2;
    // The current, applied and active profile all start at the saved one.
    AppliedProfile = CurrentProfile = ActiveProfile;
    for (QString& p : ProfilePrograms)
        p.clear();
    // Every profile holds its defaults before any file is loaded, and DeviceBlock starts as a copy
    // of the active profile's block.
    for (int j = 0; j < PROFILE_COUNT; ++j)
        Profiles[static_cast<size_t>(j)] = DefaultProfileRecord(j);
    DeviceBlock = Profiles[static_cast<size_t>(ActiveProfile)].Block;

    LiveRetryTimer.setInterval(100);
    DeviceChangedTimer.setInterval(200);
    // The retry timer stops itself before pushing, so each start gives one push 100 ms later. The
    // change timer is not stopped here, so it calls KeyboardChanged every 200 ms while it runs.
    QObject::connect(&LiveRetryTimer, &QTimer::timeout, [this] {
        LiveRetryTimer.stop();
        LivePush(false, false);
    });
    QObject::connect(&DeviceChangedTimer, &QTimer::timeout, [this] { KeyboardChanged(); });
}

TClassDevice5126::~TClassDevice5126()
{
    // The pages refer to this object: they go before it does.
    SetPageView(nullptr);
}

bool TClassDevice5126::MatchHidDevice(THidDevice* dev)
{
    // Both checks must pass. SendCommand writes its commands through the output report.
    return MatchesVendorInterface(dev, 64, 64, 8) && HidHasOutputReport(dev, 8);
}

bool TClassDevice5126::ParseFirmwareFileName(const QString& name, int* outVersion, int* outChecksum)
{
    return ParseFirmwareNameWithFormat(name, "XF-5126-QB4410C-%*[^-]-%*[^.].%*[^-]-%04x-%04x.", outVersion,
                                       outChecksum);
}

// The built-in image is taken only when its name parses and the version lies between
// GetMinFirmwareVersion and GetMaxFirmwareVersion. Otherwise the base defaults are kept and the
// user gets a message.
void TClassDevice5126::InitFirmwareInfo()
{
    const QString name = QString::fromLatin1(BUILTIN_FIRMWARE_NAME);
    int version = -1;
    if (ParseFirmwareFileName(name, &version, nullptr) && version >= GetMinFirmwareVersion() &&
        version <= GetMaxFirmwareVersion()) {
        FirmwareFileVersion = version;
        FirmwareFileName = name;
        FirmwareImage = BUILTIN_FIRMWARE_IMAGE;
        FirmwareImageSize = BUILTIN_FIRMWARE_SIZE;
        return;
    }
    TClassDevice::InitFirmwareInfo();
    Host()->ShowMessage(QStringLiteral("%1, \"%2\" define Error!").arg(QStringLiteral("V618"), name));
}

void TClassDevice5126::OnDetached()
{
    LedLayoutValid = false;
    LedLayout.fill(0);
    LedColors.fill(0);
    // Both values start at -1. The desktop's key repeat is set back only once both have been
    // recorded.
    if (RepeatDelayInEffect >= 0 && RepeatRateInEffect >= 0) {
        SetWindowsRepeatDelay(RepeatDelayInEffect, false, true);
        SetWindowsRepeatRate(RepeatRateInEffect, false, true);
    }
}

void TClassDevice5126::OnAttached()
{
    // Live-push and write state left over from an earlier attachment is cleared.
    LiveActive = false;
    LivePending = false;
    WriteDepth = 0;
    ChangedDuringWrite = false;
    LedLayout.fill(0);
    LedColors.fill(0);
    LedLayoutValid = false;
    LoadProfiles(ActiveProfile);
    // Nothing more is exchanged unless the firmware was accepted and both status commands were
    // answered.
    if (FirmwareAccepted && SendCommand(CMD_STATUS, 0, nullptr, 0) && SendCommand(CMD_STATUS, 0, nullptr, 0)) {
        LedLayoutValid = ReadLedLayout();
        // When AdoptKeyboardBlock declines the keyboard's settings, the program's profile is
        // written to the keyboard instead, without making it active.
        if (SendCommand(CMD_LIVE_EXIT, 0, nullptr, 0) && ReadKeyboard() && !AdoptKeyboardBlock())
            SaveToKeyboard(false, false);
        ApplyRepeatSettings(ActiveProfile);
    }
    // Set even when the exchange above failed.
    DeviceReady = true;
}

void TClassDevice5126::OnProfileSelected(int)
{
    RefreshPages(-1);
    // While Deactivate reselects the profile, nothing is pushed.
    if (!ReloadingProfile)
        LivePush(false, false);
}

void TClassDevice5126::Activate(bool)
{
    // A real keyboard that is not open only stops polling. A virtual device goes on.
    if (!IsVirtual() && !IsOpen()) {
        if (Pages())
            Pages()->StopPolling();
        return;
    }
    SelectProfile(ActiveProfile);
    SendCommand(CMD_STATUS, 0, nullptr, 0);
    if (Pages())
        Pages()->StartPolling();
}

void TClassDevice5126::Deactivate(bool exiting)
{
    if (Pages())
        Pages()->StopPolling();
    SetWindowsRepeatDelay(RepeatDelayInEffect, false, false);
    SetWindowsRepeatRate(RepeatRateInEffect, false, false);
    // When not exiting, profiles are reloaded from their files and the active profile is
    // reselected without a push. LivePush then ends live mode in both cases.
    if (!exiting) {
        LoadProfiles(-1);
        ReloadingProfile = true;
        SelectProfile(ActiveProfile);
        ReloadingProfile = false;
    }
    LivePush(true, exiting);
}

void TClassDevice5126::Apply(bool commit)
{
    TClassDevice::Apply(commit);
    // Writes to the keyboard and makes the profile active there, after the base class has applied.
    SaveToKeyboard(true, false);
}

void TClassDevice5126::ResetToDefaults()
{
    SaveFailures::Scope report(saveFailures_);
    ResetProfiles(CurrentProfile);
    QStringList causes;
    // Each cause of a failed save is noted, and the factory reset and refresh still go ahead.
    if (!SaveProfiles(CurrentProfile, &causes))
        for (const QString& cause : causes)
            saveFailures_.Note(cause);
    FactoryReset();
    RefreshPages(-1);
}

bool TClassDevice5126::TransferProfileFile(bool load, int profile, const QString& path)
{
    if (!load) {
        // The user chose this file: one that was not written must not pass in silence.
        QString error;
        if (WriteProfileFile(profile, path, &error))
            return true;
        // An empty error gives no cause to note.
        if (!error.isEmpty())
            saveFailures_.Note(error);
        return false;
    }
    if (!ReadProfileFile(profile, path))
        return false;
    RefreshPages(-1);
    return true;
}

QString* TClassDevice5126::GetLaunchEntry(int slot, int* outSlot, int profile)
{
    // Any negative index means the current profile. For example, GetLaunchEntry(2, &s, -1) returns
    // the current profile's third launch entry and sets s to 2.
    profile = ResolveProfile(profile);
    if (slot < 0 || slot > 3 || profile > 4)
        return nullptr;
    if (outSlot)
        *outSlot = slot;
    return &Profiles[static_cast<size_t>(profile)].LaunchEntries[static_cast<size_t>(slot)];
}

QString* TClassDevice5126::GetTextEntry(int slot, int* outSlot, int profile)
{
    profile = ResolveProfile(profile);
    if (slot < 0 || slot > 3 || profile > 4)
        return nullptr;
    if (outSlot)
        *outSlot = slot;
    return &Profiles[static_cast<size_t>(profile)].TextEntries[static_cast<size_t>(slot)];
}

QString* TClassDevice5126::GetProfileRecord(int profile, QString** outProgramPath)
{
    profile = ResolveProfile(profile);
    // Out of range, both results are null.
    if (profile > 4) {
        if (outProgramPath)
            *outProgramPath = nullptr;
        return nullptr;
    }
    ProfileRecord& r = Profiles[static_cast<size_t>(profile)];
    if (outProgramPath)
        *outProgramPath = &r.ProgramPath;
    return &r.Name;
}

int TClassDevice5126::MapPageIndex(int i)
{
    // Showing any page brings the LED picture back to life.
    if (Pages())
        Pages()->StartPolling();
    // The index is returned unchanged.
    return i;
}

bool TClassDevice5126::BuildPages(const QString& skinFolder, int left, int top)
{
    // Profiles are reloaded from their files before the pages are rebuilt. Without a page view the
    // result is true.
    LoadProfiles(-1);
    FreePages();
    return !Pages() || Pages()->Build(skinFolder, left, top);
}

void TClassDevice5126::RefreshPages(int kind)
{
    if (!Pages())
        return;
    Pages()->Refresh(kind);
    // The pages show the current profile's key repeat, and so does the desktop.
    const ProfileRecord& p = CurrentRecord();
    // Keeps the desktop's key repeat in step with the current profile.
    SetWindowsRepeatDelay(p.RepeatDelay, false, false);
    SetWindowsRepeatRate(p.RepeatRate, false, false);
}

void TClassDevice5126::RefreshLedPicture()
{
    if (Pages())
        Pages()->RefreshDevicePicture();
}

bool TClassDevice5126::SaveProfileFiles(int profile)
{
    // Indices above 4 are refused. A negative one goes on to SaveProfiles.
    if (profile > 4)
        return false;
    return SaveProfiles(profile);
}

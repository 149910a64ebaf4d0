// The keyboard's five profiles: their files, the active-profile setting,
// and the key repeat values they carry into the desktop.
#include "devices/device_5126.h"

#include "platform/clean_path.h"
#include "platform/desktop_settings.h"
#include "devices/device_host.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>

namespace {

// Reads a whole profile file; an empty array for a missing or unreadable one,
// for anything longer than a record (invalid either way) and for anything but
// a regular file (a pipe would never end).
QByteArray ReadProfileBytes(const QString& path, bool* exists)
{
    *exists = QFile::exists(path);
    // The read is capped at one record's size. A failed read becomes an empty array, which
    // ParseProfileRecord rejects as WrongSize.
    return ReadFileBytes(path, KEYBOARD_PROFILE_SIZE).value_or(QByteArray());
}

} // namespace

QString TClassDevice5126::GetProfileFilePath(int index)
{
    const QString folder = Host()->ConfigFolder();
    // An index outside 0..4 yields the folder alone; index 0 yields the folder plus
    // "Default1.V618".
    if (index < 0 || index > 4)
        return folder;
    return folder + QStringLiteral("Default%1.V618").arg(index + 1);
}

void TClassDevice5126::LoadProfiles(int index)
{
    if (index > 4)
        return;
    // A negative index means all five profiles; 2 means only profile 2.
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? 4 : index;
    for (int j = first; j <= last; ++j) {
        const QString path = GetProfileFilePath(j);
        bool exists = false;
        const QByteArray bytes = ReadProfileBytes(path, &exists);
        if (auto rec = ParseProfileRecord(bytes)) {
            Profiles[static_cast<size_t>(j)] = *rec;
            continue;
        }
        // Only an existing file is set aside; a missing one simply gets defaults written in its
        // place.
        if (exists)
            KeepDamagedFile(path);
        Profiles[static_cast<size_t>(j)] = DefaultProfileRecord(j);
        // Only defaults are lost when this fails, and a load runs before every
        // read of the keyboard: no message, the next load simply tries again.
        SaveProfiles(j);
    }
    SyncProfilePrograms();
    // Whatever index was loaded, the in-effect block and repeat values come from the active
    // profile.
    const ProfileRecord& active = Profiles[static_cast<size_t>(ActiveProfile)];
    DeviceBlock = active.Block;
    RepeatDelayInEffect = active.RepeatDelay;
    RepeatRateInEffect = active.RepeatRate;
}

bool TClassDevice5126::SaveProfiles(int index, QStringList* causes)
{
    // An index past the last profile writes nothing and reports success.
    if (index >= PROFILE_COUNT)
        return true;
    QDir().mkpath(Host()->ConfigFolder());
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? 4 : index;
    bool ok = true;
    for (int j = first; j <= last; ++j) {
        ProfileRecord& r = Profiles[static_cast<size_t>(j)];
        // A file that cannot be written is left as it was; the record stays in memory.
        QString error;
        // A failure does not stop the loop, so every other file is still attempted and every error
        // is collected. Serializing also refreshes each record's FileChecksum.
        if (!WriteFileAtomically(GetProfileFilePath(j), SerializeProfileRecord(r), &error)) {
            ok = false;
            if (causes)
                causes->append(error);
        }
    }
    SyncProfilePrograms();
    return ok;
}

void TClassDevice5126::ResetProfiles(int index)
{
    if (index >= PROFILE_COUNT)
        return;
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? 4 : index;
    // Only the records in memory change; the files keep their contents until SaveProfiles.
    for (int j = first; j <= last; ++j)
        Profiles[static_cast<size_t>(j)] = DefaultProfileRecord(j);
}

bool TClassDevice5126::WriteProfileFile(int index, const QString& path, QString* error)
{
    // ResolveProfile decides which profile the caller's index names; anything it maps past 4 is
    // refused.
    index = ResolveProfile(index);
    if (index > 4)
        return false;
    return WriteFileAtomically(path, SerializeProfileRecord(Profiles[static_cast<size_t>(index)]), error);
}

bool TClassDevice5126::ReadProfileFile(int index, const QString& path)
{
    index = ResolveProfile(index);
    if (index > 4)
        return false;
    bool exists = false;
    // An unreadable, wrong-sized or badly summed file leaves the profile as it was, and the call
    // returns false.
    auto rec = ParseProfileRecord(ReadProfileBytes(path, &exists));
    if (!rec)
        return false;
    Profiles[static_cast<size_t>(index)] = *rec;
    SyncProfilePrograms();
    return true;
}

void TClassDevice5126::SyncProfilePrograms()
{
    Host()->SetProgramWatchPaused(true);
    for (int j = 0; j < PROFILE_COUNT; ++j) {
        QString& entry = ProfilePrograms[static_cast<size_t>(j)];
        const QString& path = Profiles[static_cast<size_t>(j)].ProgramPath;
        // Only entries that differ are rewritten, each cut to PROGRAM_PATH_CHARS.
        if (entry != path)
            entry = path.left(PROGRAM_PATH_CHARS);
    }
    Host()->SetProgramWatchPaused(false);
}

void TClassDevice5126::RecomputeChecksums()
{
    for (ProfileRecord& r : Profiles) {
        // The block is sealed first so that the file checksum computed next covers the sealed
        // block.
        SealSettingsBlock(r.Block);
        SerializeProfileRecord(r);
    }
}

bool TClassDevice5126::SaveActiveProfileSetting(int index, QString* error)
{
    index = ResolveProfile(index);
    if (index > 4)
        return true;
    // ActiveProfile changes in memory even when the ini cannot be written. The && skips ActivePage
    // when the ActiveProfile write fails, and both writes share one error string.
    ActiveProfile = index;
    const QString ini = Host()->ConfigFolder() + SettingsFileName();
    QDir().mkpath(Host()->ConfigFolder());
    return WriteIniInt(ini, "Setting", "ActiveProfile", ActiveProfile, false, error) &&
           WriteIniInt(ini, "Setting", "ActivePage", CurrentPage, false, error);
}

void TClassDevice5126::ApplyRepeatSettings(int index)
{
    index = ResolveProfile(index);
    if (index > 4)
        return;
    const ProfileRecord& r = Profiles[static_cast<size_t>(index)];
    RepeatDelayInEffect = r.RepeatDelay;
    RepeatRateInEffect = r.RepeatRate;
    // Forced, so the desktop gets the profile's values even without an open keyboard, and
    // persisted.
    SetWindowsRepeatDelay(RepeatDelayInEffect, true, false);
    SetWindowsRepeatRate(RepeatRateInEffect, true, false);
}

void TClassDevice5126::SetWindowsRepeatDelay(int value, bool persist, bool force)
{
    if (!force && (!IsOpen() || !FirmwareAccepted))
        return;
    int current = 0;
    // A negative value, a desktop value that cannot be read, or one already equal to the target
    // leaves the desktop untouched.
    if (value < 0 || !Desktop().GetKeyboardDelay(&current) || current == value)
        return;
    Desktop().SetKeyboardDelay(value, persist);
}

void TClassDevice5126::SetWindowsRepeatRate(int value, bool persist, bool force)
{
    if (!force && (!IsOpen() || !FirmwareAccepted))
        return;
    int current = 0;
    if (value < 0 || !Desktop().GetKeyboardSpeed(&current) || current == value)
        return;
    Desktop().SetKeyboardSpeed(value, persist);
}

void TClassDevice5126::DeleteSettingsFiles()
{
    // Removal failures, such as files already absent, are ignored.
    QFile::remove(Host()->ConfigFolder() + SettingsFileName());
    for (int j = 0; j < PROFILE_COUNT; ++j)
        QFile::remove(GetProfileFilePath(j));
}

bool TClassDevice5126::AcceptsFileName(const QString& path)
{
    // "config/./Default1.V618" and the like name a profile file too.
    const QString target = CleanAbsolutePath(path);
    for (int j = 0; j < PROFILE_COUNT; ++j)
        if (target == CleanAbsolutePath(GetProfileFilePath(j)))
            return false;
    return true;
}

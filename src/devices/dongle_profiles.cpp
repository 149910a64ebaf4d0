// The dongle's five profiles: their files, import and export, and the
// active-profile setting in "Config_R27QD.ini".
#include "devices/device_r27qd.h"

#include "devices/device_host.h"
#include "platform/clean_path.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>

namespace {

// A profile file's record; nothing for a missing, unreadable, wrong-sized or
// damaged one. Anything longer than a record is not read at all: it is
// invalid either way.
std::optional<DongleProfile> ReadProfileFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path, DONGLE_PROFILE_SIZE);
    if (!bytes)
        return std::nullopt;
    return ParseDongleProfile(ByteSpan(*bytes));
}

// The range an index names: -1 all five, 0..4 one, anything else none.
bool ProfileRange(int index, int* first, int* last)
{
    if (index < -1 || index >= PROFILE_COUNT)
        return false;
    *first = index < 0 ? 0 : index;
    *last = index < 0 ? PROFILE_COUNT - 1 : index;
    return true;
}

} // namespace

QString TClassDeviceR27QD::GetDongleProfilePath(int index)
{
    const QString folder = Host()->ConfigFolder();
    if (index < 0 || index >= PROFILE_COUNT)
        return folder;
    return folder + QStringLiteral("Default%1.R27QD").arg(index + 1);
}

void TClassDeviceR27QD::LoadDongleProfiles(int index)
{
    int first = 0, last = 0;
    if (!ProfileRange(index, &first, &last))
        return;
    for (int j = first; j <= last; ++j) {
        const QString path = GetDongleProfilePath(j);
        if (auto p = ReadProfileFile(path)) {
            Profile(j) = *p;
            continue;
        }
        // A damaged file stays beside the new one for the user to recover.
        if (QFile::exists(path))
            KeepDamagedFile(path);
        Profile(j) = DefaultDongleProfile(j);
        SaveDongleProfiles(j);
    }
    SyncProfilePrograms();
}

bool TClassDeviceR27QD::SaveDongleProfiles(int index, QStringList* causes)
{
    int first = 0, last = 0;
    if (!ProfileRange(index, &first, &last))
        return true;
    QDir().mkpath(Host()->ConfigFolder());
    // A file that cannot be written is left as it was; the profile stays in memory.
    bool ok = true;
    for (int j = first; j <= last; ++j) {
        QString error;
        if (!WriteFileAtomically(GetDongleProfilePath(j), SerializeDongleProfile(Profile(j)), &error)) {
            ok = false;
            if (causes)
                causes->append(error);
        }
    }
    SyncProfilePrograms();
    return ok;
}

void TClassDeviceR27QD::DefaultDongleProfiles(int index)
{
    int first = 0, last = 0;
    if (!ProfileRange(index, &first, &last))
        return;
    for (int j = first; j <= last; ++j)
        Profile(j) = DefaultDongleProfile(j);
}

bool TClassDeviceR27QD::ExportDongleProfile(int profile, const QString& path)
{
    profile = ResolveProfile(profile);
    if (profile < 0)
        return false;
    return WriteFileAtomically(path, SerializeDongleProfile(Profile(profile)));
}

bool TClassDeviceR27QD::ImportDongleProfile(int profile, const QString& path)
{
    profile = ResolveProfile(profile);
    if (profile < 0)
        return false;
    auto p = ReadProfileFile(path);
    if (!p)
        return false;
    // Reaches the files and the dongle with the next Apply; Deactivate drops it.
    Profile(profile) = *p;
    SyncProfilePrograms();
    return true;
}

void TClassDeviceR27QD::SyncProfilePrograms()
{
    // A program linked to a dongle profile selects it when it starts, as a
    // keyboard profile's does.
    Host()->SetProgramWatchPaused(true);
    for (int j = 0; j < PROFILE_COUNT; ++j)
        ProfilePrograms[static_cast<size_t>(j)] = Profile(j).ProgramPath.left(PROGRAM_PATH_CHARS);
    Host()->SetProgramWatchPaused(false);
}

bool TClassDeviceR27QD::SaveDongleActiveProfile(int index, QString* error)
{
    index = ResolveProfile(index);
    if (index < 0)
        return true;
    ActiveProfile = index;
    QDir().mkpath(Host()->ConfigFolder());
    return WriteIniInt(Host()->ConfigFolder() + SettingsFileName(), "Setting", "ActiveProfile", ActiveProfile, false,
                       error);
}

void TClassDeviceR27QD::DeleteSettingsFiles()
{
    QFile::remove(Host()->ConfigFolder() + SettingsFileName());
    for (int j = 0; j < PROFILE_COUNT; ++j)
        QFile::remove(GetDongleProfilePath(j));
}

bool TClassDeviceR27QD::AcceptsFileName(const QString& path)
{
    // "config/./Default1.R27QD" and the like name a profile file too.
    const QString target = CleanAbsolutePath(path);
    for (int j = 0; j < PROFILE_COUNT; ++j)
        if (target == CleanAbsolutePath(GetDongleProfilePath(j)))
            return false;
    return true;
}

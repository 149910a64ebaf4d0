#include "devices/light_sync.h"

#include "platform/file_bytes.h"
#include "platform/le_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

LightSyncFileContents ReadLightSyncFile(const QString& path)
{
    LightSyncFileContents c;
    const QFileInfo info(path);
    if (!info.exists())
        return c;
    c.State = LightSyncFileState::Unreadable;
    // A folder, pipe or device under that name is never opened: a pipe
    // would block start-up.
    if (!info.isFile())
        return c;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    c.Size = f.size();
    // One byte more than a file's worth is enough to tell an oversized file.
    const QByteArray bytes = f.read(static_cast<qint64>(LIGHT_SYNC_FILE_SIZE) + 1);
    if (f.error() != QFileDevice::NoError)
        return c;
    const std::span<const uint8_t> data = ByteSpan(bytes);
    c.Record = ParseLightSyncRecord(data);
    if (data.size() >= LIGHT_SYNC_FILE_SIZE)
        c.StoredChecksum = qv::GetLe16(data.data() + LIGHT_SYNC_RECORD_SIZE);
    if (c.Size != static_cast<qint64>(LIGHT_SYNC_FILE_SIZE) || data.size() != LIGHT_SYNC_FILE_SIZE)
        c.State = LightSyncFileState::WrongSize;
    else if (!c.Record || *c.StoredChecksum != LightSyncChecksum(*c.Record))
        c.State = LightSyncFileState::BadChecksum;
    else
        c.State = LightSyncFileState::Valid;
    return c;
}

LightSyncFileState LightSync::LoadLightSync()
{
    const QString path = FilePath();
    const LightSyncFileContents c = ReadLightSyncFile(path);
    if (c.State == LightSyncFileState::Valid) {
        saved_ = *c.Record;
    } else {
        // Kept aside so that a file damaged by a crash or another program
        // can still be looked at; the defaults take its place.
        if (c.State != LightSyncFileState::Missing && QFileInfo(path).isFile())
            KeepDamagedFile(path);
        ResetLightSync();
        SaveLightSync();
    }
    Working = saved_;
    return c.State;
}

bool LightSync::SaveLightSync(QString* error)
{
    QDir().mkpath(folder_);
    return WriteFileAtomically(FilePath(), SerializeLightSyncFile(saved_), error);
}

void LightSync::ResetLightSync()
{
    saved_ = LightSyncRecord{};
}

LightSyncRecord& LightSync::BeginEdit()
{
    Working = saved_;
    return Working;
}

bool LightSync::CommitEdit(QString* error)
{
    saved_ = Working;
    const bool written = SaveLightSync(error);
    DispatchLightSync(&Working, LIGHT_SYNC_KEPT, 0, LIGHT_SYNC_ALL_KINDS);
    return written;
}

int LightSync::EditLightSync(const std::function<int(LightSyncRecord&)>& runDialog)
{
    const int result = runDialog(BeginEdit());
    if (result == 1)
        CommitEdit();
    return result;
}

int LightSync::RestoreSaved()
{
    Working = saved_;
    return DispatchLightSync(&saved_, LIGHT_SYNC_KEPT, 0, LIGHT_SYNC_ALL_KINDS);
}

// The program's light sync state: the record as stored in
// "lightSyncData.bin", the working copy the editor changes, and the steps
// around editing it. The main window owns one and lends it to the editor;
// tools that only look at the file use ReadLightSyncFile.
#pragma once

#include "devices/light_sync_dispatch.h"
#include "devices/light_sync_record.h"

#include <QString>

#include <functional>
#include <optional>

enum class LightSyncFileState { Valid, Missing, WrongSize, BadChecksum, Unreadable };

// What a light sync file holds, valid or not, for loading and for tools that
// show a file.
struct LightSyncFileContents {
    LightSyncFileState State = LightSyncFileState::Missing;
    qint64 Size = -1; // -1 when there is no such file
    // The first 48 bytes decoded whenever the file has them, even when the
    // file as a whole is invalid.
    std::optional<LightSyncRecord> Record;
    std::optional<uint16_t> StoredChecksum;
};

LightSyncFileContents ReadLightSyncFile(const QString& path);

class LightSync {
public:
    static QString FileName() { return QStringLiteral("lightSyncData.bin"); }

    // configFolder ends with "/".
    explicit LightSync(const QString& configFolder) : folder_(configFolder) {}

    QString FilePath() const { return folder_ + FileName(); }

    // Reads the file into the saved record and the working copy. A missing or
    // invalid file is replaced by the defaults, a damaged one kept beside it
    // as ".bad" first. Returns what was found.
    LightSyncFileState LoadLightSync();
    // Writes the saved record. False, with the reason in *error when given,
    // when the file could not be written; the old file is then unchanged.
    bool SaveLightSync(QString* error = nullptr);
    // The saved record becomes the defaults (the file is not touched).
    void ResetLightSync();

    const LightSyncRecord& Saved() const { return saved_; }
    LightSyncRecord Working;

    // Opening the editor: the working copy starts from the saved record; the
    // editor changes the returned copy.
    LightSyncRecord& BeginEdit();
    // The editor's OK: the working copy is saved and sent to every device.
    // False when the file could not be written (the devices are sent it all
    // the same, the record stays in use for this run).
    bool CommitEdit(QString* error = nullptr);
    // The "Light Sync" element's steps around the editor: runDialog edits the
    // working copy and returns 1 for OK (then CommitEdit) or 2 for Cancel
    // (the saved record and its file stay as they were). Returns its result.
    int EditLightSync(const std::function<int(LightSyncRecord&)>& runDialog);
    // Sends the saved record to every device again, e.g. after previews the
    // user cancelled; the working copy goes back to it too. Returns the
    // table size as DispatchLightSync does.
    int RestoreSaved();

private:
    QString folder_;
    LightSyncRecord saved_;
};

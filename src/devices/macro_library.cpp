/*
 * Keeps the macro library in memory as a vector of key records backed by one file, with lookups by
 * name or by steps and naming rules for new, copied, imported and adopted macros. Load replaces
 * the vector with the file's contents, or with an empty library that is saved at once. The editing
 * methods change memory only and need a Save afterwards, except the two Adopt methods, which
 * reload first and save themselves. One process-wide handler, shared by every instance, is called
 * after an adoption adds a macro.
 */
#include "devices/macro_library.h"

#include "platform/file_bytes.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// "#n" suffixes run at most this far; with at most 99 other macros one of
// them is always free.
constexpr int MAX_SUFFIX = MACRO_LIBRARY_CAPACITY;

std::function<void()>& AdoptedHandler()
{
    // A function-local static gives every MacroLibrary the same handler; it stays empty until
    // SetAdoptedHandler runs.
    static std::function<void()> handler;
    return handler;
}

void NotifyAdopted()
{
    if (AdoptedHandler())
        AdoptedHandler()();
}

QString FormatNumbered(const char* pattern, int n)
{
    char buffer[32];
    // The pattern must take one int; snprintf truncates anything past 31 characters.
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return QString::fromLatin1(buffer);
}

} // namespace

MacroLibrary::MacroLibrary(const QString& folder) : folder_(folder)
{
    // The slash lets FilePath append the file name directly; an empty folder stays empty, so the
    // path is the bare file name.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

QString MacroLibrary::FilePath() const
{
    return folder_ + QLatin1String(MACRO_LIBRARY_FILE_NAME);
}

MacroLibrary::LoadResult MacroLibrary::Load()
{
    const QString path = FilePath();
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        std::vector<KeyAssignmentRecord> macros;
        const auto bytes = ReadFileBytes(path, MACRO_LIBRARY_FILE_SIZE);
        // Parsing into a local vector leaves macros_ untouched when the file fails.
        if (bytes && ParseMacroLibrary(ByteSpan(*bytes), &macros)) {
            macros_ = std::move(macros);
            return LoadResult::Loaded;
        }
        // The damaged file is set aside before Save below, which would otherwise overwrite it.
        KeepDamagedFile(path);
    }
    macros_.clear();
    // Save's result is ignored, so Created or Replaced is returned even when writing failed.
    Save();
    return exists ? LoadResult::Replaced : LoadResult::Created;
}

bool MacroLibrary::Save(QString* error)
{
    QDir().mkpath(folder_);
    return WriteFileAtomically(FilePath(), SerializeMacroLibrary(macros_), error);
}

const KeyAssignmentRecord* MacroLibrary::At(int index) const
{
    return index >= 0 && index < Count() ? &macros_[static_cast<size_t>(index)] : nullptr;
}

bool MacroLibrary::Store(int index, const KeyAssignmentRecord& record)
{
    if (index < 0 || index >= Count())
        return false;
    macros_[static_cast<size_t>(index)] = record;
    return true;
}

int MacroLibrary::FindByName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (macros_[static_cast<size_t>(i)].NameText() == name)
            return i;
    return -1;
}

int MacroLibrary::FindByActions(const KeyActionBlock& block, int start) const
{
    // A negative start is treated as 0; start 5 skips slots 0 to 4.
    for (int i = std::max(start, 0); i < Count(); ++i)
        if (SameSteps(macros_[static_cast<size_t>(i)].Action, block))
            return i;
    return -1;
}

int MacroLibrary::Append(const QString& name, KeyAssignmentRecord* record)
{
    if (IsFull())
        return -1;
    KeyAssignmentRecord slot = DefaultMacroRecord();
    if (record)
        slot.Action = record->Action;
    slot.SetNameText(name);
    if (record) {
        // Copies the fresh slot's default settings into the caller's record, which then also takes
        // the slot's possibly shortened name.
        CopyRecordSettings(slot, record);
        record->Name = slot.Name;
    }
    macros_.push_back(slot);
    return Count() - 1;
}

void MacroLibrary::Remove(int index)
{
    if (index >= 0 && index < Count())
        macros_.erase(macros_.begin() + index);
}

void MacroLibrary::SetName(int index, const QString& name)
{
    if (index >= 0 && index < Count())
        macros_[static_cast<size_t>(index)].SetNameText(name);
}

QString MacroLibrary::FreeNumberedName(const char* pattern, int first, int last) const
{
    for (int n = first; n <= last; ++n) {
        const QString name = FormatNumbered(pattern, n);
        if (FindByName(name) < 0)
            return name;
    }
    return QString();
}

QString MacroLibrary::SuffixedName(const QString& name, int n)
{
    const QString suffix = QStringLiteral("#%1").arg(n);
    // With a 15-unit limit, a 15-character name and n = 12 keep 12 characters plus "#12".
    return name.left(std::max<qsizetype>(0, MACRO_NAME_CHARS - suffix.size())) + suffix;
}

void MacroLibrary::NameUnnamed()
{
    int n = 1;
    for (KeyAssignmentRecord& rec : macros_) {
        if (rec.Name[0] != 0)
            continue;
        // n carries on across unnamed macros, so each one gets a different free number; if
        // New-00001 is taken, the first unnamed macro gets New-00002.
        while (n <= MACRO_LIBRARY_CAPACITY && FindByName(FormatNumbered("New-%05d", n)) >= 0)
            ++n;
        if (n > MACRO_LIBRARY_CAPACITY)
            return;
        rec.SetNameText(FormatNumbered("New-%05d", n++));
    }
}

int MacroLibrary::Copy(const KeyAssignmentRecord& record)
{
    if (IsFull())
        return -1;
    // 100 names for at most 100 slots.
    const QString name = FreeNumberedName("Copy-%05d", 0, 99);
    if (name.isEmpty())
        return -1;
    KeyAssignmentRecord copy = record;
    return Append(name, &copy);
}

int MacroLibrary::Import(const KeyAssignmentRecord& fileRecord, const KeyAssignmentRecord* settings)
{
    if (IsFull())
        return -1;
    // Copies first: settings may be one of our own slots, which Append can move.
    const KeyAssignmentRecord from = fileRecord;
    const KeyAssignmentRecord settingsFrom = settings ? *settings : fileRecord;

    QString name = from.NameText();
    // An unnamed file simply becomes a new unnamed macro, named below.
    if (!name.isEmpty() && FindByName(name) >= 0) {
        QString free;
        // If "Fan" and "Fan#1" are taken, the import becomes "Fan#2".
        for (int n = 1; n <= MAX_SUFFIX && free.isEmpty(); ++n) {
            const QString candidate = SuffixedName(name, n);
            if (FindByName(candidate) < 0)
                free = candidate;
        }
        if (free.isEmpty())
            return -1;
        name = free;
    }
    // The first unnamed slot is reused; only when there is none is a new slot appended, and its
    // fields are overwritten below either way.
    int target = FindByName(QString());
    if (target < 0) {
        KeyAssignmentRecord copy = from;
        target = Append(name, &copy);
        if (target < 0)
            return -1;
    }
    KeyAssignmentRecord& slot = macros_[static_cast<size_t>(target)];
    slot.Action = from.Action;
    slot.SetNameText(name);
    CopyRecordSettings(settingsFrom, &slot);
    // This also names the imported macro when the file carried no name.
    NameUnnamed();
    return target;
}

bool MacroLibrary::AdoptFromProfile(KeyAssignmentRecord* record)
{
    if (record->Action.Count() == 0)
        return false;
    // Reloading drops unsaved in-memory changes, so the Save below writes the file's contents plus
    // the new entry.
    Load();
    QString name = record->NameText();
    const int a = FindByName(name);
    if (a >= 0) {
        // The steps are searched from a onward; b == a means the slot with this name already has
        // these steps.
        const int b = FindByActions(record->Action, a);
        if (b == a)
            return false; // already there under this name
        QString free;
        // This stops at the first free suffix, or when a suffix belongs to b. If "Fan" differs but
        // "Fan#1" holds the same steps, the record is renamed "Fan#1" and nothing is added.
        for (int n = 1; n <= MAX_SUFFIX; ++n) {
            const QString candidate = SuffixedName(name, n);
            const int owner = FindByName(candidate);
            if (owner < 0) {
                free = candidate;
                break;
            }
            if (owner == b)
                break; // the same steps under a suffixed name
        }
        if (free.isEmpty()) {
            // When b < 0 and every suffix is taken, the record keeps its name and nothing is
            // added.
            if (b >= 0)
                record->Name = macros_[static_cast<size_t>(b)].Name;
            return false;
        }
        name = free;
    }
    // Append resets its argument's settings, so it gets a copy; the caller's settings are then
    // copied into the new slot.
    KeyAssignmentRecord copy = *record;
    const int index = Append(name, &copy);
    if (index < 0)
        return false;
    record->SetNameText(name);
    KeyAssignmentRecord& slot = macros_[static_cast<size_t>(index)];
    slot.Name = record->Name;
    CopyRecordSettings(*record, &slot);
    Save();
    NotifyAdopted();
    return true;
}

bool MacroLibrary::AdoptFromDevice(KeyAssignmentRecord* record)
{
    if (record->Action.Count() == 0)
        return false;
    Load();
    // before keeps the block and settings as read, for the library entry, while record is rebuilt
    // as editor state below.
    KeyAssignmentRecord before = *record;

    record->Name.fill(0);
    record->DelayFlags = DELAY_RECORD | DELAY_RECORD_AFTER;
    record->FixedDelay = 20;
    record->Times = record->Action.Repeat ? record->Action.Repeat : 1;
    record->LoopTimes = 0;
    record->LoopUntilPress = 0;
    record->LoopUntilRelease = 0;
    // The loop mode follows the block: until-press, a repeat count (Repeat 3 gives Times 3 and
    // LoopTimes 1), or else until release.
    if (record->Action.Kind & KIND_UNTIL_PRESS)
        record->LoopUntilPress = 1;
    else if (record->Action.Repeat)
        record->LoopTimes = 1;
    else
        record->LoopUntilRelease = 1;

    // A macro with the same steps anywhere lends its name, and nothing is added.
    const int a = FindByActions(record->Action, 0);
    if (a >= 0) {
        record->Name = macros_[static_cast<size_t>(a)].Name;
        return false;
    }
    // The names run from "[00000]" to "[00099]".
    const QString name = FreeNumberedName("[%05d]", 0, 99);
    if (name.isEmpty())
        return false;
    if (Append(name, &before) < 0)
        return false;
    record->SetNameText(name);
    Save();
    NotifyAdopted();
    return true;
}

void MacroLibrary::SetAdoptedHandler(std::function<void()> handler)
{
    AdoptedHandler() = std::move(handler);
}

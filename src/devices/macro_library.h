// The macro library: up to 100 named macros that the user keeps apart from
// profiles, stored in "macro.qel" in the configuration folder. Besides
// loading and saving it names new, copied, imported and adopted macros, and
// makes sure that a macro arriving with a profile or read back from a device
// has its entry.
#pragma once

#include "devices/key_action.h"
#include "devices/macro_library_file.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class MacroLibrary {
public:
    // folder: the configuration folder, with or without a trailing "/".
    explicit MacroLibrary(const QString& folder);

    QString FilePath() const;

    enum class LoadResult {
        Loaded,   // the file was valid
        Created,  // there was none; an empty library was written
        Replaced, // it was damaged: kept as "macro.qel.bad", an empty library written
    };
    // Reads the file. A missing or damaged one gives an empty library that is
    // written at once, so that a valid file exists afterwards.
    LoadResult Load();
    // Writes the library through a temporary file (creating the folder);
    // false with the file untouched when it cannot be stored.
    bool Save(QString* error = nullptr);

    int Count() const { return static_cast<int>(macros_.size()); }
    bool IsFull() const { return Count() >= MACRO_LIBRARY_CAPACITY; }
    std::span<const KeyAssignmentRecord> Macros() const { return macros_; }
    // The slot, or null outside 0..Count()-1.
    const KeyAssignmentRecord* At(int index) const;
    // Replaces the slot's record (name, settings and block); false out of range.
    bool Store(int index, const KeyAssignmentRecord& record);

    // First slot whose name is exactly name (an empty name finds the first
    // unnamed macro); -1 when there is none.
    int FindByName(const QString& name) const;
    // First slot from max(start, 0) on with the same steps as block.
    int FindByActions(const KeyActionBlock& block, int start) const;
    // A new last slot with the default settings, the name (first 15 units)
    // and record's block; record itself takes the default settings and the
    // name. -1 when the library is full. A null record appends an empty macro.
    int Append(const QString& name, KeyAssignmentRecord* record);
    // Both ignore an index out of range.
    void Remove(int index);
    void SetName(int index, const QString& name);

    // --- Names ------------------------------------------------------------
    // The first name of pattern (one %05d) for n = first..last that no macro
    // has; empty when all are taken.
    QString FreeNumberedName(const char* pattern, int first, int last) const;
    // name shortened so that name + "#" + n fits 15 units.
    static QString SuffixedName(const QString& name, int n);
    // Gives every unnamed macro "New-%05d" (n = 1..100, one pass); those left
    // when the numbers run out stay unnamed.
    void NameUnnamed();

    // --- What the macro manager and the device code call -------------------
    // Appends a copy of record under the first free "Copy-%05d"; -1 when the
    // library is full or no such name is free.
    int Copy(const KeyAssignmentRecord& record);
    // Takes in the macro of a ".macro" file: under its own name, or with
    // "#1", "#2", ... when that is taken; into the first unnamed macro or a
    // new one. The settings come from settings (the macro being edited), or
    // from the file when null. Unnamed macros are then named. Returns the
    // slot, -1 when the library is full. Nothing is saved.
    int Import(const KeyAssignmentRecord& fileRecord, const KeyAssignmentRecord* settings);
    // Makes sure that a macro carried by an imported profile has its entry
    // (reloading the library first), and gives record the library's name for
    // it. True when a macro was added and the library saved.
    bool AdoptFromProfile(KeyAssignmentRecord* record);
    // The same for a macro block read back from a device: rebuilds the
    // editor state from the block, takes the name of a macro with the same
    // steps or adds one as "[%05d]". True when a macro was added and saved.
    bool AdoptFromDevice(KeyAssignmentRecord* record);

    // Told after an adoption added a macro to the file, so that an open
    // macro dialog can reload it. One handler for the program, set by the
    // user interface; device code adopts without knowing of any dialog.
    static void SetAdoptedHandler(std::function<void()> handler);

private:
    QString folder_;
    std::vector<KeyAssignmentRecord> macros_;
};

// Ini files as the program has always read them: [sections] of key=value
// lines, looked up without regard to case, keys kept in file order. Edits
// change only the line they touch, and saving replaces the file atomically.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class IniFile {
public:
    IniFile() = default;

    // A missing or unreadable file gives an empty document (Exists() false).
    static IniFile Load(const QString& path);
    static IniFile FromText(const QString& text);

    bool Exists() const { return exists_; }

    // The first matching key of the first matching section; values are trimmed
    // and a value wrapped in matching quotes loses them.
    QString Value(const QString& section, const QString& key, const QString& def = QString()) const;
    bool Contains(const QString& section, const QString& key) const;

    // Every key=value line of the section in file order, duplicates included.
    std::vector<std::pair<QString, QString>> Entries(const QString& section) const;
    QStringList Keys(const QString& section) const;
    QStringList Sections() const;

    // Replaces the first matching line, or adds the key at the end of its
    // section, or adds the section at the end of the file.
    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveKey(const QString& section, const QString& key);

    QString Text() const;

    // Writes through a temporary file and a rename: the old file stays whole
    // until the new one is complete. False when the folder or disk refuses.
    bool Save(const QString& path) const;

private:
    struct Line {
        QString raw;
        QString section; // section this line belongs to (for key lines)
        QString key;     // empty for anything but key=value lines
        QString value;
    };
    static Line ParseKeyLine(const QString& raw, const QString& section);
    int FindKey(const QString& section, const QString& key) const;
    int FindSection(const QString& section) const;

    std::vector<Line> lines_;
    bool exists_ = false;
};

// Integer values in ini files. Reading a key that is missing or empty writes
// the default back, so a user finds every setting in the file; reading from a
// file that does not exist writes nothing. Hex values are stored as "%04X".
int ReadIniInt(const QString& fileName, const QString& section, const QString& key, int defaultValue, bool hex);
bool WriteIniInt(const QString& fileName, const QString& section, const QString& key, int value, bool hex);

// Same reading rules on a text, for callers that hold the file themselves.
// ok turns false when the text is not a number of that base.
int ParseIniInt(const QString& text, bool hex, bool* ok);

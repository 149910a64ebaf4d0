// Ini files as the program has always read them: [sections] of key=value
// lines, looked up without regard to case, keys kept in file order. Edits
// change only the line they touch: every other line is written back byte for
// byte (its encoding and its line ending), and saving replaces the file
// atomically.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class IniFile {
public:
    IniFile() = default;

    // A missing or unreadable file, or anything but a regular file of at most
    // MAX_INI_FILE_BYTES, gives an empty document (Exists() false).
    static IniFile Load(const QString& path);
    static IniFile FromText(const QString& text);
    static IniFile FromBytes(const QByteArray& bytes);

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

    // The file as it would be saved; Text() decodes it as UTF-8.
    QByteArray Bytes() const;
    QString Text() const;

    // Writes through a temporary file and a rename: the old file stays whole
    // until the new one is complete. False (with the reason in *error when
    // given) when the folder or disk refuses.
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    struct Line {
        QByteArray raw;    // the line as read, without its ending
        QByteArray ending; // "\n", "\r\n", or nothing for a last line without one
        QString text;      // raw, decoded
        QString section;   // section this line belongs to (for key lines)
        QString key;       // empty for anything but key=value lines
        QString value;
    };
    static Line MakeLine(const QByteArray& raw, const QByteArray& ending, const QString& section);
    int FindKey(const QString& section, const QString& key) const;
    int FindSection(const QString& section) const;
    // The ending the file uses first, for lines that follow none.
    QByteArray NewLineEnding() const;
    void Insert(size_t at, const QByteArray& raw, const QString& section);

    QByteArray bom_;
    std::vector<Line> lines_;
    bool exists_ = false;
};

// Ini files are a few kilobytes; anything far larger is no settings file.
constexpr qint64 MAX_INI_FILE_BYTES = 16LL * 1024 * 1024;

// Integer values in ini files. Reading a key that is missing or empty writes
// the default back, so a user finds every setting in the file; reading from a
// file that does not exist, or cannot be read, writes nothing. Hex values are
// stored as "%04X". WriteIniInt never replaces a file it could not read; it
// returns false (with the reason in *error when given) when nothing was stored.
int ReadIniInt(const QString& fileName, const QString& section, const QString& key, int defaultValue, bool hex);
bool WriteIniInt(const QString& fileName, const QString& section, const QString& key, int value, bool hex,
                 QString* error = nullptr);

// Same reading rules on a text, for callers that hold the file themselves.
// ok turns false when the text is not a number of that base.
int ParseIniInt(const QString& text, bool hex, bool* ok);

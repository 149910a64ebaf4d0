/*
 * Keeps an INI file as a list of lines, each holding its raw bytes, its line ending, the section
 * it lies in and any key and value parsed from it, so Bytes writes untouched lines back exactly as
 * read, byte-order mark included. Lookups scan the lines ignoring case and use only the first
 * section of a name. Edits rebuild or insert single lines through MakeLine and Insert. ReadIniInt
 * and WriteIniInt build on this to keep integers in decimal or hex.
 */
#include "platform/ini_file.h"

#include "platform/file_bytes.h"

#include <QFileInfo>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Unquote(QString v)
{
    v = v.trimmed();
    // Quotes are removed only in matching pairs: "a" and 'a' give a, while "a' stays as it is.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool IsSectionHeader(const QString& trimmed, QString* name)
{
    if (!trimmed.startsWith(u'['))
        return false;
    const qsizetype end = trimmed.indexOf(u']');
    if (end < 0)
        return false;
    *name = trimmed.mid(1, end - 1).trimmed();
    return true;
}

} // namespace

IniFile::Line IniFile::MakeLine(const QByteArray& raw, const QByteArray& ending, const QString& section)
{
    Line line{raw, ending, QString::fromUtf8(raw), section, {}, {}};
    const QString t = line.text.trimmed();
    QString header;
    // Lines before the first header, blank lines, comments starting with ; or #, and headers carry
    // no key.
    if (section.isNull() || t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') || IsSectionHeader(t, &header))
        return line;
    const qsizetype eq = t.indexOf(u'=');
    // A line without '=', or one starting with it, carries no key.
    if (eq <= 0)
        return line;
    line.key = t.left(eq).trimmed();
    line.value = Unquote(t.mid(eq + 1));
    return line;
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini;
    QByteArray body = bytes;
    // The UTF-8 byte-order mark is held apart from the lines and written back first by Bytes.
    if (body.startsWith("\xEF\xBB\xBF")) {
        ini.bom_ = body.left(3);
        body.remove(0, 3);
    }
    QString section;
    qsizetype pos = 0;
    while (pos < body.size()) {
        const qsizetype nl = body.indexOf('\n', pos);
        // A last line without a newline keeps an empty ending, so Bytes adds none.
        QByteArray raw = body.mid(pos, nl < 0 ? -1 : nl - pos);
        QByteArray ending;
        if (nl >= 0) {
            ending = "\n";
            // A CR before the LF belongs to the ending, so CRLF lines keep it one by one.
            if (raw.endsWith('\r')) {
                raw.chop(1);
                ending = "\r\n";
            }
        }
        pos = nl < 0 ? body.size() : nl + 1;
        QString name;
        // The section changes before MakeLine, so a header line records its own name as its
        // section.
        if (IsSectionHeader(QString::fromUtf8(raw).trimmed(), &name))
            section = name;
        ini.lines_.push_back(MakeLine(raw, ending, section));
    }
    return ini;
}

IniFile IniFile::FromText(const QString& text)
{
    return FromBytes(text.toUtf8());
}

IniFile IniFile::Load(const QString& path)
{
    // Only regular files: a pipe or device in its place would block or never end.
    const std::optional<QByteArray> bytes = ReadFileBytes(path, MAX_INI_FILE_BYTES);
    if (!bytes)
        return IniFile();
    IniFile ini = FromBytes(*bytes);
    ini.exists_ = true;
    return ini;
}

int IniFile::FindSection(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        QString name;
        // Section names compare ignoring case, so [main] and [MAIN] are one section.
        if (IsSectionHeader(lines_[i].text.trimmed(), &name) && SameName(name, section))
            return static_cast<int>(i);
    }
    return -1;
}

int IniFile::FindKey(const QString& section, const QString& key) const
{
    // Only the first section of a name counts, as with the reader this format comes from.
    const int start = FindSection(section);
    if (start < 0)
        return -1;
    for (size_t i = start + 1; i < lines_.size(); ++i) {
        QString name;
        // The search stops at the next header, so a key is found only within its own section.
        if (IsSectionHeader(lines_[i].text.trimmed(), &name))
            break;
        if (!lines_[i].key.isEmpty() && SameName(lines_[i].key, key))
            return static_cast<int>(i);
    }
    return -1;
}

QString IniFile::Value(const QString& section, const QString& key, const QString& def) const
{
    const int i = FindKey(section, key);
    return i < 0 ? def : lines_[i].value;
}

bool IniFile::Contains(const QString& section, const QString& key) const
{
    return FindKey(section, key) >= 0;
}

std::vector<std::pair<QString, QString>> IniFile::Entries(const QString& section) const
{
    std::vector<std::pair<QString, QString>> out;
    const int start = FindSection(section);
    if (start < 0)
        return out;
    for (size_t i = start + 1; i < lines_.size(); ++i) {
        QString name;
        if (IsSectionHeader(lines_[i].text.trimmed(), &name))
            break;
        if (!lines_[i].key.isEmpty())
            out.emplace_back(lines_[i].key, lines_[i].value);
    }
    return out;
}

QStringList IniFile::Keys(const QString& section) const
{
    QStringList keys;
    for (const auto& [k, v] : Entries(section))
        keys << k;
    return keys;
}

QStringList IniFile::Sections() const
{
    QStringList out;
    for (const Line& l : lines_) {
        QString name;
        if (IsSectionHeader(l.text.trimmed(), &name))
            out << name;
    }
    return out;
}

QByteArray IniFile::NewLineEnding() const
{
    for (const Line& l : lines_)
        if (!l.ending.isEmpty())
            return l.ending;
    // A file with no ended line, or no lines, uses LF.
    return "\n";
}

void IniFile::Insert(size_t at, const QByteArray& raw, const QString& section)
{
    // Ended like the line it follows, in a file that mixes both.
    const QByteArray ending = at > 0 && !lines_[at - 1].ending.isEmpty() ? lines_[at - 1].ending : NewLineEnding();
    // A last line without its newline gets one, or the new line would join it.
    if (at > 0 && lines_[at - 1].ending.isEmpty())
        lines_[at - 1].ending = ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(raw, ending, section));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const int at = FindKey(section, key);
    if (at >= 0) {
        // The key keeps its bytes and spelling; only its value is new.
        Line& l = lines_[static_cast<size_t>(at)];
        // The raw key loses its surrounding spaces and the value is written without quotes: "
        // Port = 5" becomes "Port=7".
        const QByteArray rawKey = l.raw.left(l.raw.indexOf('=')).trimmed();
        l = MakeLine(rawKey + '=' + value.toUtf8(), l.ending, l.section);
        return;
    }
    const QByteArray added = key.toUtf8() + '=' + value.toUtf8();
    const int start = FindSection(section);
    if (start < 0) {
        // A new section goes at the end, set apart by a blank line unless the file is empty or
        // already ends with one.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
            Insert(lines_.size(), QByteArray(), QString());
        Insert(lines_.size(), '[' + section.toUtf8() + ']', section);
        Insert(lines_.size(), added, section);
        return;
    }
    // After the last non-blank line of the section, so blank separators stay between sections.
    size_t insertAt = static_cast<size_t>(start) + 1;
    // Worked: header at 0, keys at 1 and 2, blank at 3 and the next header at 4 leave insertAt at
    // 3, before the blank line.
    for (size_t i = insertAt; i < lines_.size(); ++i) {
        QString name;
        if (IsSectionHeader(lines_[i].text.trimmed(), &name))
            break;
        if (!lines_[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    // The new line records the section as spelled in the file, not as the caller spelled it.
    Insert(insertAt, added, lines_[static_cast<size_t>(start)].section);
}

void IniFile::RemoveKey(const QString& section, const QString& key)
{
    const int at = FindKey(section, key);
    // Only the first matching key of the section goes; a later duplicate becomes the one found
    // next.
    if (at >= 0)
        lines_.erase(lines_.begin() + at);
}

QByteArray IniFile::Bytes() const
{
    QByteArray out = bom_;
    for (const Line& l : lines_)
        out += l.raw + l.ending;
    return out;
}

QString IniFile::Text() const
{
    return QString::fromUtf8(Bytes());
}

bool IniFile::Save(const QString& path, QString* error) const
{
    return WriteFileAtomically(path, Bytes(), error);
}

int ParseIniInt(const QString& text, bool hex, bool* ok)
{
    const QString t = text.trimmed();
    bool good = false;
    int value = 0;
    if (hex) {
        // The stored text is taken as the digits after an implied "0x".
        const qlonglong v = t.toLongLong(&good, 16);
        // Signed text and values beyond 32 bits are refused; "FFFFFFFF" is accepted and becomes -1
        // as an int.
        good = good && !t.startsWith(u'-') && !t.startsWith(u'+') && v <= 0xFFFFFFFFLL;
        value = static_cast<int>(static_cast<uint32_t>(v));
    } else {
        value = t.toInt(&good, 10);
    }
    if (ok)
        *ok = good;
    // Text that fails to parse always returns 0.
    return good ? value : 0;
}

namespace {

QString FormatIniInt(int value, bool hex)
{
    // Hex is upper case with at least four digits: 10 gives "000A" and -1 gives "FFFFFFFF".
    return hex ? QString::asprintf("%04X", static_cast<unsigned>(value)) : QString::number(value);
}

} // namespace

int ReadIniInt(const QString& fileName, const QString& section, const QString& key, int defaultValue, bool hex)
{
    IniFile ini = IniFile::Load(fileName);
    if (!ini.Exists())
        return defaultValue; // missing, or nothing we could read: nothing to write back into
    const QString text = ini.Value(section, key);
    // A missing key and an empty value are treated alike: the default is written in their place,
    // adding the section if needed.
    if (text.isEmpty()) {
        // Best effort: the value read is the default either way.
        ini.SetValue(section, key, FormatIniInt(defaultValue, hex));
        ini.Save(fileName);
        return defaultValue;
    }
    bool ok = false;
    const int v = ParseIniInt(text, hex, &ok);
    // A damaged value falls back to the default but stays in the file for the user to see.
    return ok ? v : defaultValue;
}

bool WriteIniInt(const QString& fileName, const QString& section, const QString& key, int value, bool hex,
                 QString* error)
{
    IniFile ini = IniFile::Load(fileName);
    // A file that does not exist goes on to be written with just this section and key.
    if (!ini.Exists() && QFileInfo::exists(fileName)) {
        // Saving now would replace whatever is there with this one key.
        if (error)
            *error = QStringLiteral("%1: cannot be read, so it is left as it is").arg(fileName);
        return false;
    }
    ini.SetValue(section, key, FormatIniInt(value, hex));
    // The result, and any error text, come from the save.
    return ini.Save(fileName, error);
}

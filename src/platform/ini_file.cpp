#include "platform/ini_file.h"

#include "platform/file_bytes.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Unquote(QString v)
{
    v = v.trimmed();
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

IniFile::Line IniFile::ParseKeyLine(const QString& raw, const QString& section)
{
    Line line{raw, section, {}, {}};
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return line;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    line.key = t.left(eq).trimmed();
    line.value = Unquote(t.mid(eq + 1));
    return line;
}

IniFile IniFile::FromText(const QString& text)
{
    IniFile ini;
    QString section;
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QStringList rows = body.split(u'\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString raw = rows[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (i == rows.size() - 1 && raw.isEmpty())
            break; // the newline that ends the last line
        QString name;
        if (IsSectionHeader(raw.trimmed(), &name)) {
            section = name;
            ini.lines_.push_back({raw, section, {}, {}});
            continue;
        }
        ini.lines_.push_back(section.isNull() ? Line{raw, {}, {}, {}} : ParseKeyLine(raw, section));
    }
    return ini;
}

IniFile IniFile::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return IniFile();
    IniFile ini = FromText(QString::fromUtf8(f.readAll()));
    ini.exists_ = true;
    return ini;
}

int IniFile::FindSection(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        QString name;
        if (IsSectionHeader(lines_[i].raw.trimmed(), &name) && SameName(name, section))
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
        if (IsSectionHeader(lines_[i].raw.trimmed(), &name))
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
        if (IsSectionHeader(lines_[i].raw.trimmed(), &name))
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
        if (IsSectionHeader(l.raw.trimmed(), &name))
            out << name;
    }
    return out;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const int at = FindKey(section, key);
    if (at >= 0) {
        Line& l = lines_[at];
        l.raw = l.key + u'=' + value;
        l.value = Unquote(value);
        return;
    }
    Line added{key + u'=' + value, section, key, Unquote(value)};
    const int start = FindSection(section);
    if (start < 0) {
        if (!lines_.empty() && !lines_.back().raw.trimmed().isEmpty())
            lines_.push_back({QString(), {}, {}, {}});
        lines_.push_back({u'[' + section + u']', section, {}, {}});
        lines_.push_back(added);
        return;
    }
    // After the last non-blank line of the section, so blank separators stay between sections.
    size_t insertAt = start + 1;
    for (size_t i = start + 1; i < lines_.size(); ++i) {
        QString name;
        if (IsSectionHeader(lines_[i].raw.trimmed(), &name))
            break;
        if (!lines_[i].raw.trimmed().isEmpty())
            insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), added);
}

void IniFile::RemoveKey(const QString& section, const QString& key)
{
    const int at = FindKey(section, key);
    if (at >= 0)
        lines_.erase(lines_.begin() + at);
}

QString IniFile::Text() const
{
    QString out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += u'\n';
    }
    return out;
}

bool IniFile::Save(const QString& path) const
{
    return WriteFileAtomically(path, Text().toUtf8());
}

int ParseIniInt(const QString& text, bool hex, bool* ok)
{
    const QString t = text.trimmed();
    bool good = false;
    int value = 0;
    if (hex) {
        // The stored text is taken as the digits after an implied "0x".
        const qlonglong v = t.toLongLong(&good, 16);
        good = good && !t.startsWith(u'-') && !t.startsWith(u'+') && v <= 0xFFFFFFFFLL;
        value = static_cast<int>(static_cast<uint32_t>(v));
    } else {
        value = t.toInt(&good, 10);
    }
    if (ok)
        *ok = good;
    return good ? value : 0;
}

int ReadIniInt(const QString& fileName, const QString& section, const QString& key, int defaultValue, bool hex)
{
    if (!QFileInfo::exists(fileName))
        return defaultValue;
    IniFile ini = IniFile::Load(fileName);
    const QString text = ini.Value(section, key);
    if (text.isEmpty()) {
        WriteIniInt(fileName, section, key, defaultValue, hex);
        return defaultValue;
    }
    bool ok = false;
    const int v = ParseIniInt(text, hex, &ok);
    // A damaged value falls back to the default but stays in the file for the user to see.
    return ok ? v : defaultValue;
}

bool WriteIniInt(const QString& fileName, const QString& section, const QString& key, int value, bool hex)
{
    IniFile ini = IniFile::Load(fileName);
    const QString text = hex ? QString::asprintf("%04X", static_cast<unsigned>(value)) : QString::number(value);
    ini.SetValue(section, key, text);
    return ini.Save(fileName);
}

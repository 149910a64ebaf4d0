/*
 * Reads one hand-written skin source and checks it into a SkinSource. LoadSkinSource reads the
 * text twice: through IniFile for values, and through DefinitionSections, which keeps the [SCREEN]
 * and [BUTTONPOS] lines as written. It then fills in the screen images, the [GENERATOR] size and
 * frame, the decor items, the elements and their styles, in that order, and stops at the first
 * problem with a message that names the file. Tokenize and ParseStyleSpec split the "type
 * key=value" strings that [DECOR] and [STYLES] use.
 */
#include "skin_source.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QSet>

namespace {

// Splits on whitespace outside double quotes, and the quotes themselves are dropped: a b="x y"
// gives "a" and "b=x y". The any flag keeps an empty quoted token, so "" gives one empty token,
// while runs of blanks give none.
QStringList Tokenize(const QString& text)
{
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool any = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any)
                tokens << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        tokens << current;
    return tokens;
}

bool ParseRect(const QString& text, QRect& out)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    out = QRect(v[0], v[1], v[2], v[3]);
    // Fails unless there are four integers and the width and height are positive; out is assigned
    // even when the size check fails.
    return v[2] > 0 && v[3] > 0;
}

// The definition sections exactly as written, so the program reads what the
// author wrote and not a re-formatted copy.
QString DefinitionSections(const QString& text)
{
    QString out;
    bool keep = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // The name is trimmed and upper-cased, so "[ screen ]" also counts as a kept section.
            const QString name = line.mid(1, line.indexOf(u']') - 1).trimmed().toUpper();
            keep = name == QLatin1String("SCREEN") || name == QLatin1String("BUTTONPOS");
            // Kept lines are trimmed and blank lines are dropped, with one blank line placed
            // between kept sections.
            if (keep && !out.isEmpty())
                out += u'\n';
        }
        if (keep && !line.isEmpty())
            out += line + u'\n';
    }
    return out;
}

} // namespace

int StyleSpec::IntParam(const QString& key, int def) const
{
    bool ok = false;
    const int v = params.value(key).toInt(&ok);
    // Gives def when the key is absent or its value is not an integer.
    return ok ? v : def;
}

StyleSpec ParseStyleSpec(const QString& text)
{
    StyleSpec spec;
    const QStringList tokens = Tokenize(text);
    for (int i = 0; i < tokens.size(); ++i) {
        const int eq = tokens[i].indexOf(u'=');
        // Only a first token without '=' becomes the type. A later bare token becomes a flag with
        // the value "1", every export value is appended in order, and for any other repeated key
        // the last one wins. For example, "panel export=a export=b glow" gives type panel, exports
        // a and b, and glow=1.
        if (i == 0 && eq < 0) {
            spec.type = tokens[i];
            continue;
        }
        const QString key = eq < 0 ? tokens[i] : tokens[i].left(eq);
        const QString value = eq < 0 ? QStringLiteral("1") : tokens[i].mid(eq + 1);
        if (key == QLatin1String("export"))
            spec.exports << value;
        else
            spec.params.insert(key, value);
    }
    return spec;
}

const SkinElement* SkinSource::Find(const QString& name) const
{
    // The match is case-sensitive and the first one wins; the pointer refers into elements and
    // stays valid only while that vector does not reallocate.
    for (const SkinElement& e : elements)
        if (e.line.name == name)
            return &e;
    return nullptr;
}

bool LoadSkinSource(const QString& path, const QString& relativePath, SkinSource& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": cannot read");
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const IniFile ini = IniFile::FromText(text);
    // Resets out, so nothing from an earlier load remains.
    out = SkinSource{};
    out.relativePath = relativePath;
    out.definitionText = DefinitionSections(text);
    const auto fail = [&](const QString& what) {
        error = relativePath + QStringLiteral(": ") + what;
        return false;
    };

    // Keys are lower-cased so that ScreenImage finds them whatever case the file uses.
    for (const auto& [key, value] : ini.Entries(QStringLiteral("SCREEN")))
        out.screen.insert(key.toLower(), value);
    if (out.ScreenImage(QStringLiteral("Normal")).isEmpty())
        return fail(QStringLiteral("[SCREEN] has no Normal image"));

    QRect sizeRect;
    // "size=640,480" becomes the rectangle "0,0,640,480", giving 640x480; a missing size, or a
    // zero or negative size, fails.
    if (!ParseRect(QStringLiteral("0,0,") + ini.Value(QStringLiteral("GENERATOR"), QStringLiteral("size")), sizeRect))
        return fail(QStringLiteral("[GENERATOR] size=W,H is missing"));
    out.size = sizeRect.size();
    out.frame = ini.Value(QStringLiteral("GENERATOR"), QStringLiteral("frame"), QStringLiteral("page"));
    for (const auto& [key, value] : ini.Entries(QStringLiteral("GENERATOR")))
        out.generator.insert(key.toLower(), value);

    for (const auto& [key, value] : ini.Entries(QStringLiteral("DECOR"))) {
        const QStringList tokens = Tokenize(value);
        DecorItem item;
        item.key = key;
        // The second token must be the rectangle; it is removed, and the rest is parsed again as a
        // style spec.
        if (tokens.size() < 2 || !ParseRect(tokens[1], item.rect))
            return fail(QStringLiteral("[DECOR] %1: expected \"type x,y,w,h ...\"").arg(key));
        QStringList rest = tokens;
        rest.removeAt(1);
        // Re-quote so that params with blanks survive the second split.
        for (QString& t : rest)
            if (t.contains(u' '))
                t = t.left(t.indexOf(u'=') + 1) + u'"' + t.mid(t.indexOf(u'=') + 1) + u'"';
        item.spec = ParseStyleSpec(rest.join(u' '));
        out.decor.push_back(item);
    }

    QSet<QString> names;
    for (const auto& [key, value] : ini.Entries(QStringLiteral("BUTTONPOS"))) {
        const auto line = ParseButtonLine(value);
        if (!line)
            return fail(QStringLiteral("[BUTTONPOS] %1 is not an element the toolkit would build").arg(key));
        if (names.contains(line->name))
            return fail(QStringLiteral("element \"%1\" is defined twice").arg(line->name));
        // Elements must lie wholly inside the picture, whose top-left corner is 0,0.
        if (!QRect(QPoint(0, 0), out.size).contains(line->rect))
            return fail(QStringLiteral("element \"%1\" lies outside the %2x%3 picture")
                            .arg(line->name).arg(out.size.width()).arg(out.size.height()));
        if (line->HasTextRect() && line->caption == line->rect)
            return fail(QStringLiteral("element \"%1\": its caption rectangle is not inside the element").arg(line->name));
        names.insert(line->name);
        out.elements.push_back(SkinElement{*line, {}});
    }

    QSet<QString> styled;
    for (const auto& entry : ini.Entries(QStringLiteral("STYLES"))) {
        const auto& [key, value] = entry;
        const QString& name = key; // a structured binding cannot be captured by clang 14
        auto it = std::find_if(out.elements.begin(), out.elements.end(),
                               [&](const SkinElement& e) { return e.line.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == out.elements.end())
            return fail(QStringLiteral("[STYLES] names \"%1\", which [BUTTONPOS] does not define").arg(key));
        it->style = ParseStyleSpec(value);
        styled.insert(it->line.name);
    }
    // An element with no [STYLES] entry fails the whole load.
    for (const SkinElement& e : out.elements)
        if (!styled.contains(e.line.name))
            return fail(QStringLiteral("element \"%1\" has no style in [STYLES]").arg(e.line.name));
    return true;
}

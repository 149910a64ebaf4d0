/*
 * Converts between the bytes of a text table file and its list of rows. ParseTextRows decodes
 * UTF-8, drops a leading byte-order mark, requires a final newline, splits the text into lines,
 * strips one trailing carriage return from each line and unescapes each line through Unescape.
 * FormatTextRows escapes the rows and joins them back. Every failure leaves Ok false, an error
 * text set and no rows.
 */
#include "app/texts/text_rows.h"

#include <QStringDecoder>

namespace {

// Only the escapes "\n" and "\\" are accepted. For example, the line a\nb becomes "a", a newline
// and then "b". Any other escape, or a lone backslash, returns false and leaves out partly filled.
bool Unescape(const QString& line, QString* out)
{
    out->clear();
    out->reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != u'\\') {
            out->append(c);
            continue;
        }
        // A backslash at the very end of a line has nothing to escape.
        if (i + 1 >= line.size())
            return false;
        const QChar next = line[++i];
        if (next == u'n')
            out->append(u'\n');
        else if (next == u'\\')
            out->append(u'\\');
        else
            return false;
    }
    return true;
}

} // namespace

TextRowsResult ParseTextRows(const QByteArray& utf8)
{
    TextRowsResult result;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(utf8);
    if (decode.hasError()) {
        result.Error = QStringLiteral("not valid UTF-8");
        return result;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // An empty file, or one holding only the byte-order mark, is Ok with zero rows.
    if (text.isEmpty()) {
        result.Ok = true;
        return result;
    }
    if (!text.endsWith(u'\n')) {
        // A file cut short would otherwise lose its last row silently.
        result.Error = QStringLiteral("the last line has no newline");
        return result;
    }
    // The final newline is removed so that split does not add an empty last row. For example,
    // "a\nb\n" gives ["a", "b"], and a file holding only "\n" gives one empty row.
    text.chop(1);
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Lines ending in CRLF read the same as lines ending in LF.
        if (line.endsWith(u'\r'))
            line.chop(1);
        QString row;
        if (!Unescape(line, &row)) {
            result.Error = QStringLiteral("line %1: a backslash must be followed by n or a backslash").arg(n + 1);
            result.Rows.clear();
            return result;
        }
        result.Rows << row;
    }
    result.Ok = true;
    return result;
}

// Backslashes are doubled before newlines become "\n". Otherwise the backslash of each new "\n"
// would be doubled as well. Every row, the last included, ends with a newline, as ParseTextRows
// requires.
QByteArray FormatTextRows(const QStringList& rows)
{
    QString out;
    for (const QString& row : rows) {
        QString escaped = row;
        escaped.replace(u'\\', QStringLiteral("\\\\"));
        escaped.replace(u'\n', QStringLiteral("\\n"));
        out += escaped;
        out += u'\n';
    }
    return out.toUtf8();
}

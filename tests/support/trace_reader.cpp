/*
 * Turns the text trace into TraceLine records and derives the short string forms the tests
 * compare. ReadTrace splits the file on newlines, skips empty lines and parses each line with
 * ParseLine. It expands a "same line N" note back into N copies of the record before it.
 * TraceLineCount gives the offset to pass as `from`, so a test reads only the lines written after
 * that point.
 */
#include "tests/support/trace_reader.h"

#include <QFile>

namespace {

TraceLine ParseLine(const QString& line)
{
    TraceLine t;
    // Drops the leading time field and keeps the rest as the whole text.
    t.text = line.section(u' ', 1);
    const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
    // A line with fewer than three words keeps only its text; device stays empty.
    if (w.size() < 3)
        return t;
    t.device = w[1];
    if (w[2] == QLatin1String("--")) {
        t.isNote = true;
        t.note = line.section(u' ', 3);
        return t;
    }
    // Any direction word other than "->" counts as coming from the device.
    t.toDevice = w[2] == QLatin1String("->");
    if (w.size() < 5)
        return t;
    t.type = w[3];
    // "-" marks a report without an id, which is stored as -1.
    t.id = w[4] == QLatin1String("-") ? -1 : w[4].toInt();
    int next = 5;
    if (w.size() > next && w[next] == QLatin1String("FAILED")) {
        t.failed = true;
        ++next;
    }
    for (qsizetype i = next; i < w.size(); ++i)
        t.bytes.append(static_cast<char>(w[i].toInt(nullptr, 16)));
    return t;
}

} // namespace

std::vector<TraceLine> ReadTrace(const QString& path, int from)
{
    std::vector<TraceLine> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> all = f.readAll().split('\n');
    for (qsizetype i = from; i < all.size(); ++i) {
        if (all[i].isEmpty())
            continue;
        TraceLine line = ParseLine(QString::fromUtf8(all[i]));
        // A run of identical lines is written once with a count: the tests
        // see every line of it.
        static const QString kRepeat = QStringLiteral("same line ");
        // A repeat note that arrives before any other line is kept as an ordinary note.
        if (line.isNote && line.note.startsWith(kRepeat) && !out.empty()) {
            const int more = line.note.mid(kRepeat.size()).section(u' ', 0, 0).toInt();
            // A copy is taken because push_back may reallocate and leave out.back() dangling.
            const TraceLine previous = out.back();
            for (int k = 0; k < more; ++k)
                out.push_back(previous);
            continue;
        }
        out.push_back(std::move(line));
    }
    return out;
}

int TraceLineCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Counts newline characters, so a last line without a trailing newline is not counted.
    return static_cast<int>(f.readAll().count('\n'));
}

QStringList KeyboardExchanges(const std::vector<TraceLine>& lines)
{
    QStringList out;
    for (const TraceLine& t : lines) {
        if (t.type == QLatin1String("output") && t.bytes.size() >= 4) {
            // cmd, param (two bytes), length, data
            const int length = static_cast<uint8_t>(t.bytes[3]);
            // Example: the bytes 05 00 00 02 aa bb cc give "cmd 5 aa bb". The code is printed in
            // decimal and the data in hex, and the length is capped by the bytes present.
            QString s = QStringLiteral("cmd %1").arg(static_cast<uint8_t>(t.bytes[0]));
            for (int k = 0; k < length && 4 + k < t.bytes.size(); ++k)
                s += QStringLiteral(" %1").arg(static_cast<uint8_t>(t.bytes[4 + k]), 2, 16, QLatin1Char('0'));
            out << s;
        } else if (t.type == QLatin1String("feature")) {
            // Example: a read of feature 7 gives "feature 7", and a failed write gives "set
            // feature 7 FAILED". Input reports and output reports shorter than four bytes add
            // nothing.
            out << QStringLiteral("%1feature %2%3").arg(t.toDevice ? "set " : "").arg(t.id).arg(t.failed ? " FAILED" : "");
        }
    }
    return out;
}

QStringList OutputCommandCodes(const std::vector<TraceLine>& lines)
{
    QStringList codes;
    for (const TraceLine& t : lines)
        if (t.type == QLatin1String("output") && !t.bytes.isEmpty())
            codes << QStringLiteral("%1").arg(static_cast<uint8_t>(t.bytes[0]), 2, 16, QLatin1Char('0'));
    return codes;
}

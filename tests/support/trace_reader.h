// Reads the report trace (QV_HID_TRACE, --trace) the way the tests look at it:
//   <ms> <device> <direction> <type> <id> [FAILED] <hex bytes>
//   <ms> <device> -- <note>
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct TraceLine {
    QString device;   // "sim:keyboard", "hidraw3"
    bool toDevice = false;
    bool isNote = false;
    QString type;     // "output", "input", "feature"; empty for a note
    int id = -1;      // report id
    bool failed = false;
    QByteArray bytes; // the report after its id
    QString note;     // the text of a note line
    QString text;     // the whole line without its time
};

// The lines of the trace file from line `from` on (0-based), a collapsed run
// of identical lines expanded again; none for a missing file.
std::vector<TraceLine> ReadTrace(const QString& path, int from = 0);
// The number of lines in the file, for reading only what came later.
int TraceLineCount(const QString& path);

// Keyboard command reports sent, as "cmd <code> [data bytes of its length]",
// feature reads as "feature <id>" and writes as "set feature <id>" (" FAILED"
// appended when it failed).
QStringList KeyboardExchanges(const std::vector<TraceLine>& lines);
// The command codes of the output reports sent, as two-digit hex texts.
QStringList OutputCommandCodes(const std::vector<TraceLine>& lines);

// A line per report exchanged, for users debugging a device and for tests:
//   <ms since start> <device> <-> <type> <id> <hex bytes>
// "->" goes to the device, "<-" comes from it; "--" lines are notes. A run
// of identical lines (a picture polling the same colours every 50 ms) is
// written once, followed by one note "same line N more times" whose count
// is kept up to date in place, so that a trace of a real problem stays
// readable and the file always says what happened so far.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

class HidTrace {
public:
    ~HidTrace() { Close(); }

    // Opens (truncates) the file; an empty path turns tracing off.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    void Close();

    void Log(const QString& device, bool toDevice, const char* type, const uint8_t* data, size_t length,
             bool ok = true);
    void Note(const QString& device, const QString& text);

private:
    void Write(const QByteArray& device, const QByteArray& body);
    void WriteRepeatCount();

    QFile file_;
    uint32_t start_ = 0;
    QByteArray lastDevice_;
    QByteArray lastBody_;
    int repeats_ = 0;
    qint64 repeatLineAt_ = -1; // where the run's count line starts
    QByteArray repeatPrefix_;  // its time and device
};

// A line per report exchanged, for users debugging a device and for tests:
//   <ms since start> <device> <-> <type> <id> <hex bytes>
// "->" goes to the device, "<-" comes from it; "--" lines are notes. A run
// of identical lines (a picture polling the same colours every 50 ms) is
// written once, followed by a note "same line N more times", so that a trace
// of a real problem stays readable.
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

    // A run is written out at the latest after this many repeats.
    static constexpr int MAX_REPEATS_HELD = 1200;

private:
    void Write(const QByteArray& device, const QByteArray& body);
    void FlushRepeats();

    QFile file_;
    uint32_t start_ = 0;
    QByteArray lastDevice_;
    QByteArray lastBody_;
    int repeats_ = 0;
};

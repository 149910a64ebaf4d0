// A line per report exchanged, for users debugging a device and for tests:
//   <ms since start> <device> <-> <type> <id> <hex bytes>
// "->" goes to the device, "<-" comes from it.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>

class HidTrace {
public:
    // Opens (truncates) the file; an empty path turns tracing off.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    void Close() { file_.close(); }

    void Log(const QString& device, bool toDevice, const char* type, const uint8_t* data, size_t length,
             bool ok = true);
    void Note(const QString& device, const QString& text);

private:
    QFile file_;
    uint32_t start_ = 0;
};

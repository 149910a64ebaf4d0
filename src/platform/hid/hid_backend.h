// Where HID devices come from: the machine's hidraw nodes or the simulator.
// The controller above it is the same for both.
#pragma once

#include "platform/hid/hid_types.h"

#include <QObject>

#include <functional>
#include <memory>

// An opened device. Calls come from the GUI thread; the input handler is
// always invoked on the GUI thread too (the backend queues it there).
class HidConnection {
public:
    virtual ~HidConnection() = default;

    // Byte 0 of every buffer is the report id. Results are byte counts
    // (including the id byte) or -1 on failure.
    virtual int Write(const uint8_t* data, size_t length) = 0;
    virtual int GetFeature(uint8_t* buffer, size_t length) = 0;
    virtual int SetFeature(const uint8_t* data, size_t length) = 0;

    // Input reports with their id byte first.
    using InputHandler = std::function<void(const QByteArray& report)>;
    virtual void StartReading(InputHandler handler) = 0;
};

class HidBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HidBackend() override = default;

    virtual QString Name() const = 0;
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Null with *error set when the device cannot be opened.
    virtual std::unique_ptr<HidConnection> Open(const HidDeviceInfo& info, QString* error) = 0;

signals:
    // Something was plugged in or removed; the controller enumerates again.
    void Changed();
};

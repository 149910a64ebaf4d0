// An opened hidraw device: hidapi for the I/O and a reader thread that hands
// input reports to the GUI thread.
#pragma once

#include "platform/hid/hid_backend.h"

#include <QThread>

#include <atomic>

// Forward declaration of hidapi's device struct, so this header needs no hidapi include.
struct hid_device_;

// Thread that reads input reports of one device until Stop is called or a read fails.
class HidrawReader : public QThread {
public:
    HidrawReader(hid_device_* dev, size_t reportLength, QObject* context, HidConnection::InputHandler handler);
    void Stop() { stop_ = true; }

protected:
    void run() override;

private:
    hid_device_* dev_;
    size_t length_;
    QObject* context_;
    HidConnection::InputHandler handler_;
    // Atomic because Stop is called on another thread than the one running run.
    std::atomic<bool> stop_{false};
};

class HidrawConnection : public HidConnection {
public:
    static std::unique_ptr<HidConnection> Open(const HidDeviceInfo& info, QObject* context, QString* error);
    ~HidrawConnection() override;

    int Write(const uint8_t* data, size_t length) override;
    int GetFeature(uint8_t* buffer, size_t length) override;
    int SetFeature(const uint8_t* data, size_t length) override;
    void StartReading(InputHandler handler) override;

private:
    HidrawConnection(hid_device_* dev, size_t inputLength, bool numbered, QObject* context);

    hid_device_* dev_;
    size_t inputLength_;
    bool numbered_;
    QObject* context_;
    // Null until StartReading; the destructor stops and joins it before the handle is closed.
    std::unique_ptr<HidrawReader> reader_;
};

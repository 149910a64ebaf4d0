// The simulator's HID backend: devices that live in this process and answer
// like the real products. Plugging and unplugging are announced as the
// machine's hot-plug events are, through Changed() on the event loop.
#pragma once

#include "platform/hid/hid_backend.h"
#include "sim/sim_device.h"

#include <QPointer>

#include <memory>
#include <vector>

class SimBackend : public HidBackend {
    Q_OBJECT
public:
    explicit SimBackend(QObject* parent = nullptr);
    ~SimBackend() override;

    QString Name() const override { return QStringLiteral("simulator"); }
    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidConnection> Open(const HidDeviceInfo& info, QString* error) override;

    // Takes ownership; the device starts unplugged unless plug is set.
    template <class T> T* Add(std::unique_ptr<T> device, bool plug = true)
    {
        T* raw = device.get();
        AddDevice(std::move(device), plug);
        return raw;
    }
    void Plug(SimDevice* device);
    void Unplug(SimDevice* device);
    // Unplugs and plugs again at once: a new identity, as after a reboot.
    void Replug(SimDevice* device);

    const std::vector<std::unique_ptr<SimDevice>>& Devices() const { return devices_; }
    SimDevice* Find(const QString& name) const;

    // Hands an input report to the connection of the device, on the event loop.
    void Deliver(SimDevice* device, const QByteArray& report, int delayMs);

private:
    friend class SimConnection;
    void AddDevice(std::unique_ptr<SimDevice> device, bool plug);
    void Announce();

    std::vector<std::unique_ptr<SimDevice>> devices_;
    std::vector<class SimConnection*> connections_;
    bool announcePending_ = false;
};

// A backend with one simulated keyboard and one simulated dongle plugged in,
// as a newcomer's program or a test starts with.
std::unique_ptr<SimBackend> CreateDefaultSimBackend();

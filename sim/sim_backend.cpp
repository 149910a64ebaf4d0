/*
 * Simulated HID backend. It owns SimDevices and tracks which are plugged, giving a device a fresh
 * identity each time it is plugged. It hands out SimConnections that pass writes and feature
 * requests to their device. Plug changes are announced as one queued Changed signal. Input reports
 * are delivered by queued timers to the first live connection of that device that has a handler.
 * Connections enter the backend's list on creation and leave it on destruction, and the backend
 * detaches any that outlive it.
 */
#include "sim/sim_backend.h"

#include "sim/sim_dongle.h"
#include "sim/sim_keyboard.h"

#include <QTimer>

#include <algorithm>

namespace {
uint64_t g_nextIdentity = 1;
}

// An open simulated device. It stops working the moment its device is
// unplugged or comes back under a new identity, like a stale hidraw handle.
class SimConnection : public HidConnection {
public:
    SimConnection(SimBackend* backend, SimDevice* device)
        : backend_(backend), device_(device), identity_(device->Identity())
    {
        backend_->connections_.push_back(this);
    }
    ~SimConnection() override
    {
        if (backend_) {
            auto& list = backend_->connections_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }

    // Checking the identity taken at open time means a replugged device no longer answers old
    // connections.
    bool Alive() const { return backend_ && device_ && device_->IsPlugged() && device_->Identity() == identity_; }
    SimDevice* Device() const { return device_; }
    const InputHandler& Handler() const { return handler_; }

    // An armed unplug fault takes the write: the report is only shown through ReportSeen and never
    // reaches OnOutputReport. The full length is still returned, so the caller sees success while
    // the device goes away or comes back.
    int Write(const uint8_t* data, size_t length) override
    {
        if (!Alive() || device_->Faults().failWrites || length == 0)
            return -1;
        const QByteArray report(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        if (device_->TakeUnplugFault()) {
            emit device_->ReportSeen(QStringLiteral("output"), report);
            const bool replug = device_->Faults().replugAfterUnplug;
            if (replug)
                backend_->Replug(device_);
            else
                backend_->Unplug(device_);
            return static_cast<int>(length);
        }
        device_->OnOutputReport(report);
        return static_cast<int>(length);
    }

    // buffer[0] carries the report id. At most length bytes are copied back even if the device
    // grew the report, and the count copied is returned.
    int GetFeature(uint8_t* buffer, size_t length) override
    {
        if (!Alive() || length == 0 || device_->Faults().failGetFeature.count(buffer[0]))
            return -1;
        if (device_->TakeFeatureUnplugFault()) {
            backend_->Unplug(device_);
            return -1;
        }
        QByteArray report(static_cast<qsizetype>(length), '\0');
        report[0] = static_cast<char>(buffer[0]);
        if (!device_->OnGetFeature(report, length))
            return -1;
        const size_t n = std::min(length, static_cast<size_t>(report.size()));
        std::copy_n(reinterpret_cast<const uint8_t*>(report.constData()), n, buffer);
        return static_cast<int>(n);
    }

    int SetFeature(const uint8_t* data, size_t length) override
    {
        if (!Alive() || length == 0 || device_->Faults().failSetFeature.count(data[0]))
            return -1;
        if (device_->TakeFeatureUnplugFault()) {
            backend_->Unplug(device_);
            return -1;
        }
        const QByteArray report(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        return device_->OnSetFeature(report) ? static_cast<int>(length) : -1;
    }

    void StartReading(InputHandler handler) override { handler_ = std::move(handler); }

    // Called from the backend's destructor, so a surviving connection reports dead and leaves no
    // list behind.
    void Detach() { backend_ = nullptr; }

private:
    SimBackend* backend_;
    SimDevice* device_;
    uint64_t identity_;
    InputHandler handler_;
};

SimBackend::SimBackend(QObject* parent) : HidBackend(parent) {}

SimBackend::~SimBackend()
{
    for (SimConnection* c : connections_)
        c->Detach();
}

void SimBackend::AddDevice(std::unique_ptr<SimDevice> device, bool plug)
{
    device->backend_ = this;
    SimDevice* raw = device.get();
    devices_.push_back(std::move(device));
    if (plug)
        Plug(raw);
}

// Plugging an already plugged device does nothing and keeps its identity; only a real plug gives a
// new one.
void SimBackend::Plug(SimDevice* device)
{
    if (device->plugged_)
        return;
    device->plugged_ = true;
    device->identity_ = g_nextIdentity++;
    device->OnPlugged();
    Announce();
}

void SimBackend::Unplug(SimDevice* device)
{
    if (!device->plugged_)
        return;
    device->plugged_ = false;
    Announce();
}

// Forcing an unplug first gives the device a new identity, which kills connections opened before.
void SimBackend::Replug(SimDevice* device)
{
    Unplug(device);
    Plug(device);
}

// Several plug changes within one call produce a single Changed, since the flag holds further
// timers off until it fires.
void SimBackend::Announce()
{
    // Hot-plug news reaches the program through the event loop, never inside
    // the call that caused it.
    if (announcePending_)
        return;
    announcePending_ = true;
    QTimer::singleShot(0, this, [this] {
        announcePending_ = false;
        emit Changed();
    });
}

// Lists only plugged devices.
std::vector<HidDeviceInfo> SimBackend::Enumerate()
{
    std::vector<HidDeviceInfo> out;
    for (const auto& d : devices_)
        if (d->IsPlugged())
            out.push_back(d->Info());
    return out;
}

// The path must match, and so must the identity, so device info from before a replug cannot open
// the new device.
std::unique_ptr<HidConnection> SimBackend::Open(const HidDeviceInfo& info, QString* error)
{
    for (const auto& d : devices_) {
        if (d->IsPlugged() && d->Info().Path == info.Path && d->Identity() == info.Identity)
            return std::make_unique<SimConnection>(this, d.get());
    }
    if (error)
        *error = QString("Cannot open %1: the simulated device is gone.").arg(info.Path);
    return nullptr;
}

// Returns the first device with that name, or nullptr if none has it.
SimDevice* SimBackend::Find(const QString& name) const
{
    for (const auto& d : devices_)
        if (d->Name() == name)
            return d.get();
    return nullptr;
}

// The identity is captured when the report is sent, so the report is dropped if the device was
// replugged before the timer fires. A negative delay counts as zero, and only the first matching
// live connection with a handler receives it.
void SimBackend::Deliver(SimDevice* device, const QByteArray& report, int delayMs)
{
    const uint64_t identity = device->Identity();
    // Like a reader thread, the report reaches the program as a queued event.
    QTimer::singleShot(std::max(delayMs, 0), this, [this, device, identity, report] {
        for (SimConnection* c : connections_) {
            if (c->Device() == device && c->Alive() && device->Identity() == identity && c->Handler()) {
                c->Handler()(report);
                return;
            }
        }
    });
}

// A backend with one keyboard and one dongle, each plugged through Add.
std::unique_ptr<SimBackend> CreateDefaultSimBackend()
{
    auto backend = std::make_unique<SimBackend>();
    backend->Add(std::make_unique<SimKeyboard>());
    backend->Add(std::make_unique<SimDongle>());
    return backend;
}

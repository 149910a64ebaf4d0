// Keeps the list of HID devices of one backend, follows arrivals and
// removals, hands devices out to the objects that claim them, and turns their
// input reports into DeviceData signals on the GUI thread.
#pragma once

#include "platform/hid/hid_backend.h"
#include "platform/hid/hid_device.h"
#include "platform/hid/hid_trace.h"

#include <QObject>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class HidController : public QObject {
    Q_OBJECT
public:
    explicit HidController(std::unique_ptr<HidBackend> backend, QObject* parent = nullptr);
    ~HidController() override;

    HidBackend* Backend() const { return backend_.get(); }

    // Compares the backend's devices with the list: new ones are added,
    // vanished ones marked unplugged (and dropped unless checked out).
    // DeviceChange is emitted when anything changed, or always with force.
    void Enumerate(bool force = false);

    // While disabled, hot-plug notices only mark the list stale; enabling
    // enumerates at once (the program switches events on once its windows exist).
    void SetEventsEnabled(bool enabled);

    // Checks out the first free plugged device that accept() takes and that
    // opens; null when none. A device that cannot be opened is reported once.
    THidDevice* CheckOutByCallback(const std::function<bool(THidDevice*)>& accept);
    // Returns the device to the controller and clears the caller's pointer.
    void CheckIn(THidDevice*& device);

    std::vector<THidDevice*> Devices() const;
    bool Owns(const THidDevice* device) const;

    HidTrace& Trace() { return trace_; }

    // The last failure to open a device, for the user.
    QString LastOpenError() const { return lastOpenError_; }

signals:
    void DeviceChange();
    // Input report of an open device: its id and its data without the id byte.
    void DeviceData(THidDevice* device, uint8_t reportId, const QByteArray& data);
    // A device could not be opened (permissions, busy); each path once.
    void OpenFailed(const QString& path, const QString& error);

private:
    friend class THidDevice;
    void Deliver(THidDevice* device, const QByteArray& report);

    std::unique_ptr<HidBackend> backend_;
    std::vector<std::unique_ptr<THidDevice>> devices_;
    std::set<QString> reportedOpenFailures_;
    QString lastOpenError_;
    HidTrace trace_;
    bool eventsEnabled_ = true;
    bool stale_ = false;
};

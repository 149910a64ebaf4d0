/*
 * Keeps the list of HID devices the backend reports in step with plugging and unplugging, and
 * lends out opened connections. The backend's Changed signal runs Enumerate while events are
 * enabled and otherwise sets stale_. CheckOutByCallback opens the first free device a callback
 * accepts and routes its input reports through Deliver as DeviceData. CheckIn closes the
 * connection and drops entries already unplugged. A device removed while checked out keeps its
 * entry, without a connection, until it is checked in, so the owner's pointer stays valid.
 */
#include "platform/hid/hid_controller.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

HidController::HidController(std::unique_ptr<HidBackend> backend, QObject* parent)
    : QObject(parent), backend_(std::move(backend))
{
    // backend_ owns the backend, so detaching it from any Qt parent keeps it from being deleted
    // twice.
    backend_->setParent(nullptr);
    connect(backend_.get(), &HidBackend::Changed, this, [this] {
        if (eventsEnabled_)
            Enumerate();
        else
            stale_ = true;
    });
    // Tracing is on only when the variable is set and not empty.
    if (const char* path = std::getenv("QV_HID_TRACE"); path && *path)
        trace_.Open(QString::fromLocal8Bit(path));
}

HidController::~HidController()
{
    // Connections close before the backend that made them goes away.
    devices_.clear();
}

void HidController::SetEventsEnabled(bool enabled)
{
    eventsEnabled_ = enabled;
    if (enabled) {
        stale_ = false;
        // Forced, so DeviceChange is emitted even when the list did not change.
        Enumerate(true);
    }
}

void HidController::Enumerate(bool force)
{
    const std::vector<HidDeviceInfo> present = backend_->Enumerate();
    bool changed = false;

    // Removals: a device whose path and identity are no longer listed.
    for (auto it = devices_.begin(); it != devices_.end();) {
        THidDevice* d = it->get();
        const bool stillThere = std::any_of(present.begin(), present.end(), [d](const HidDeviceInfo& info) {
            return info.Path == d->info_.Path && info.Identity == d->info_.Identity;
        });
        // Matching on identity as well as path makes a different device at the same path count as
        // a removal plus an arrival.
        if (stillThere || !d->plugged_) {
            ++it;
            continue;
        }
        changed = true;
        d->plugged_ = false;
        trace_.Note(d->Path(), "removed");
        if (d->checkedOut_) {
            // The entry stays for its owner, marked unplugged and without a connection.
            d->connection_.reset(); // the owner checks it in on its next poll
            ++it;
        } else {
            it = devices_.erase(it);
        }
    }
    // Arrivals.
    for (const HidDeviceInfo& info : present) {
        // Only plugged entries match, so a device replugged while its old entry is still checked
        // out gets a new entry.
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&info](const auto& d) {
            return d->plugged_ && d->info_.Path == info.Path && d->info_.Identity == info.Identity;
        });
        if (known)
            continue;
        changed = true;
        trace_.Note(info.Path, QString("arrived %1:%2 version %3")
                                   .arg(info.Attributes.VendorID, 4, 16, QChar('0'))
                                   .arg(info.Attributes.ProductID, 4, 16, QChar('0'))
                                   .arg(info.Attributes.VersionNumber));
        devices_.push_back(std::make_unique<THidDevice>(this, info));
    }
    if (changed || force)
        emit DeviceChange();
}

THidDevice* HidController::CheckOutByCallback(const std::function<bool(THidDevice*)>& accept)
{
    for (const auto& d : devices_) {
        // Devices are tried in list order; a failed open moves on to the next candidate.
        if (!d->plugged_ || d->checkedOut_ || !accept(d.get()))
            continue;
        QString error;
        std::unique_ptr<HidConnection> conn = backend_->Open(d->info_, &error);
        if (!conn) {
            lastOpenError_ = error;
            // Each path's failure is warned about and signalled only once, until an open of that
            // path succeeds.
            if (reportedOpenFailures_.insert(d->Path()).second) {
                qWarning("%s", qPrintable(error));
                emit OpenFailed(d->Path(), error);
            }
            continue;
        }
        reportedOpenFailures_.erase(d->Path());
        d->connection_ = std::move(conn);
        d->checkedOut_ = true;
        trace_.Note(d->Path(), "opened");
        // The reader may outlive the controller; QPointer guards the controller, and Deliver
        // checks the device with Owns.
        QPointer<HidController> self(this);
        THidDevice* device = d.get();
        d->connection_->StartReading([self, device](const QByteArray& report) {
            if (self)
                self->Deliver(device, report);
        });
        return device;
    }
    return nullptr;
}

void HidController::CheckIn(THidDevice*& device)
{
    THidDevice* d = device;
    device = nullptr;
    // The caller's pointer is cleared even when the device is not ours.
    if (!d || !Owns(d))
        return;
    d->checkedOut_ = false;
    d->connection_.reset();
    trace_.Note(d->Path(), "closed");
    if (!d->plugged_) {
        // An unplugged entry is deleted now, and any other pointer to it becomes invalid.
        devices_.erase(std::find_if(devices_.begin(), devices_.end(), [d](const auto& p) { return p.get() == d; }));
    }
}

// Includes unplugged entries that are still checked out.
std::vector<THidDevice*> HidController::Devices() const
{
    std::vector<THidDevice*> out;
    for (const auto& d : devices_)
        out.push_back(d.get());
    return out;
}

bool HidController::Owns(const THidDevice* device) const
{
    return std::any_of(devices_.begin(), devices_.end(), [device](const auto& d) { return d.get() == device; });
}

void HidController::Deliver(THidDevice* device, const QByteArray& report)
{
    // The report was queued by the reader; the device may have been checked in since.
    if (!Owns(device) || !device->checkedOut_ || !device->connection_ || report.isEmpty())
        return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(report.constData());
    trace_.Log(device->Path(), false, "input", bytes, static_cast<size_t>(report.size()));
    // Byte 0 goes out as the report id and the rest as the payload.
    emit DeviceData(device, bytes[0], report.mid(1));
}

// The machine's HID devices through the kernel's hidraw nodes: udev lists them
// and reports hot-plug, the sysfs report descriptor tells their reports, and
// hidapi does the I/O.
#pragma once

#include "platform/hid/hid_backend.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

class HidrawBackend : public HidBackend {
    Q_OBJECT
public:
    explicit HidrawBackend(QObject* parent = nullptr);
    ~HidrawBackend() override;

    QString Name() const override { return QStringLiteral("hidraw"); }
    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidConnection> Open(const HidDeviceInfo& info, QString* error) override;

    // Only devices of these vendors are described (reading every descriptor
    // of the machine would be wasted work); empty = all.
    void SetVendorFilter(std::vector<uint16_t> vendors) { vendors_ = std::move(vendors); }

private:
    void OnMonitorReadable();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::vector<uint16_t> vendors_;
};

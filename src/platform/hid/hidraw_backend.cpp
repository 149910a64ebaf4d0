/*
 * Lists hidraw nodes through udev and describes each from its udev properties, its USB parent's
 * sysfs attributes and its sysfs report descriptor. A udev monitor, read by a QSocketNotifier on
 * the Qt event loop, only raises Changed; the caller then calls Enumerate again for the actual
 * list. Open checks access rights before hidapi opens the node, so a permission problem gets its
 * own message.
 */
#include "platform/hid/hidraw_backend.h"

#include "platform/hid/hid_descriptor.h"
#include "platform/hid/hidraw_connection.h"

#include <QFile>
#include <QSocketNotifier>

#include <libudev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// A null device or a missing attribute gives an empty string; values are trimmed.
QString SysAttr(udev_device* dev, const char* name)
{
    const char* v = dev ? udev_device_get_sysattr_value(dev, name) : nullptr;
    return v ? QString::fromUtf8(v).trimmed() : QString();
}

// HID_ID is "bus:vendor:product" in hex, e.g. "0003:0000062A:00008557".
bool ParseHidId(const char* text, uint16_t* vendor, uint16_t* product)
{
    if (!text)
        return false;
    // Only the vendor and product fields are used; the bus field is not checked.
    const QStringList parts = QString::fromLatin1(text).split(u':');
    if (parts.size() != 3)
        return false;
    bool okV = false, okP = false;
    const uint v = parts[1].toUInt(&okV, 16);
    const uint p = parts[2].toUInt(&okP, 16);
    // Each id must be hex and fit 16 bits, otherwise the device is not listed.
    if (!okV || !okP || v > 0xFFFF || p > 0xFFFF)
        return false;
    *vendor = static_cast<uint16_t>(v);
    *product = static_cast<uint16_t>(p);
    return true;
}

} // namespace

HidrawBackend::HidrawBackend(QObject* parent) : HidBackend(parent)
{
    // Without a udev context the backend lists nothing and never reports changes.
    udev_ = udev_new();
    if (!udev_)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // Hot-plug works only if the monitor is created, filtered to hidraw and receiving; otherwise
    // Enumerate still works but Changed never comes.
    if (monitor_ && udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) >= 0 &&
        udev_monitor_enable_receiving(monitor_) >= 0) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &HidrawBackend::OnMonitorReadable);
    }
}

HidrawBackend::~HidrawBackend()
{
    delete notifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

void HidrawBackend::OnMonitorReadable()
{
    bool any = false;
    // Drains every queued event and discards its contents, so a burst of plug events yields one
    // Changed.
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        udev_device_unref(dev);
        any = true;
    }
    if (any)
        emit Changed();
}

std::vector<HidDeviceInfo> HidrawBackend::Enumerate()
{
    std::vector<HidDeviceInfo> out;
    if (!udev_)
        return out;
    udev_enumerate* en = udev_enumerate_new(udev_);
    udev_enumerate_add_match_subsystem(en, "hidraw");
    udev_enumerate_scan_devices(en);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(en))
    {
        udev_device* raw = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (!raw)
            continue;
        const char* node = udev_device_get_devnode(raw);
        udev_device* hid = udev_device_get_parent_with_subsystem_devtype(raw, "hid", nullptr);
        HidDeviceInfo info;
        // A node is listed only with a device file, a hid parent, a HID_ID that parses and a
        // vendor that passes the filter.
        if (node && hid && ParseHidId(udev_device_get_property_value(hid, "HID_ID"), &info.Attributes.VendorID,
                                      &info.Attributes.ProductID) &&
            (vendors_.empty() ||
             std::find(vendors_.begin(), vendors_.end(), info.Attributes.VendorID) != vendors_.end())) {
            info.Path = QString::fromUtf8(node);
            QFile desc(QString::fromUtf8(udev_device_get_syspath(hid)) + "/report_descriptor");
            // At most 4096 bytes are read; an unreadable descriptor stays empty.
            if (desc.open(QIODevice::ReadOnly))
                info.ReportDescriptor = desc.read(4096);
            // A descriptor that fails to parse leaves Caps zero and ValueCaps empty, yet the
            // device is still listed.
            if (auto parsed = ParseReportDescriptor(info.ReportDescriptor)) {
                info.Caps = parsed->Caps;
                info.ValueCaps = parsed->ValueCaps;
            }
            udev_device* usb = udev_device_get_parent_with_subsystem_devtype(raw, "usb", "usb_device");
            // bcdDevice is hex text, so "0102" gives 0x0102; without a USB parent the version is
            // 0.
            info.Attributes.VersionNumber = static_cast<uint16_t>(SysAttr(usb, "bcdDevice").toUInt(nullptr, 16));
            info.ProductName = SysAttr(usb, "product");
            if (info.ProductName.isEmpty())
                info.ProductName = QString::fromUtf8(udev_device_get_property_value(hid, "HID_NAME"));
            // The USB address changes whenever the device enumerates again.
            const uint64_t bus = SysAttr(usb, "busnum").toULongLong();
            const uint64_t devnum = SysAttr(usb, "devnum").toULongLong();
            // Worked: bus 1 and devnum 5 give 0x100050000, plus the low 16 bits of the node's
            // device number.
            info.Identity = (bus << 32) | (devnum << 16) | (udev_device_get_devnum(raw) & 0xFFFF);
            out.push_back(std::move(info));
        }
        udev_device_unref(raw);
    }
    udev_enumerate_unref(en);
    return out;
}

std::unique_ptr<HidConnection> HidrawBackend::Open(const HidDeviceInfo& info, QString* error)
{
    const QByteArray node = info.Path.toLocal8Bit();
    // errno is saved at once, before building the message can change it.
    if (access(node.constData(), R_OK | W_OK) != 0) {
        const int err = errno;
        if (error) {
            *error = err == EACCES
                         ? QString("Cannot open %1 (%2): permission denied. The udev rule %3 gives the user "
                                   "at the seat access: install the program's package, or copy the rule (in "
                                   "lib/udev/rules.d of an installation or of a build folder) into "
                                   "/etc/udev/rules.d/, then plug the device in again.")
                               .arg(info.Path, info.ProductName, QStringLiteral(QV_UDEV_RULE_NAME))
                         : QString("Cannot open %1: %2").arg(info.Path, QString::fromLocal8Bit(strerror(err)));
        }
        return nullptr;
    }
    // The backend itself is the context on whose thread the connection delivers input reports.
    return HidrawConnection::Open(info, this, error);
}

/*
 * Holds a simulated device's identity and fault counters, and routes its input reports through the
 * backend. Info builds what enumeration shows, with the path "sim:" plus the name and capabilities
 * parsed from the current descriptor. The base handlers only record output reports and refuse
 * feature reports, so models override them. SendReply applies the reply faults in turn before
 * SendInput, which drops reports while unplugged and otherwise hands them to the backend with the
 * configured delay.
 */
#include "sim/sim_device.h"

#include "platform/hid/hid_descriptor.h"
#include "sim/sim_backend.h"

SimDevice::SimDevice(const QString& name, uint16_t vendor, uint16_t product, const QByteArray& descriptor)
    : name_(name), vendor_(vendor), product_(product), descriptor_(descriptor)
{
}

SimDevice::~SimDevice() = default;

void SimDevice::SetIds(uint16_t vendor, uint16_t product)
{
    vendor_ = vendor;
    product_ = product;
}

HidDeviceInfo SimDevice::Info() const
{
    HidDeviceInfo info;
    info.Path = QStringLiteral("sim:") + name_;
    info.Identity = identity_;
    info.Attributes = {vendor_, product_, version_};
    info.ProductName = productName_;
    info.ReportDescriptor = descriptor_;
    // If the descriptor does not parse, the caps keep their defaults and the rest of the info is
    // still returned.
    if (auto parsed = ParseReportDescriptor(descriptor_)) {
        info.Caps = parsed->Caps;
        info.ValueCaps = parsed->ValueCaps;
    }
    return info;
}

void SimDevice::OnOutputReport(const QByteArray& report)
{
    emit ReportSeen(QStringLiteral("output"), report);
}

bool SimDevice::OnGetFeature(QByteArray&, size_t)
{
    return false;
}

bool SimDevice::OnSetFeature(const QByteArray&)
{
    return false;
}

bool SimDevice::TakeUnplugFault()
{
    // Returns true only on the write that takes the count from 1 to 0. With 3, the third write
    // unplugs and later writes do not.
    if (faults_.unplugOnWrite <= 0)
        return false;
    return --faults_.unplugOnWrite == 0;
}

bool SimDevice::TakeFeatureUnplugFault()
{
    if (faults_.unplugOnFeature <= 0)
        return false;
    return --faults_.unplugOnFeature == 0;
}

void SimDevice::SendInput(const QByteArray& report)
{
    if (!plugged_ || !backend_)
        return;
    emit ReportSeen(QStringLiteral("input"), report);
    backend_->Deliver(this, report, faults_.replyDelayMs);
}

void SimDevice::SendReply(const QByteArray& report, uint8_t otherCode)
{
    // Each fault uses up one count per reply. A dropped reply takes precedence over the other
    // faults and is never sent.
    if (faults_.dropReplies > 0) {
        --faults_.dropReplies;
        return;
    }
    // A copy with byte 1 replaced by otherCode goes out first, and the reply itself still follows.
    if (faults_.otherCodeFirst > 0) {
        --faults_.otherCodeFirst;
        QByteArray other = report;
        if (other.size() > 1)
            other[1] = static_cast<char>(otherCode);
        SendInput(other);
    }
    if (faults_.wrongReplyLength > 0) {
        --faults_.wrongReplyLength;
        // The reply loses its last byte, and the full-length reply is not sent.
        SendInput(report.left(report.size() - 1));
        return;
    }
    SendInput(report);
}

// Report exchange between a device object and its HID device: claiming and
// losing the device, commands with their replies, feature reports, and the
// routing of input reports.
#include "devices/t_class_device.h"

#include "devices/device_host.h"
#include "devices/hid_access.h"
#include "platform/hid/hid_controller.h"
#include "platform/qel_tick.h"

#include <QCoreApplication>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t REPLY_TIMEOUT_MS = 5000;
// Ticks are whole milliseconds: a difference of 2 can be just over 1 ms, so
// the wait lasts until the difference exceeds the gap.
constexpr uint32_t IO_GAP_MS = 2;
constexpr int MAX_COMMAND_DATA = 251;
constexpr size_t STACK_FEATURE_BYTES = 1024;

// A report buffer of id byte + len data bytes, zeroed: on the stack for the
// usual sizes, on the heap beyond them.
class ReportBuffer {
public:
    explicit ReportBuffer(size_t len)
    {
        if (len > STACK_FEATURE_BYTES)
            heap_.resize(len + 1);
        data_ = heap_.empty() ? stack_.data() : heap_.data();
        std::fill_n(data_, len + 1, 0);
    }
    uint8_t* data() { return data_; }

private:
    std::array<uint8_t, STACK_FEATURE_BYTES + 1> stack_;
    std::vector<uint8_t> heap_;
    uint8_t* data_;
};

} // namespace

bool TClassDevice::WaitIoGap()
{
    const auto stillOurs = [this] { return !QelIsTerminating() && IsOpen() && IoSerial == AttachSerial; };
    if (QelTickSourceReplaced()) {
        // A test clock runs in whole (and faster) milliseconds.
        QelWaitUntil(
            [this, &stillOurs] { return !stillOurs() || QelTicksSince(LastIoTick) > IO_GAP_MS; }, IO_GAP_MS + 1);
    } else {
        // What arrived meanwhile is handled first, as in any wait; the rest of
        // the gap is under 2 ms and slept exactly instead of polled for.
        QCoreApplication::processEvents();
        if (stillOurs())
            std::this_thread::sleep_until(LastIoTime + std::chrono::milliseconds(IO_GAP_MS));
    }
    return IoSerial == AttachSerial && IsOpen();
}

bool TClassDevice::SendCommand(uint8_t cmd, uint16_t param, const uint8_t* data, int len)
{
    CommandBusy = true;
    IoSerial = AttachSerial;
    bool result = false;
    const auto finish = [this](bool r) {
        CommandBusy = false;
        IoSerial = AttachSerial;
        return r;
    };
    if (!HidDevice || len < 0 || len > MAX_COMMAND_DATA || !FirmwareAccepted || TransferBlocksReports() || !IsOpen())
        return finish(false);

    std::array<uint8_t, 256> buf{};
    buf[0] = GetCommandReportId();
    buf[1] = cmd;
    buf[2] = static_cast<uint8_t>(param & 0xFF);
    buf[3] = static_cast<uint8_t>(param >> 8);
    buf[4] = static_cast<uint8_t>(len);
    if (data && len > 0)
        std::copy_n(data, len, buf.begin() + 5);

    LastReplyCommand = 0xFFFFFFFFu;
    if (!WaitIoGap()) {
        MarkIo();
        return finish(false);
    }
    const size_t outLen = HidDevice ? HidDevice->Caps().OutputReportByteLength : 0;
    size_t written = 0;
    // A device without an output report (the dongle) fails here at once.
    const bool wrote = outLen > 0 && outLen <= buf.size() && HidDevice->WriteFile(buf.data(), outLen, &written);
    MarkIo();
    if (!wrote || !HidDevice || written != HidDevice->Caps().OutputReportByteLength)
        return finish(false);

    QelWaitUntil(
        [this, cmd] {
            return QelIsTerminating() || IoSerial != AttachSerial || !IsOpen() || LastReplyCommand == cmd;
        },
        REPLY_TIMEOUT_MS);
    result = IoSerial == AttachSerial && LastReplyCommand == cmd;
    return finish(result);
}

bool TClassDevice::GetFeatureReport(uint8_t reportId, uint8_t* out, uint16_t len)
{
    IoSerial = AttachSerial;
    bool result = false;
    if (len > 0 && FirmwareAccepted && !TransferBlocksReports() && IsOpen()) {
        ReportBuffer report(len);
        uint8_t* buf = report.data();
        buf[0] = reportId;
        if (WaitIoGap()) {
            result = HidDevice->GetFeature(buf, static_cast<size_t>(len) + 1) && buf[0] == reportId;
            if (result && out)
                std::copy_n(buf + 1, len, out);
        }
        MarkIo();
    }
    IoSerial = AttachSerial;
    return result;
}

bool TClassDevice::SetFeatureReport(uint8_t reportId, const uint8_t* data, uint16_t len)
{
    IoSerial = AttachSerial;
    bool result = false;
    if (len > 0 && data && FirmwareAccepted && !TransferBlocksReports() && IsOpen()) {
        ReportBuffer report(len);
        uint8_t* buf = report.data();
        buf[0] = reportId;
        std::copy_n(data, len, buf + 1);
        if (WaitIoGap())
            result = HidDevice->SetFeature(buf, static_cast<size_t>(len) + 1);
        MarkIo();
    }
    IoSerial = AttachSerial;
    return result;
}

void TClassDevice::ForgetHidDevice()
{
    if (HidController* hid = Host()->Hid())
        hid->CheckIn(HidDevice);
    HidDevice = nullptr;
    FirmwareVersion = -1;
    ProductName.clear();
    DeviceReady = false;
    CommandBusy = false;
    UpdateDeselected = true;
    UpdateAvailable = false;
    ForceDownload = false;
    FirmwareLines.clear();
    InitFirmwareInfo();
    for (QString& p : ProfilePrograms)
        p.clear();
    OnDetached();
    MarkIo();
}

int TClassDevice::Poll()
{
    if (QelIsTerminating())
        return 0;
    int result = 0;
    if (HidDevice && HidDevice->IsCheckedOut() && !HidDevice->IsPluggedIn()) {
        ForgetHidDevice();
        result = -1;
    }
    if (HidDevice)
        return result;

    if (HidController* hid = Host()->Hid())
        HidDevice = hid->CheckOutByCallback([this](THidDevice* dev) { return MatchHidDevice(dev); });

    if (IsVirtual() && !Probed)
        result = 1;
    if (!IsVirtual() && !IsOpen())
        return result;

    if (IsOpen()) {
        AttachSerial += 1;
        MarkIo();
        CommandBusy = false;
        FirmwareVersion = HidDevice->Attributes().VersionNumber;
        ProductName = HidDevice->ProductName();
        FirmwareAccepted = GetMinFirmwareVersion() <= FirmwareVersion && FirmwareVersion <= GetMaxFirmwareVersion();
        InitFirmwareInfo();
    } else {
        FirmwareAccepted = true;
    }
    for (QString& p : ProfilePrograms)
        p.clear();
    OnAttached();
    if (IsOpen())
        SendTick();
    Probed = true;
    return 1;
}

bool TClassDevice::DispatchInput(const THidDevice* hidDevice, uint8_t reportId, int size, const uint8_t* data)
{
    if (QelIsTerminating() || !FirmwareAccepted || !HidIsSame(hidDevice, HidDevice) || size <= 0 || !data)
        return false;
    if (!HandleInputReport(reportId, data, size))
        return false;
    LastReplyCommand = data[0];
    return true;
}

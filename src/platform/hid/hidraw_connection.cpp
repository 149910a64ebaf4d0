/*
 * HidrawConnection wraps one hidapi handle for writes and feature reports, while StartReading
 * starts a HidrawReader thread that reads input reports and posts each one to the context object
 * through a queued call. The destructor stops and joins that thread before closing the handle, so
 * reading never outlives the handle.
 */
#include "platform/hid/hidraw_connection.h"

#include <QMetaObject>

#include <hidapi/hidapi.h>

#include <vector>

HidrawReader::HidrawReader(hid_device_* dev, size_t reportLength, QObject* context,
                           HidConnection::InputHandler handler)
    : dev_(dev), length_(reportLength), context_(context), handler_(std::move(handler))
{
}

void HidrawReader::run()
{
    // One byte over the report length, and at least 64, leaves room for a leading report id.
    std::vector<unsigned char> buf(std::max<size_t>(length_, 64) + 1);
    while (!stop_) {
        // The 100 ms timeout lets the loop notice Stop within that time even when the device sends
        // nothing.
        const int n = hid_read_timeout(dev_, buf.data(), buf.size(), 100);
        if (n < 0)
            return; // the device went away; the removal event follows
        if (n == 0)
            continue;
        QByteArray report(reinterpret_cast<const char*>(buf.data()), n);
        // Handler and report are copied into the queued call, so it runs later on the context's
        // thread without touching this thread's buffer.
        auto handler = handler_;
        QMetaObject::invokeMethod(context_, [handler, report] { handler(report); }, Qt::QueuedConnection);
    }
}

std::unique_ptr<HidConnection> HidrawConnection::Open(const HidDeviceInfo& info, QObject* context, QString* error)
{
    // hid_init runs once per process and its result is kept, so a failure is never retried.
    static const bool initialised = hid_init() == 0;
    if (!initialised) {
        if (error)
            *error = QStringLiteral("The HID library could not start.");
        return nullptr;
    }
    hid_device* dev = hid_open_path(info.Path.toLocal8Bit().constData());
    if (!dev) {
        if (error)
            *error = QString("Cannot open %1 (%2).").arg(info.Path, info.ProductName);
        return nullptr;
    }
    // Numbered when any value cap of any report type has a nonzero report id.
    const bool numbered = std::any_of(info.ValueCaps.begin(), info.ValueCaps.end(), [](const auto& caps) {
        return std::any_of(caps.begin(), caps.end(), [](const HidValueCap& c) { return c.ReportID != 0; });
    });
    return std::unique_ptr<HidConnection>(new HidrawConnection(dev, info.Caps.InputReportByteLength, numbered, context));
}

HidrawConnection::HidrawConnection(hid_device_* dev, size_t inputLength, bool numbered, QObject* context)
    : dev_(dev), inputLength_(inputLength), numbered_(numbered), context_(context)
{
}

HidrawConnection::~HidrawConnection()
{
    if (reader_) {
        reader_->Stop();
        // wait blocks until run returns, which takes at most about one read timeout after Stop.
        reader_->wait();
    }
    hid_close(dev_);
}

int HidrawConnection::Write(const uint8_t* data, size_t length)
{
    return hid_write(dev_, data, length);
}

int HidrawConnection::GetFeature(uint8_t* buffer, size_t length)
{
    return hid_get_feature_report(dev_, buffer, length);
}

int HidrawConnection::SetFeature(const uint8_t* data, size_t length)
{
    return hid_send_feature_report(dev_, data, length);
}

void HidrawConnection::StartReading(InputHandler handler)
{
    // Devices without report ids deliver bare data: put the id byte 0 in front
    // so every report reaches the controller in one shape.
    InputHandler shaped = numbered_ ? std::move(handler) : InputHandler([handler](const QByteArray& r) {
        handler(QByteArray(1, '\0') + r);
    });
    reader_ = std::make_unique<HidrawReader>(dev_, inputLength_, context_, std::move(shaped));
    reader_->start();
}

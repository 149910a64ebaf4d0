/*
 * Passes output and feature reports of one device to its connection and logs every attempt, failed
 * ones included, in the controller's trace.
 */
#include "platform/hid/hid_device.h"

#include "platform/hid/hid_controller.h"

THidDevice::THidDevice(HidController* controller, HidDeviceInfo info) : controller_(controller), info_(std::move(info))
{
}

THidDevice::~THidDevice() = default;

bool THidDevice::WriteFile(const uint8_t* data, size_t length, size_t* written)
{
    if (written)
        *written = 0;
    // An unplugged device, or one with no connection, fails without reaching the backend, and
    // *written stays 0.
    const int n = (connection_ && plugged_) ? connection_->Write(data, length) : -1;
    controller_->Trace().Log(info_.Path, true, "output", data, length, n >= 0);
    if (n < 0)
        return false;
    if (written)
        *written = static_cast<size_t>(n);
    return true;
}

bool THidDevice::GetFeature(uint8_t* buffer, size_t length)
{
    const int n = (connection_ && plugged_ && length > 0) ? connection_->GetFeature(buffer, length) : -1;
    // On failure only the id byte the caller put in buffer[0] is logged, since the buffer holds no
    // answer.
    controller_->Trace().Log(info_.Path, false, "feature", buffer, n > 0 ? static_cast<size_t>(n) : std::min<size_t>(length, 1),
                             n > 0);
    // A read of zero bytes counts as failure, while SetFeature succeeds on any non-negative count.
    return n > 0;
}

bool THidDevice::SetFeature(const uint8_t* data, size_t length)
{
    const int n = (connection_ && plugged_ && length > 0) ? connection_->SetFeature(data, length) : -1;
    controller_->Trace().Log(info_.Path, true, "feature", data, length, n >= 0);
    return n >= 0;
}

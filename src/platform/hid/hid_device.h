// One HID device as the controller keeps it. Device objects check it out to
// use it and check it in when it is gone; while checked out it outlives its
// removal, reporting IsPluggedIn() false.
#pragma once

#include "platform/hid/hid_backend.h"
#include "platform/hid/hid_types.h"

#include <memory>

class HidController;

class THidDevice {
public:
    THidDevice(HidController* controller, HidDeviceInfo info);
    ~THidDevice();

    bool IsPluggedIn() const { return plugged_; }
    bool IsCheckedOut() const { return checkedOut_; }

    const HidDeviceInfo& Info() const { return info_; }
    const HidAttributes& Attributes() const { return info_.Attributes; }
    const HidCaps& Caps() const { return info_.Caps; }
    const QString& ProductName() const { return info_.ProductName; }
    const QString& Path() const { return info_.Path; }
    // Differs after the device enumerated again (e.g. a reboot of its firmware).
    uint64_t BusNumber() const { return info_.Identity; }
    const std::vector<HidValueCap>& ValueCaps(HidReportType type) const
    {
        return info_.ValueCaps[static_cast<int>(type)];
    }

    // Writes an output report; *written gets the bytes the device took.
    bool WriteFile(const uint8_t* data, size_t length, size_t* written);
    // buffer[0] holds the report id; length counts it.
    bool GetFeature(uint8_t* buffer, size_t length);
    bool SetFeature(const uint8_t* data, size_t length);

private:
    friend class HidController;

    HidController* controller_;
    HidDeviceInfo info_;
    std::unique_ptr<HidConnection> connection_;
    bool plugged_ = true;
    bool checkedOut_ = false;
};

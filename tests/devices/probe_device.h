// The keyboard model with its protocol taken out: it claims the keyboard as
// the real class does, accepts report 8 replies of 63 bytes and records what
// reached it, so the HID layer can be tested on its own.
#pragma once

#include "devices/device_5126.h"

#include <QByteArray>
#include <vector>

class ProbeDevice : public TClassDevice5126 {
public:
    void OnAttached() override { ++attached; }
    void OnDetached() override { ++detached; }
    bool HandleInputReport(uint8_t reportId, const uint8_t* data, int size) override
    {
        if (reportId != 8 || size != 63)
            return false;
        received.emplace_back(reinterpret_cast<const char*>(data), size);
        return true;
    }
    void InitFirmwareInfo() override { ++firmwareInfoCalls; }

    int attached = 0;
    int detached = 0;
    int firmwareInfoCalls = 0;
    std::vector<QByteArray> received;
};

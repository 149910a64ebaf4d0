// The simulated dongle: identity and the seams of its feature-report
// protocol; the button memory and commands follow its protocol's own work.
#pragma once

#include "sim/sim_device.h"

class SimDongle : public SimDevice {
    Q_OBJECT
public:
    static constexpr uint16_t VENDOR = 0x062A;
    static constexpr uint16_t PRODUCT = 0x38CC;

    explicit SimDongle(const QString& name = QStringLiteral("dongle"));

    // The status record's hardware-OK flag (byte 1, bit 7).
    void SetHardwareOk(bool ok) { hardwareOk_ = ok; }
    bool HardwareOk() const { return hardwareOk_; }

private:
    bool hardwareOk_ = true;
};

// Which devices the program talks to: the machine's, or simulated ones.
#pragma once

#include "platform/hid/hid_backend.h"

#include <QString>

#include <memory>

enum class DeviceSource {
    Auto,      // the machine's when one of our devices is plugged in, else simulated
    Hardware,
    Simulator,
};

// QV_SIMULATE=1 asks for the simulator, QV_SIMULATE=0 for hardware.
DeviceSource DeviceSourceFromEnvironment(DeviceSource fallback);

// True when a supported device is plugged into the machine.
bool SupportedHardwarePresent();

// The backend for a source. Simulated devices keep their memory in
// simStateFolder (when given), so that they remember settings between runs,
// and show the faults QV_SIM_FAULTS arms (sim/sim_fault_options.h). A wrong
// QV_SIM_FAULTS arms nothing and says why in *faultError; the backend is
// still made.
std::unique_ptr<HidBackend> CreateHidBackend(DeviceSource source, const QString& simStateFolder, bool* simulated,
                                             QString* faultError = nullptr);

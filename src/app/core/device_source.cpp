/*
 * Chooses between the machine's hidraw devices and simulated ones, and builds the matching
 * backend. QV_SIMULATE can override the caller's choice through DeviceSourceFromEnvironment. For
 * Auto, CreateHidBackend probes with a throwaway HidrawBackend and falls back to the simulator
 * when nothing supported is plugged in. The probe and the real backend both filter by the vendors
 * of SupportedModels, and the presence check also compares product ids. The simulated backend is
 * then adjusted from the environment: state files, a firmware override and armed faults.
 */
#include "app/core/device_source.h"

#include "devices/device_table.h"
#include "platform/hid/hidraw_backend.h"
#include "sim/sim_backend.h"
#include "sim/sim_dongle.h"
#include "sim/sim_fault_options.h"
#include "sim/sim_keyboard.h"

#include <QDir>

#include <algorithm>

namespace {

// Vendor ids of the supported models without duplicates, in the order first seen, so two models of
// one vendor give one entry.
std::vector<uint16_t> SupportedVendors()
{
    std::vector<uint16_t> vendors;
    for (const SupportedModel& m : SupportedModels())
        if (std::find(vendors.begin(), vendors.end(), m.VendorId) == vendors.end())
            vendors.push_back(m.VendorId);
    return vendors;
}

} // namespace

DeviceSource DeviceSourceFromEnvironment(DeviceSource fallback)
{
    // Only the exact values "1" and "0" count; an unset variable or anything else, such as "true",
    // keeps fallback.
    const QByteArray v = qgetenv("QV_SIMULATE");
    if (v == "1")
        return DeviceSource::Simulator;
    if (v == "0")
        return DeviceSource::Hardware;
    return fallback;
}

bool SupportedHardwarePresent()
{
    HidrawBackend probe;
    probe.SetVendorFilter(SupportedVendors());
    // The filter only narrows enumeration by vendor. A device of a supported vendor with an
    // unlisted product id does not count as present.
    for (const HidDeviceInfo& info : probe.Enumerate())
        for (const SupportedModel& m : SupportedModels())
            if (info.Attributes.VendorID == m.VendorId && info.Attributes.ProductID == m.ProductId)
                return true;
    return false;
}

std::unique_ptr<HidBackend> CreateHidBackend(DeviceSource source, const QString& simStateFolder, bool* simulated,
                                             QString* faultError)
{
    const bool simulate =
        source == DeviceSource::Simulator || (source == DeviceSource::Auto && !SupportedHardwarePresent());
    if (simulated)
        *simulated = simulate;
    if (!simulate) {
        auto real = std::make_unique<HidrawBackend>();
        real->SetVendorFilter(SupportedVendors());
        return real;
    }
    auto sim = CreateDefaultSimBackend();
    // State files are set only when the folder exists or can be made; otherwise no device gets
    // one. A device named kb gets kb.state inside the folder.
    if (!simStateFolder.isEmpty() && QDir().mkpath(simStateFolder)) {
        for (const auto& d : sim->Devices()) {
            const QString state = QDir(simStateFolder).filePath(d->Name() + QStringLiteral(".state"));
            if (auto* kb = qobject_cast<SimKeyboard*>(d.get()))
                kb->SetStateFile(state);
            else if (auto* dongle = qobject_cast<SimDongle*>(d.get()))
                dongle->SetStateFile(state);
        }
    }
    // QV_SIM_KEYBOARD_VERSION=0x0006 starts the simulated keyboard at another
    // firmware than the one it remembers, e.g. to be offered an update.
    bool versionGiven = false;
    // Base 0 accepts 0x0006, 6 or octal 06. Unparsable text or a value above 0xFFFF leaves every
    // simulated keyboard's firmware as it is.
    const uint version = qEnvironmentVariable("QV_SIM_KEYBOARD_VERSION").toUInt(&versionGiven, 0);
    if (versionGiven && version <= 0xFFFF)
        for (const auto& d : sim->Devices())
            if (auto* kb = qobject_cast<SimKeyboard*>(d.get()))
                kb->SetFirmwareVersion(static_cast<uint16_t>(version));
    const QString faults = qEnvironmentVariable("QV_SIM_FAULTS");
    QString why;
    // A blank or whitespace-only QV_SIM_FAULTS arms nothing and reports nothing. The error text is
    // written only when faultError is given.
    if (!faults.trimmed().isEmpty() && !ArmSimFaults(*sim, faults, &why) && faultError)
        *faultError = QStringLiteral("QV_SIM_FAULTS: %1").arg(why);
    return sim;
}

#include "sim/sim_dongle.h"

#include "sim/sim_descriptor.h"

SimDongle::SimDongle(const QString& name) : SimDevice(name, VENDOR, PRODUCT, DongleDescriptor())
{
    SetVersion(0x0015);
    SetProductName(QStringLiteral("R27QD Dual Receiver (simulated)"));
}

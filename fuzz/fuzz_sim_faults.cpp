// QV_SIM_FAULTS texts: any text is either refused or arms faults.
#include "fuzz/fuzz_support.h"
#include "sim/sim_fault_options.h"

// A refused text must carry a non-empty reason. Each accepted entry is armed on one fresh
// SimFaults, so a fault in arming shows up as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<SimFaultEntry> entries;
    QString error;
    if (!ParseSimFaultOptions(QString::fromUtf8(fuzz::Bytes(data, size)), &entries, &error)) {
        if (error.isEmpty())
            fuzz::Broken("a refused fault text without a reason");
        return 0;
    }
    SimFaults faults;
    for (const SimFaultEntry& e : entries)
        ArmSimFault(faults, e);
    return 0;
}

// Keyboard profile files ("Default1.V618"): decoded whatever they hold, and a
// decoded record survives being written and read again unchanged.
#include "devices/keyboard_profile.h"
#include "fuzz/fuzz_support.h"
#include "platform/checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseProfileRecord(fuzz::Bytes(data, size));
    ProfileFileProblem problem = ProfileFileProblem::None;
    auto record = ParseProfileRecord(fuzz::Sealed(data, size, Sum16), &problem);
    if (!record)
        return 0;
    const auto again = ParseProfileRecord(SerializeProfileRecord(*record));
    if (!again || !(*again == *record))
        fuzz::Broken("a profile read back differs from the one written");
    return 0;
}

// Dongle profile files: decoded whatever they hold, and a decoded profile
// survives being written and read again unchanged.
#include "devices/dongle_profile.h"
#include "fuzz/fuzz_support.h"
#include "platform/checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseDongleProfile(fuzz::Span(data, size));
    const QByteArray sealed = fuzz::Sealed(data, size, DongleSum16);
    auto profile = ParseDongleProfile(fuzz::Span(sealed));
    if (!profile)
        return 0;
    const QByteArray written = SerializeDongleProfile(*profile);
    const auto again = ParseDongleProfile(fuzz::Span(written));
    if (!again || !(*again == *profile))
        fuzz::Broken("a dongle profile read back differs from the one written");
    return 0;
}

// Window shapes from BMP masks.
#include "fuzz/fuzz_support.h"
#include "platform/mask_region.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the transparent colour, as skins choose theirs.
    const QelColor transparent = (data[0] & 1) ? QelColor{0x00FF00FF} : data[0] * QelColor{0x010101};
    BuildMaskRectsFromBytes(fuzz::Span(data + 1, size - 1), transparent);
    return 0;
}

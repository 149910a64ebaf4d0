// BMP pictures of every depth and coding.
#include "fuzz/fuzz_support.h"
#include "platform/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    DecodeBmp(fuzz::Span(data, size), &error);
    return 0;
}

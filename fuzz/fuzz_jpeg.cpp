// JPEG pictures, with both decoding qualities the program uses.
#include "fuzz/fuzz_support.h"
#include "platform/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::string error;
    DecodeJpeg(fuzz::Span(data + 1, size - 1), (data[0] & 1) ? JpegQuality::Best : JpegQuality::Fast, &error);
    return 0;
}

// HID report descriptors, as a device (or a broken one) presents them.
#include "fuzz/fuzz_support.h"
#include "platform/hid/hid_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    ParseReportDescriptor(fuzz::Bytes(data, size), &error);
    return 0;
}

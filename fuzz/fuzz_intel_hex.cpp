// Firmware files: Intel HEX text into the flash picture, then the checks the
// program makes before it offers a file for writing.
#include "devices/firmware_image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FirmwareImage image;
    QString error;
    if (!ParseIntelHex(fuzz::Bytes(data, size), image, &error))
        return 0;
    const FirmwareImageInfo info = ReadFirmwareImageInfo(image);
    QString why;
    CheckFirmwareImage(image, info.FamilyId, -1, &why);
    CheckFirmwareImage(image, QStringLiteral("XF-5126-QB4410C"), 7, &why);
    FirmwareImageSum32(image, info.EndAddress);
    return 0;
}

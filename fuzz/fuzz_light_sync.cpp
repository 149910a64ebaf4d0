// "lightSyncData.bin": any record decodes, the values the program uses stay
// in their tables, and a record survives being written and read again.
#include "devices/light_sync_record.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto record = ParseLightSyncRecord(fuzz::Span(data, size));
    if (!record)
        return 0;
    LightSyncEffectTextId(LightSyncEffectIndex(*record));
    LightSyncSpeedLevel(*record);
    LightSyncBrightnessLevel(*record);
    for (int kind = -1; kind <= 32; ++kind)
        LightSyncHasKind(*record, kind);
    const QByteArray file = SerializeLightSyncFile(*record);
    const auto again = ParseLightSyncRecord(fuzz::Span(file));
    if (!again || !(*again == *record))
        fuzz::Broken("a light sync record read back differs from the one written");
    return 0;
}

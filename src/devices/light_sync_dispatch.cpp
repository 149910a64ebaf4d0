/*
 * Hands a light sync record to each device in the table that is available and supports light sync,
 * and gathers the kinds of those devices. Both entry points walk the table through the same
 * filter, so the kinds reported present are exactly those the dispatch can reach.
 */
#include "devices/light_sync_dispatch.h"

#include "devices/device_table.h"
#include "devices/light_sync_record.h"

namespace {

// A kind outside the 32 bits of a mask names no device; shifting by it would
// be undefined, so it simply matches nothing.
bool TakesPart(int kinds, int kind)
{
    // The all-kinds value (-1) matches any device reporting at least one kind; a device reporting
    // 0 kinds never takes part.
    if (kind == LIGHT_SYNC_ALL_KINDS)
        return kinds != 0;
    if (kind < 0 || kind >= 32)
        return false;
    // Cast to unsigned so bit 31 can be tested: kinds 0x5 with kind 2 gives 0x5 & 0x4, so the
    // device takes part.
    return (static_cast<uint32_t>(kinds) & (1u << kind)) != 0;
}

template <typename F>
void ForEachLightSyncDevice(F&& f)
{
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        if (d && d->IsAvailable(false) && d->SupportsLightSync())
            f(d);
    }
}

} // namespace

int DispatchLightSync(const LightSyncRecord* record, int a, uint8_t b, int kind)
{
    ForEachLightSyncDevice([&](TClassDevice* d) {
        const int kinds = d->GetLightSyncKinds();
        if (!TakesPart(kinds, kind))
            return;
        // A null record is passed through unchanged. Otherwise, a mouse-only device (kinds 0x2)
        // offered a record with DeviceMask 0x1 shares no bit, so it gets null, 0, 0, and a and b
        // are dropped.
        if (!record || (static_cast<uint32_t>(kinds) & record->DeviceMask) != 0)
            d->ApplyLightSync(record, a, b);
        else
            d->ApplyLightSync(nullptr, 0, 0);
    });
    // This is the table size, not the number of devices reached.
    return DeviceCount;
}

int LightSyncKindsPresent()
{
    int kinds = 0;
    ForEachLightSyncDevice([&](TClassDevice* d) { kinds |= d->GetLightSyncKinds(); });
    return kinds;
}

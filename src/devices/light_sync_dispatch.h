// Handing the light sync record to the devices of the table.
#pragma once

struct LightSyncRecord;

#include <cstdint>

constexpr int LIGHT_SYNC_ALL_KINDS = -1;

// What `a` tells a device about the record it is given: one the user is
// still trying out in the editor, or the one the program keeps.
constexpr int LIGHT_SYNC_PREVIEW = 0;
constexpr int LIGHT_SYNC_KEPT = 1;

// Offers the record to every available device (in table order) whose class
// supports light sync and whose kinds include `kind` (LIGHT_SYNC_ALL_KINDS:
// any kind). A device whose kinds share no bit with the record's device mask
// is given no record, which switches light sync off on it; a null record is
// passed on as it is. Any record can be sent, so a caller can put back what
// the devices showed before a preview. Returns the size of the table.
int DispatchLightSync(const LightSyncRecord* record, int a, uint8_t b, int kind);

// The device kinds present: the kinds of every available device that
// supports light sync, OR-ed together.
int LightSyncKindsPresent();

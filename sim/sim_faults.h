// Faults a simulated device can be told to show. Counters count down as the
// fault happens; sets and flags hold until cleared.
#pragma once

#include <cstdint>
#include <set>

struct SimFaults {
    int dropReplies = 0;        // the next N replies are never sent
    int replyDelayMs = 0;       // every reply (and event) is sent this late
    int otherCodeFirst = 0;     // the next N replies are preceded by a report with another code
    int wrongReplyLength = 0;   // the next N replies are one byte short
    int unplugOnWrite = 0;      // the Nth next output report unplugs the device instead of being answered
    bool replugAfterUnplug = false; // ... and the device comes back with a new identity right after
    std::set<uint8_t> failGetFeature; // feature report ids whose reads fail
    std::set<uint8_t> failSetFeature; // feature report ids whose writes fail
    bool failWrites = false;    // output reports are refused
};

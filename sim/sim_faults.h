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
    int unplugOnFeature = 0;    // the Nth next feature report (set or get) unplugs the device and fails

    // The keyboard's firmware loader.
    int refuseHandshakeBlock = -1; // this handshake block (0..8) is refused ...
    int refuseHandshakes = 0;      // ... in the next N handshakes
    int loaderNotReady = 0;        // the next N answer reads say "not ready" (another command in byte 1)
    int loaderBadAnswerSum = 0;    // the next N answers carry a wrong sum
    int loaderBadAnswerAddress = 0; // the next N answers name another address
    int loaderErrorAddress = -1;   // erase, write and verify at this address answer a flash error
    int loaderVerifyMismatch = 0;  // the next N verify answers have a byte that differs from the flash
    bool loaderNoReenumeration = false; // after the run command the keyboard never leaves
    int loaderReturnDelayMs = -1;  // ticks from leaving to coming back; -1: the usual few hundred
    bool loaderReturnOldVersion = false; // it comes back at the version it had before

    // The dongle.
    int dongleBusyPolls = 0;        // every command answers "busy" to this many polls before "done"
    bool dongleStuckBusy = false;   // commands never get done
    int dongleWrongReadData = 0;    // the next N memory reads return one byte changed
    bool dongleStatusWithoutMode = false; // the status record does not carry the mode byte
};

// The program's millisecond clock. Waits compare ticks with unsigned
// differences, so the 32-bit wrap-around after 49 days does no harm. Tests may
// replace the source to run long time-outs quickly.
#pragma once

#include <cstdint>
#include <functional>

uint32_t QelGetTickCount();

// Installs another tick source (nullptr restores the monotonic clock).
void QelSetTickSource(std::function<uint32_t()> source);

// True while a tick source other than the monotonic clock is installed.
bool QelTickSourceReplaced();

// Milliseconds from `since` to now, wrap-around safe.
inline uint32_t QelTicksSince(uint32_t since)
{
    return QelGetTickCount() - since;
}

// Processes events until done() holds, the program quits, or timeoutMs have
// passed on the tick clock. Sleeps between events instead of spinning.
// True when done() held.
bool QelWaitUntil(const std::function<bool()>& done, uint32_t timeoutMs);
// How many QelWaitUntil calls are running, one inside the other. Work that
// must not start in the middle of a device exchange waits until it is 0.
int QelWaitDepth();

// Set by the shell once an exit is under way: waits end early and device
// sequences stop instead of starting new exchanges.
void QelSetTerminating(bool terminating);
bool QelIsTerminating();

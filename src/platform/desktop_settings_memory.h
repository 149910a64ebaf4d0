// Desktop settings kept in memory, for tests and for machines without a
// desktop. Counts the changes so tests can see that equal values are left alone.
#pragma once

#include "platform/desktop_settings.h"

// Each getter and setter maps onto a public field, and tests set available to false to play a
// desktop that answers nothing.
class MemoryDesktopSettings : public DesktopSettings {
public:
    bool GetKeyboardDelay(int* value) override { return Get(delay, value); }
    bool SetKeyboardDelay(int value, bool persist) override { return Set(delay, value, persist); }
    bool GetKeyboardSpeed(int* value) override { return Get(speed, value); }
    bool SetKeyboardSpeed(int value, bool persist) override { return Set(speed, value, persist); }
    bool GetMouseSpeed(int* value) override { return Get(mouseSpeed, value); }
    bool SetMouseSpeed(int value, bool persist) override { return Set(mouseSpeed, value, persist); }
    bool GetMouseAcceleration(bool* on) override
    {
        *on = acceleration != 0;
        return available;
    }
    // Kept as 0 or 1 so that it can share Set and its counters.
    bool SetMouseAcceleration(bool on, bool persist) override { return Set(acceleration, on ? 1 : 0, persist); }
    bool GetDoubleClickTime(int* ms) override { return Get(doubleClick, ms); }
    bool SetDoubleClickTime(int ms, bool persist) override { return Set(doubleClick, ms, persist); }

    bool available = true; // false: the desktop answers nothing
    int delay = 1;
    int speed = 31;
    int mouseSpeed = 10;
    int acceleration = 1;
    int doubleClick = 500;
    // Counts every successful Set, including those that store the value already held.
    int changes = 0;
    // Counts only the successful Sets with persist on.
    int persistedChanges = 0;

private:
    bool Get(int field, int* out) const
    {
        if (!available)
            return false;
        *out = field;
        return true;
    }
    // When unavailable, the field and both counters stay as they were.
    bool Set(int& field, int value, bool persist)
    {
        if (!available)
            return false;
        field = value;
        ++changes;
        if (persist)
            ++persistedChanges;
        return true;
    }
};

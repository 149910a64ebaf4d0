// A key event as the macro recorder receives it: a PC scan code (set 1) with
// the extended, injected and release flags, the virtual key and the event's
// time. The key hook that produces them lives with the main window; the
// dialogs that take them only need these types.
#pragma once

#include <cstdint>
#include <functional>

// The release flag of a key event; the others are KEY_FLAG_EXTENDED and
// KEY_FLAG_INJECTED of key_codes.h.
constexpr int KEY_HOOK_FLAG_UP = 0x80;

struct KeyHookEvent {
    int virtualKey = 0;
    int scanCode = 0; // set 1; 0 for a key without one
    int flags = 0;
    uint32_t time = 0; // ms, from the event
    bool Down() const { return !(flags & KEY_HOOK_FLAG_UP); }
};

// Returns true when it took the event.
using KeyRecorder = std::function<bool(const KeyHookEvent&)>;

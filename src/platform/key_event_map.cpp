#include "platform/key_event_map.h"

#include "platform/key_codes.h"

namespace {

struct Mapped {
    int evdev;
    int scan;
    int flags;
};

constexpr int E0 = KEY_FLAG_EXTENDED;
constexpr int MEDIA = KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED;

// Input codes whose scan code differs from the code itself, or that need the
// E0 prefix or count as media keys.
const Mapped kMapped[] = {
    {54, 0x36, E0},    // right Shift reaches the recorder as an extended key
    {69, 0x45, E0},    // Num Lock
    {86, 0x56, 0},     // the key left of Z on 102-key boards
    {89, 0x73, 0},     // Ro
    {90, 0x70, 0},     // Katakana
    {91, 0x70, 0},     // Hiragana
    {92, 0x79, 0},     // Henkan (convert)
    {93, 0x70, 0},     // Katakana/Hiragana
    {94, 0x7B, 0},     // Muhenkan (non-convert)
    {96, 0x1C, E0},    // keypad Enter
    {97, 0x1D, E0},    // right Ctrl
    {98, 0x35, E0},    // keypad /
    {99, 0x37, E0},    // Print Screen
    {100, 0x38, E0},   // right Alt
    {102, 0x47, E0},   // Home
    {103, 0x48, E0},   // Up
    {104, 0x49, E0},   // Page Up
    {105, 0x4B, E0},   // Left
    {106, 0x4D, E0},   // Right
    {107, 0x4F, E0},   // End
    {108, 0x50, E0},   // Down
    {109, 0x51, E0},   // Page Down
    {110, 0x52, E0},   // Insert
    {111, 0x53, E0},   // Delete
    {113, 0x20, MEDIA}, // Mute
    {114, 0x2E, MEDIA}, // Volume down
    {115, 0x30, MEDIA}, // Volume up
    {119, 0x45, 0},    // Pause
    {122, 0xF2, E0},   // Hangul
    {123, 0xF1, E0},   // Hanja
    {124, 0x7D, 0},    // Yen
    {125, 0x5B, E0},   // left Windows
    {126, 0x5C, E0},   // right Windows
    {127, 0x5D, E0},   // Menu
    {128, 0x68, MEDIA}, // browser Stop
    {140, 0x21, MEDIA}, // Calculator
    {155, 0x6C, MEDIA}, // Mail
    {156, 0x66, MEDIA}, // Favorites
    {157, 0x6B, MEDIA}, // My Computer
    {158, 0x6A, MEDIA}, // browser Back
    {159, 0x69, MEDIA}, // browser Forward
    {163, 0x19, MEDIA}, // Next track
    {164, 0x22, MEDIA}, // Play/Pause
    {165, 0x10, MEDIA}, // Previous track
    {166, 0x24, MEDIA}, // Stop
    {172, 0x32, MEDIA}, // browser Home
    {173, 0x67, MEDIA}, // browser Refresh
    {183, 0x64, 0},    // F13 .. F23
    {184, 0x65, 0},
    {185, 0x66, 0},
    {186, 0x67, 0},
    {187, 0x68, 0},
    {188, 0x69, 0},
    {189, 0x6A, 0},
    {190, 0x6B, 0},
    {191, 0x6C, 0},
    {192, 0x6D, 0},
    {193, 0x6E, 0},
    {194, 0x76, 0},    // F24
    {217, 0x65, MEDIA}, // browser Search
    {226, 0x6D, MEDIA}, // Media select
};

} // namespace

bool ScanKeyFromX11Keycode(int x11Keycode, ScanKey* out)
{
    const int evdev = x11Keycode - 8;
    for (const Mapped& m : kMapped) {
        if (m.evdev == evdev) {
            *out = {m.scan, m.flags};
            return true;
        }
    }
    // Escape (1) to F12 (88) share their codes with set 1, but for those
    // mapped above and the few gaps that no key of a PC board uses.
    if (evdev >= 1 && evdev <= 88 && evdev != 84 && evdev != 85) {
        *out = {evdev, 0};
        return true;
    }
    return false;
}

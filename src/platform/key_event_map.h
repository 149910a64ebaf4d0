// Key events of the desktop in the form the macro recorder speaks: a PC scan
// code (set 1) with the extended and injected flags. X11 key codes are Linux
// input codes plus 8; most of those equal set-1 scan codes, the rest are mapped.
#pragma once

struct ScanKey {
    int scan = 0;   // 1..127, or 0xF1/0xF2 for the Hanja and Hangul keys
    int flags = 0;  // KEY_FLAG_EXTENDED, KEY_FLAG_INJECTED (media keys carry both)
};

// False for a key code without a scan code of its own.
bool ScanKeyFromX11Keycode(int x11Keycode, ScanKey* out);

/*
 * Maps a Qt key, its modifiers and an optional scan key to a virtual key through fixed checks in
 * order, and the first match wins: modifier keys, function keys, keypad keys when the keypad
 * modifier is set, the table by Qt key, letters, the scan table for non-extended keys, and plain
 * digits. Lookup scans a table linearly and returns 0 when nothing matches, which callers read as
 * no match.
 */
#include "app/services/virtual_key.h"

#include "platform/key_codes.h"

#include <utility>

namespace {

// clang-format off
// Keys whose virtual key follows from the Qt key alone.
const std::pair<int, int> kByQtKey[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09}, {Qt::Key_Backtab, 0x09}, {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D}, {Qt::Key_Pause, 0x13}, {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20}, {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23}, {Qt::Key_Home, 0x24}, {Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28}, {Qt::Key_Print, 0x2C}, {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E}, {Qt::Key_Help, 0x2F}, {Qt::Key_Menu, 0x5D}, {Qt::Key_Sleep, 0x5F},
    {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Back, 0xA6}, {Qt::Key_Forward, 0xA7}, {Qt::Key_Refresh, 0xA8}, {Qt::Key_Stop, 0xA9},
    {Qt::Key_Search, 0xAA}, {Qt::Key_Favorites, 0xAB}, {Qt::Key_HomePage, 0xAC},
    {Qt::Key_VolumeMute, 0xAD}, {Qt::Key_VolumeDown, 0xAE}, {Qt::Key_VolumeUp, 0xAF},
    {Qt::Key_MediaNext, 0xB0}, {Qt::Key_MediaPrevious, 0xB1}, {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaPlay, 0xB3}, {Qt::Key_MediaPause, 0xB3}, {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_LaunchMail, 0xB4}, {Qt::Key_LaunchMedia, 0xB5}, {Qt::Key_Launch0, 0xB6},
    {Qt::Key_Launch1, 0xB7}, {Qt::Key_Calculator, 0xB7}, {Qt::Key_Explorer, 0xB6},
};

// Digits and punctuation by set-1 scan code, at their places on a US board.
const std::pair<int, int> kByScan[] = {
    {0x02, '1'}, {0x03, '2'}, {0x04, '3'}, {0x05, '4'}, {0x06, '5'}, {0x07, '6'}, {0x08, '7'},
    {0x09, '8'}, {0x0A, '9'}, {0x0B, '0'}, {0x0C, 0xBD}, {0x0D, 0xBB}, {0x1A, 0xDB}, {0x1B, 0xDD},
    {0x27, 0xBA}, {0x28, 0xDE}, {0x29, 0xC0}, {0x2B, 0xDC}, {0x33, 0xBC}, {0x34, 0xBE}, {0x35, 0xBF},
    {0x56, 0xE2},
};

// Keypad keys with Num Lock on.
const std::pair<int, int> kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E},
    {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};
// clang-format on

int Lookup(const std::pair<int, int>* begin, const std::pair<int, int>* end, int key)
{
    for (const auto* p = begin; p != end; ++p)
        if (p->first == key)
            return p->second;
    return 0;
}

} // namespace

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, const ScanKey* scan)
{
    const bool extended = scan && (scan->flags & KEY_FLAG_EXTENDED);
    switch (qtKey) {
    case Qt::Key_Shift:
        // Only scan code 0x36 gives the second Shift code; without a scan key the first is used.
        return scan && scan->scan == 0x36 ? 0xA1 : 0xA0;
    case Qt::Key_Control:
        // The extended flag of the scan key tells the two Control codes apart; no scan key counts
        // as not extended.
        return extended ? 0xA3 : 0xA2;
    case Qt::Key_Alt:
        return extended ? 0xA5 : 0xA4;
    case Qt::Key_AltGr:
        return 0xA5;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        // Key_Super_R, or scan code 0x5C on any of these keys, gives 0x5C; all others give 0x5B.
        return (scan && scan->scan == 0x5C) || qtKey == Qt::Key_Super_R ? 0x5C : 0x5B;
    default:
        break;
    }
    // Example: Key_F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    // This runs before the Qt key table so that keypad digits and operators get their keypad
    // codes; for example, keypad 7 gives 0x60 + 7 = 0x67.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 0x60 + (qtKey - Qt::Key_0);
        if (const int vk = Lookup(std::begin(kKeypad), std::end(kKeypad), qtKey))
            return vk;
    }
    if (const int vk = Lookup(std::begin(kByQtKey), std::end(kByQtKey), qtKey))
        return vk;
    // Example: Key_C gives 'A' + 2 = 'C'.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // The digit row and punctuation go by position before the digit fallback, so a key at one of
    // these places gets that place's code whatever Qt key the layout reports.
    if (scan && !extended)
        if (const int vk = Lookup(std::begin(kByScan), std::end(kByScan), scan->scan))
            return vk;
    // Reached for digits without a scan key, with an extended one, or with a scan code missing
    // from the table.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    return 0;
}

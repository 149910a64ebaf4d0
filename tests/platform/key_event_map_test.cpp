/*
 * Feeds X11 key codes through ScanKeyFromX11Keycode and then KeyNameFromScan, so each case checks
 * the conversion and the name table together. The virtual key passed is 0, which leaves the scan
 * code and the flags as the only input to the name lookup.
 */
#include "platform/key_codes.h"
#include "platform/key_event_map.h"

#include <gtest/gtest.h>

// X11 key codes of a PC keyboard, as the desktop reports them, and the key
// names the recorder must show for them.
TEST(KeyEventMap, X11KeysReachTheirTableNames)
{
    // Usages from 0x8000 up come from the media codes 121, 123, 148 and 172, and go through the
    // same path as the plain keys.
    struct Case {
        int keycode;
        const char* name;
        uint16_t usage;
    } cases[] = {
        {9, "Esc", 0x29},         {38, "A", 0x04},          {36, "Enter", 0x28},
        {104, "NPAD Enter", 0x58}, {37, "L-CTRL", 0xE0},    {105, "R-CTRL", 0xE4},
        {50, "L-SHIFT", 0xE1},    {62, "R-SHIFT", 0xE5},    {79, "NPAD 7", 0x5F},
        {110, "Home", 0x4A},      {113, "Left", 0x50},      {119, "Delete", 0x4C},
        {77, "NumLock", 0x53},    {127, "Pause", 0x48},     {107, "PrintScreen", 0x46},
        {133, "L-WIN", 0xE3},     {135, "Menu", 0x65},      {94, "\\|", 0x64},
        {121, "Mute", 0x80E2},    {123, "Volume+", 0x80E9}, {172, "Play/Pause", 0x80CD},
        {148, "Calculator", 0x8192}, {191, "F13", 0x68},    {202, "F24", 0x73},
        {130, "KANA/HANGUL", 0x90}, {131, "HANJA/KANJI", 0x91},
    };
    for (const Case& c : cases) {
        ScanKey k;
        ASSERT_TRUE(ScanKeyFromX11Keycode(c.keycode, &k)) << c.keycode;
        uint16_t usage = 0;
        EXPECT_EQ(KeyNameFromScan(0, k.scan, k.flags, &usage), QString(c.name)) << c.keycode;
        EXPECT_EQ(usage, c.usage) << c.keycode;
    }
    // Key code 0 and 8 + 240 both lie outside the conversion table, so they are rejected and k is
    // not read.
    ScanKey k;
    EXPECT_FALSE(ScanKeyFromX11Keycode(0, &k));
    EXPECT_FALSE(ScanKeyFromX11Keycode(8 + 240, &k));
}

#include "devices/keyboard_effects.h"

#include <algorithm>

uint8_t EffectFlags(int code)
{
    static const uint8_t flags[11] = {0xC0, 0x40, 0x00, 0x00, 0xC0, 0x80, 0xA0, 0x80, 0x80, 0x80, 0x80};
    return code >= 0 && code < 11 ? flags[code] : 0;
}

const KeyboardEffect* FindKeyboardEffect(int code)
{
    for (const KeyboardEffect& e : KEYBOARD_EFFECTS)
        if (e.code == code)
            return &e;
    return nullptr;
}

const char* BasicColorName(int index)
{
    static const char* const names[BASIC_COLOR_COUNT] = {"red",  "orange", "yellow",  "green",
                                                         "cyan", "blue",   "magenta", "white"};
    return index >= 0 && index < BASIC_COLOR_COUNT ? names[index] : nullptr;
}

QelColor BasicColor(int index)
{
    static const QelColor colors[8] = {QelRgb(255, 0, 0),   QelRgb(255, 85, 0), QelRgb(255, 255, 0),
                                       QelRgb(0, 255, 0),   QelRgb(0, 255, 255), QelRgb(0, 0, 255),
                                       QelRgb(255, 0, 255), QelRgb(255, 255, 255)};
    return colors[std::clamp(index, 0, 7)];
}

int LedPictureAlpha(int brightness)
{
    static const int alpha[5] = {0, 60, 80, 100, 120};
    return alpha[std::clamp(brightness, 0, 4)];
}

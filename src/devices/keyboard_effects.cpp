/*
 * Fixed backlight tables: capability flags by effect code, the effect menu lookup, and eight basic
 * colours with their names. Since the keyboard shows only those colours, NearestBasicColor and
 * StepBasicColor choose among them by squared RGB distance.
 */
#include "devices/keyboard_effects.h"

#include <algorithm>

uint8_t EffectFlags(int code)
{
    static const uint8_t flags[11] = {0xC0, 0x40, 0x00, 0x00, 0xC0, 0x80, 0xA0, 0x80, 0x80, 0x80, 0x80};
    // Codes outside 0..10 get 0 instead of reading past the table.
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
    // Indexes are clamped: -3 gives red, 9 gives white.
    return colors[std::clamp(index, 0, 7)];
}

namespace {

int Channel(QelColor c, int channel)
{
    return channel == 0 ? QelRed(c) : channel == 1 ? QelGreen(c) : QelBlue(c);
}

// Squared, with no root, because callers only compare distances; red to orange is 85*85 = 7225.
int Distance(QelColor a, QelColor b)
{
    int sum = 0;
    for (int ch = 0; ch < 3; ++ch) {
        const int d = Channel(a, ch) - Channel(b, ch);
        sum += d * d;
    }
    return sum;
}

} // namespace

int NearestBasicColor(QelColor color)
{
    int best = 0;
    // The strict comparison keeps the lower index on ties; (255,40,0) is 1600 from red and 2025
    // from orange, so red wins.
    for (int i = 1; i < BASIC_COLOR_COUNT; ++i)
        if (Distance(BasicColor(i), color) < Distance(BasicColor(best), color))
            best = i;
    return best;
}

int StepBasicColor(int current, int channel, int direction)
{
    if (channel < 0 || channel > 2 || direction == 0)
        return -1;
    const QelColor from = BasicColor(current);
    const int value = Channel(from, channel);
    int best = -1;
    for (int i = 0; i < BASIC_COLOR_COUNT; ++i) {
        const int v = Channel(BasicColor(i), channel);
        // Only colours strictly past the current value qualify; stepping green up from red, orange
        // (distance 7225) beats yellow (65025).
        if (direction > 0 ? v <= value : v >= value)
            continue;
        if (best < 0 || Distance(BasicColor(i), from) < Distance(BasicColor(best), from))
            best = i;
    }
    return best;
}

int LedPictureAlpha(int brightness)
{
    static const int alpha[5] = {0, 60, 80, 100, 120};
    // Any brightness above 4 gives 120.
    return alpha[std::clamp(brightness, 0, 4)];
}

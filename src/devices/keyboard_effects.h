// The keyboard's backlight effects, basic colours and picture tables.
#pragma once

#include "platform/qel_bitmap.h"

#include <array>

struct KeyboardEffect {
    int code;
    int textId;
};

// In the order of the effect menu.
inline constexpr std::array<KeyboardEffect, 9> KEYBOARD_EFFECTS = {{
    {1, 268}, {2, 278}, {3, 279}, {5, 266}, {6, 275}, {7, 280}, {8, 276}, {9, 277}, {10, 271},
}};

constexpr uint8_t EFFECT_HAS_SPEED = 0x80;
constexpr uint8_t EFFECT_USES_COLOR = 0x40;
// Capability flags by effect code 0..10; 11 and above have none.
uint8_t EffectFlags(int code);

// The eight basic colours (ColorIndex 0..7) as 0x00BBGGRR.
QelColor BasicColor(int index);

// Alpha of the keyboard picture by brightness 0..5.
int LedPictureAlpha(int brightness);

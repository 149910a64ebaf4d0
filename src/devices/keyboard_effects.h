// The keyboard's backlight effects, basic colours and picture tables.
#pragma once

#include "platform/qel_bitmap.h"

#include <array>

struct KeyboardEffect {
    int code;
    int textId;       // its name in the program's languages
    const char* name; // its name for scripts and the command-line tool
};

// In the order of the effect menu.
inline constexpr std::array<KeyboardEffect, 9> KEYBOARD_EFFECTS = {{
    {1, 268, "Constantly bright"},
    {2, 278, "Hundreds of flowers"},
    {3, 279, "Starry"},
    {5, 266, "Trial of light"},
    {6, 275, "Flow by direction"},
    {7, 280, "Meteor"},
    {8, 276, "Colorful clouds"},
    {9, 277, "Peak circuit"},
    {10, 271, "Running away"},
}};

// The effect of a code, or null for a code outside the menu.
const KeyboardEffect* FindKeyboardEffect(int code);

constexpr uint8_t EFFECT_HAS_SPEED = 0x80;
constexpr uint8_t EFFECT_USES_COLOR = 0x40;
// Capability flags by effect code 0..10; 11 and above have none.
uint8_t EffectFlags(int code);

constexpr int BASIC_COLOR_COUNT = 8;
// The eight basic colours (ColorIndex 0..7) as 0x00BBGGRR; an index outside
// is taken as the nearest one.
QelColor BasicColor(int index);
// Their names for scripts: "red", "orange", ... "white"; null outside 0..7.
const char* BasicColorName(int index);
// The keyboard shows only its basic colours: a colour picked elsewhere (a
// colour field, typed numbers) becomes the nearest of them.
int NearestBasicColor(QelColor color);
// Stepping one channel (0 red, 1 green, 2 blue) up (direction > 0) or down
// from the basic colour `current`: the nearest basic colour whose channel
// lies that way, or -1 when none does.
int StepBasicColor(int current, int channel, int direction);

// Alpha of the keyboard picture by brightness 0..5.
int LedPictureAlpha(int brightness);

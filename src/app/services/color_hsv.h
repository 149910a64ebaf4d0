// The colour space of the colour picker: hue 0..359, saturation and value
// 0..255, converted to and from the program's 0x00BBGGRR colours.
#pragma once

#include "qel_bitmap.h"

struct ColorHsv {
    int hue = 0;
    int saturation = 0;
    int value = 0;

    QelColor ToColor() const;
    // Greys have no hue and black no saturation either; those keep the ones
    // of `previous`, so the cross does not jump when the colour passes them.
    static ColorHsv FromColor(QelColor color, const ColorHsv& previous);
};

constexpr int COLOR_HUE_MAX = 359;
constexpr int COLOR_LEVEL_MAX = 255;

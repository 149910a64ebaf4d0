// The colour space of the colour picker: hue 0..359, saturation and value
// 0..255, converted to and from the program's 0x00BBGGRR colours.
#pragma once

#include "platform/qel_bitmap.h"

#include <QColor>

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

// Shared by the panel and the track bar: rounded a * b / c for non-negative
// a, b and positive c (0 when c is not), and a program colour as a QColor.
inline int ColorScale(int a, int b, int c)
{
    return c > 0 ? (a * b + c / 2) / c : 0;
}

inline QColor ToQColor(QelColor c)
{
    return QColor(QelRed(c), QelGreen(c), QelBlue(c));
}

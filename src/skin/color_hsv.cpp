/*
 * Converts between program colours and picker HSV through QColor, clamping out-of-range components
 * before the conversion.
 */
#include "skin/color_hsv.h"

#include <QColor>

#include <algorithm>

QelColor ColorHsv::ToColor() const
{
    const QColor c = QColor::fromHsv(std::clamp(hue, 0, COLOR_HUE_MAX), std::clamp(saturation, 0, COLOR_LEVEL_MAX),
                                     std::clamp(value, 0, COLOR_LEVEL_MAX));
    return QelRgb(c.red(), c.green(), c.blue());
}

ColorHsv ColorHsv::FromColor(QelColor color, const ColorHsv& previous)
{
    int h = 0, s = 0, v = 0;
    QColor(QelRed(color), QelGreen(color), QelBlue(color)).getHsv(&h, &s, &v);
    ColorHsv out{h, s, v};
    // QColor reports hue -1 for greys, and black has no meaningful saturation, so both of these
    // come from previous.
    if (v == 0) {
        out.hue = previous.hue;
        out.saturation = previous.saturation;
    } else if (h < 0) {
        out.hue = previous.hue;
    }
    return out;
}

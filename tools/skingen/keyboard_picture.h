// The V618-PX as a picture: a full-size keyboard with floating keys on a lit
// plate, light strips along its rear and front edges, a wrist rest with its
// own strip, and the five state LEDs above the number pad.
//
// The lit parts (the glow around every key, the legends, the strips and the
// LEDs) are also drawn black on white into a second picture: the keyboard
// skin's ColorMask, where the program tints its lighting zones.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

struct KeyboardGeometry {
    qreal unit = 0;
    QRectF caseRect, keyField, wristRest;
    QRectF rearStrip, frontStrip, wristStrip;
    qreal zoneX[4] = {}; // zone boundaries in pixels: zone j spans zoneX[j]..zoneX[j+1]
    std::vector<QRectF> stateLeds; // num, caps, scroll, win lock, backlight

    static KeyboardGeometry Fit(const QRectF& area);
};

// `lit` may be null. The keys' own lighting is left to the program; the
// picture shows the keyboard unlit.
void PaintKeyboard(QPainter& p, QPainter* lit, const QRectF& area);

// A lit product shot for the device picture: the keyboard with a rainbow
// running across its zones.
void PaintKeyboardShowcase(QPainter& p, const QRectF& area);

// The element rectangles the keyboard skin should use, for writing its
// definition file: "BL_LED1" .. "STATE_LED_BTL" with x,y,w,h.
std::vector<std::pair<QString, QRect>> KeyboardZoneRects(const QRectF& area);

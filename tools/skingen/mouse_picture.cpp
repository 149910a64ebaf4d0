/*
 * Paints a top view of a mouse and its USB receiver with QPainter, with every shape placed by
 * fractions of a unit box that is mapped into the caller's rectangle. PaintMouse fits a box whose
 * width is 0.56 of its height into the area. It layers a shadow, the shell, the flank strips, the
 * button panel, the honeycomb palm, the wheel and the keys, then maps kButtons through the same
 * box, so the returned anchors match the picture. PaintDongle builds the receiver from ChamferPath
 * and FillGradient in paint_util. PaintDongleShowcase draws both, rotating only the mouse, and
 * each function restores the painter state it changes.
 */
#include "mouse_picture.h"

#include "paint_util.h"
#include "theme.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Button places in a unit box (x across, y from the nose back).
constexpr std::array<QPointF, 16> kButtons = {{
    {0.30, 0.17}, // 1 left
    {0.70, 0.17}, // 2 right
    {0.50, 0.22}, // 3 wheel
    {0.07, 0.57}, // 4 back (thumb side, rear)
    {0.08, 0.46}, // 5 forward (thumb side, front)
    {0.50, 0.335}, // 6 DPI up
    {0.50, 0.395}, // 7 DPI down
    {0.50, 0.47}, // 8 DPI cycle
    {0.14, 0.28}, // 9 fire, beside the left button
    {0.08, 0.665}, // 10 thumb grid
    {0.10, 0.75}, // 11 thumb grid
    {0.93, 0.48}, // 12 right side
    {0.94, 0.58}, // 13 right side
    {0.93, 0.68}, // 14 right side
    {0.89, 0.78}, // 15 right side
    {0.34, 0.88}, // 16 rear
}};

QPainterPath BodyPath(const QRectF& r)
{
    // A symmetric gaming mouse: rounded nose, a waist for the thumb, flared rear.
    QPainterPath path;
    // Same unit-to-pixel mapping as PaintMouse's P. The outline and the button anchors line up
    // only while both are given the same r.
    const auto P = [&](qreal x, qreal y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    path.moveTo(P(0.5, 0.0));
    path.cubicTo(P(0.84, 0.0), P(0.95, 0.08), P(0.94, 0.28));
    path.cubicTo(P(0.93, 0.40), P(0.87, 0.46), P(0.90, 0.58));
    path.cubicTo(P(0.95, 0.74), P(0.98, 0.98), P(0.5, 1.0));
    path.cubicTo(P(0.02, 0.98), P(0.05, 0.74), P(0.10, 0.58));
    path.cubicTo(P(0.13, 0.46), P(0.07, 0.40), P(0.06, 0.28));
    path.cubicTo(P(0.05, 0.08), P(0.16, 0.0), P(0.5, 0.0));
    path.closeSubpath();
    return path;
}

} // namespace

std::array<QPointF, 16> PaintMouse(QPainter& p, const QRectF& area)
{
    using namespace theme;
    // The box's height is always width / 0.56 and it hangs from the area's top, centred across.
    // For an area of 200x300, w = min(200, 168) = 168 and the box is 168x300. For 100x300, w = 100
    // and the box is only about 179 high.
    const qreal w = std::min(area.width(), area.height() * 0.56);
    const QRectF r(area.center().x() - w / 2, area.top(), w, w / 0.56);
    const auto P = [&](qreal x, qreal y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    // The shadow ellipse sits a little below the body's middle, with a horizontal radius of 0.72
    // of the width. It therefore shows around the shell and fades to transparent at its rim.
    QRadialGradient shadow(P(0.5, 0.55), r.width() * 0.75);
    shadow.setColorAt(0, WithAlpha(Qt::black, 150));
    shadow.setColorAt(1, WithAlpha(Qt::black, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(P(0.5, 0.56), r.width() * 0.72, r.height() * 0.56);

    const QPainterPath body = BodyPath(r);
    // A horizontal gradient, dark at both flanks and lighter in the middle, gives the shell a
    // rounded look.
    QLinearGradient shell(P(0, 0), P(1, 0));
    shell.setColorAt(0, QColor(20, 21, 26));
    shell.setColorAt(0.5, QColor(46, 48, 57));
    shell.setColorAt(1, QColor(20, 21, 26));
    p.fillPath(body, shell);

    // Side light strips: the accent running along both flanks.
    p.save();
    // Clipping to the body keeps the 7-px strokes from spilling past the outline at the flanks.
    p.setClipPath(body);
    for (int side = 0; side < 2; ++side) {
        QPainterPath strip;
        // x0 starts the strip near the edge and x1 is a control point that bends it inward. Both
        // are mirrored for the right side.
        const qreal x0 = side == 0 ? 0.02 : 0.98;
        const qreal x1 = side == 0 ? 0.10 : 0.90;
        strip.moveTo(P(x0, 0.30));
        strip.cubicTo(P(x1, 0.45), P(x1, 0.80), P(side == 0 ? 0.2 : 0.8, 0.98));
        // A wide translucent stroke is drawn first, then a thin hot stroke along the same path, so
        // the strip reads as a lit line with a glow.
        p.setPen(QPen(WithAlpha(kAccent, 70), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip);
        p.setPen(QPen(kAccentHot, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip);
    }
    p.restore();

    // Main buttons, separated by a groove, and the palm rest.
    p.save();
    p.setClipPath(body);
    QPainterPath buttons;
    // The panel covers the top 43 % of the box as a plain rectangle. The clip trims it to the
    // body's curve.
    buttons.addRect(QRectF(P(0, 0), P(1, 0.43)));
    QLinearGradient top(P(0, 0), P(0, 0.43));
    top.setColorAt(0, QColor(58, 61, 72));
    top.setColorAt(1, QColor(36, 38, 45));
    p.fillPath(buttons, top);
    p.setPen(QPen(QColor(8, 8, 10), 2));
    p.drawLine(P(0.5, 0), P(0.5, 0.43));
    p.drawLine(P(0, 0.43), P(1, 0.43));
    p.setPen(QPen(QColor(80, 84, 96), 1));
    // A 1-px light line sits 1.5 px below the groove as a highlight on the groove's lower edge.
    p.drawLine(P(0.02, 0.435) + QPointF(0, 1.5), P(0.98, 0.435) + QPointF(0, 1.5));
    // Palm: a honeycomb panel.
    p.setPen(QPen(WithAlpha(Qt::white, 16), 1));
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 10; ++col) {
            // The cells form 12 rows by 10 columns starting at y 0.55, with odd rows shifted half
            // a step. Cells whose centre lies, in pixels, more than 0.42 of the width from (0.5,
            // 0.72) in Manhattan distance are skipped, which leaves a diamond-shaped patch. For
            // example, the cell at row 0, column 0 is about 0.3w + 0.30w ≈ 0.60w away, so it is
            // dropped.
            const QPointF c = P(0.2 + col * 0.07 + (row % 2) * 0.035, 0.55 + row * 0.035);
            if ((c - P(0.5, 0.72)).manhattanLength() > r.width() * 0.42)
                continue;
            QPolygonF hex;
            for (int i = 0; i < 6; ++i)
                hex << c + QPointF(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3)) * r.width() * 0.022;
            p.drawPolygon(hex);
        }
    // The clip is removed before the outline is stroked, so the outer half of the outline stroke
    // is not cut off.
    p.restore();
    p.setPen(QPen(QColor(90, 94, 108), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    // Wheel with ribs, DPI buttons behind it, the cycle button.
    const QRectF wheel(P(0.445, 0.12), P(0.555, 0.30));
    p.setPen(QPen(QColor(6, 6, 8), 1));
    p.setBrush(QColor(14, 15, 18));
    p.drawRoundedRect(wheel.adjusted(-2, -2, 2, 2), 4, 4);
    QLinearGradient wg(wheel.topLeft(), wheel.topRight());
    wg.setColorAt(0, QColor(50, 52, 60));
    wg.setColorAt(0.5, QColor(120, 124, 136));
    wg.setColorAt(1, QColor(50, 52, 60));
    p.setBrush(wg);
    p.drawRoundedRect(wheel, 3, 3);
    p.setPen(QPen(QColor(30, 31, 36), 1));
    // Ribs every 3 px, starting 3 px below the top and stopping short of the bottom rounding.
    for (qreal y = wheel.top() + 3; y < wheel.bottom() - 2; y += 3)
        p.drawLine(QPointF(wheel.left() + 1, y), QPointF(wheel.right() - 1, y));
    // Two keys with tops at y 0.315 and 0.375, each 0.045 tall. Their centres fall near anchors 6
    // and 7 (0.335 and 0.395).
    for (int i = 0; i < 2; ++i) {
        const QRectF b(P(0.455, 0.315 + i * 0.06), P(0.545, 0.36 + i * 0.06));
        p.setPen(QPen(QColor(8, 8, 10), 1));
        p.setBrush(QColor(70, 74, 86));
        p.drawRoundedRect(b, 2, 2);
    }
    p.setBrush(QColor(40, 42, 50));
    // The cycle button sits on anchor 8 at (0.5, 0.47), with a small accent dot in its centre.
    p.drawEllipse(P(0.5, 0.47), r.width() * 0.045, r.width() * 0.045);
    p.setBrush(kAccentHot);
    p.drawEllipse(P(0.5, 0.47), r.width() * 0.015, r.width() * 0.015);

    // Side buttons: small rounded keys on the flanks.
    const auto sideKey = [&](QPointF c, qreal len, qreal ang) {
        p.save();
        p.translate(c);
        p.rotate(ang);
        p.setPen(QPen(QColor(6, 6, 8), 1));
        p.setBrush(QColor(84, 88, 100));
        // The key is centred on the translated origin, 0.07 of the body width across and len long,
        // so the rotation turns it about its own centre.
        p.drawRoundedRect(QRectF(-r.width() * 0.035, -len / 2, r.width() * 0.07, len), 2.5, 2.5);
        p.restore();
    };
    // Button numbers are 1-based, hence b - 1. Left-flank keys move 0.03 inward and tilt +4°;
    // right-flank keys move 0.03 the other way and tilt -4°, mirroring each other.
    for (int b : {4, 5, 10, 11})
        sideKey(P(kButtons[b - 1].x() + 0.03, kButtons[b - 1].y()), r.height() * 0.075, 4);
    for (int b : {12, 13, 14, 15})
        sideKey(P(kButtons[b - 1].x() - 0.03, kButtons[b - 1].y()), r.height() * 0.075, -4);
    p.setBrush(QColor(110, 20, 28));
    p.setPen(QPen(QColor(6, 6, 8), 1));
    // kButtons[8] is button 9, drawn 0.02 to the right of its anchor.
    p.drawEllipse(P(kButtons[8].x() + 0.02, kButtons[8].y()), r.width() * 0.035, r.width() * 0.035);
    p.setBrush(QColor(60, 63, 74));
    // Button 16's key spans x 0.29–0.39 and y 0.86–0.90, centred on its anchor (0.34, 0.88).
    p.drawRoundedRect(QRectF(P(0.29, 0.86), P(0.39, 0.9)), 2, 2);
    p.restore();

    // The anchors use the table positions, not the shifted key drawings. They are in the painter's
    // coordinates before any transform the caller applied, because they come from r alone.
    std::array<QPointF, 16> anchors;
    for (size_t i = 0; i < anchors.size(); ++i)
        anchors[i] = P(kButtons[i].x(), kButtons[i].y());
    return anchors;
}

void PaintDongle(QPainter& p, const QRectF& area)
{
    using namespace theme;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal h = area.height();
    // The plug takes the left 42 % of the area and 60 % of its height, centred vertically.
    const qreal plugW = area.width() * 0.42;
    const QRectF plug(area.left(), area.center().y() - h * 0.3, plugW, h * 0.6);
    QLinearGradient metal(plug.topLeft(), plug.bottomLeft());
    metal.setColorAt(0, QColor(210, 214, 222));
    metal.setColorAt(0.5, QColor(140, 144, 152));
    metal.setColorAt(1, QColor(90, 92, 100));
    p.setPen(QPen(QColor(40, 42, 48), 1));
    p.setBrush(metal);
    p.drawRect(plug);
    p.setBrush(QColor(30, 31, 36));
    // Two dark contact windows, each 14 % of the plug's width, at 20 % and 56 % across and 30 %
    // down.
    p.drawRect(QRectF(plug.left() + plugW * 0.2, plug.top() + plug.height() * 0.3, plugW * 0.14, plug.height() * 0.16));
    p.drawRect(QRectF(plug.left() + plugW * 0.56, plug.top() + plug.height() * 0.3, plugW * 0.14, plug.height() * 0.16));
    // The body starts 1 px inside the plug so no gap shows at the seam, and it fills the rest of
    // the width and the full height.
    const QRectF body(plug.right() - 1, area.top(), area.width() - plugW + 1, h);
    const QPainterPath bp = ChamferPath(body, h * 0.25, h * 0.1);
    FillGradient(p, bp, body, QColor(52, 54, 64), QColor(18, 19, 23));
    p.setPen(QPen(QColor(96, 100, 114), 1));
    p.drawPath(bp);
    p.setPen(QPen(kAccentHot, 2));
    // An accent line runs 3 px above the bottom, from 20 % across to 4 px short of the right edge.
    p.drawLine(QPointF(body.left() + body.width() * 0.2, body.bottom() - 3), QPointF(body.right() - 4, body.bottom() - 3));
    // The LED glow is centred 22 % of the body width in from the right and 35 % of the height
    // down. It fades over 0.3 of the height to transparent.
    QRadialGradient led(QPointF(body.right() - body.width() * 0.22, body.top() + h * 0.35), h * 0.3);
    led.setColorAt(0, kAccentHot);
    led.setColorAt(0.4, WithAlpha(kAccent, 180));
    led.setColorAt(1, WithAlpha(kAccent, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(led);
    p.drawEllipse(QPointF(body.right() - body.width() * 0.22, body.top() + h * 0.35), h * 0.3, h * 0.3);
    p.restore();
}

void PaintDongleShowcase(QPainter& p, const QRectF& area)
{
    // The mouse turned slightly, the receiver in front of it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The mouse box is 92 % of the area's height, with a width of 0.56 of that, so PaintMouse's
    // fitted box fills it exactly. It starts at the area's horizontal middle, 4 % down.
    const qreal mh = area.height() * 0.92;
    const QRectF mouseArea(area.left() + area.width() * 0.5, area.top() + area.height() * 0.04, mh * 0.56, mh);
    // Translating to the box centre, rotating 12° and translating back turns the mouse about its
    // own centre. The restore after PaintMouse undoes the rotation.
    p.translate(mouseArea.center());
    p.rotate(12);
    p.translate(-mouseArea.center());
    PaintMouse(p, mouseArea);
    p.restore();
    // The receiver goes in the lower left (6 % in, 62 % down, 40 % by 20 % of the area). It is
    // drawn after the restore, so it is upright and on top of the mouse.
    const QRectF dongle(area.left() + area.width() * 0.06, area.top() + area.height() * 0.62, area.width() * 0.4,
                        area.height() * 0.2);
    PaintDongle(p, dongle);
}

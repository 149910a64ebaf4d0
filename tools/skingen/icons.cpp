/*
 * Holds a fixed table of named line icons and places any of them into a box. Each icon is a
 * function that draws on a 24 by 24 grid in the given colour. Icons builds the table once, on its
 * first call, as a function-local static. IsKnownIcon and DrawIcon both look names up in that
 * table, so they agree on which names exist. DrawIcon sets the transform, antialiasing and an
 * empty brush before calling a glyph, and restores the painter afterwards, so a glyph may change
 * its pen, brush or composition mode freely. Most glyphs stroke with the round-capped pen from
 * Line; a few fill shapes, and one ignores the colour.
 */
#include "icons.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Every icon is drawn on a 24 x 24 grid scaled into its box.
using IconFn = std::function<void(QPainter&, const QColor&)>;

// Round caps make drawPoint give a round dot as wide as the pen, and round joins keep polyline
// corners from spiking. The width is in grid units, so 2.0 becomes 4 px in a 48 px box.
QPen Line(const QColor& c, qreal w = 2.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws an open V from a to the tip b and on to d; where the tip lies sets the direction the
// chevron points.
void Chevron(QPainter& p, const QColor& c, QPointF a, QPointF b, QPointF d)
{
    p.setPen(Line(c, 2.4));
    p.drawPolyline(QPolygonF{a, b, d});
}

// Shared by the "keyboard" and "std_mode" names.
void KeyboardGlyph(QPainter& p, const QColor& c)
{
    p.setPen(Line(c, 1.6));
    p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2, 2);
    p.setPen(Line(c, 1.8));
    // Two rows of five keys spaced 3.25 units apart, from x 5.5 to 18.5 inside the 19-wide body,
    // with a space bar below them.
    for (int i = 0; i < 5; ++i)
        p.drawPoint(QPointF(5.5 + i * 3.25, 9.5));
    for (int i = 0; i < 5; ++i)
        p.drawPoint(QPointF(5.5 + i * 3.25, 12.2));
    p.drawLine(QPointF(7.5, 15), QPointF(16.5, 15));
}

void MouseGlyph(QPainter& p, const QColor& c)
{
    p.setPen(Line(c, 1.6));
    // A corner radius of 5.5 is half the 11-unit width, so both ends are fully round. The lines
    // below form a centre divider meeting a crosswise line at 9.5.
    p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 5.5, 5.5);
    p.drawLine(QPointF(12, 3), QPointF(12, 9));
    p.drawLine(QPointF(7, 9.5), QPointF(17, 9.5));
}

const std::map<QString, IconFn>& Icons()
{
    // The map is sorted by name, so find and count take logarithmic time. It is built on the first
    // call and shared by every later call.
    static const std::map<QString, IconFn> icons = {
        {"min", [](QPainter& p, const QColor& c) { p.setPen(Line(c, 2.2)); p.drawLine(QPointF(6, 15), QPointF(18, 15)); }},
        {"close", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(7, 7), QPointF(17, 17));
             p.drawLine(QPointF(17, 7), QPointF(7, 17));
         }},
        {"help", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             p.drawEllipse(QPointF(12, 12), 9, 9);
             QPainterPath q;
             // The hook of the question mark: two cubic curves run from the left, over the top and
             // down to the stem end at (12, 14), leaving a gap above the dot at y 17.
             q.moveTo(9.2, 9.6);
             q.cubicTo(9.2, 6.4, 14.8, 6.4, 14.8, 9.4);
             q.cubicTo(14.8, 11.4, 12, 11.6, 12, 14);
             p.drawPath(q);
             p.setPen(Line(c, 2.4));
             p.drawPoint(QPointF(12, 17));
         }},
        {"update", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three
             // o'clock. This ring starts at 100 degrees and spans 300, leaving a gap between 40
             // and 100 degrees at the upper right.
             p.drawArc(QRectF(3, 3, 18, 18), 100 * 16, 300 * 16);
             p.drawLine(QPointF(12, 7), QPointF(12, 16));
             p.drawPolyline(QPolygonF{{8.5, 12.5}, {12, 16}, {15.5, 12.5}});
         }},
        {"globe", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 9, 9);
             // The tall ellipse, 8 units wide inside the 18-unit circle, is the meridian; the
             // horizontal lines at y 9 and 15 are the parallels.
             p.drawEllipse(QRectF(8, 3, 8, 18));
             p.drawLine(QPointF(3.5, 9), QPointF(20.5, 9));
             p.drawLine(QPointF(3.5, 15), QPointF(20.5, 15));
         }},
        {"chevron_left", [](QPainter& p, const QColor& c) { Chevron(p, c, {15, 5}, {8, 12}, {15, 19}); }},
        {"chevron_right", [](QPainter& p, const QColor& c) { Chevron(p, c, {9, 5}, {16, 12}, {9, 19}); }},
        {"chevron_down", [](QPainter& p, const QColor& c) { Chevron(p, c, {6, 9}, {12, 15}, {18, 9}); }},
        {"plus", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(12, 5), QPointF(12, 19));
             p.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {"trash", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
             p.drawPolyline(QPolygonF{{9.5, 6.5}, {9.5, 4}, {14.5, 4}, {14.5, 6.5}});
             // The can tapers from x 6.5 to 17.5 at the lid down to 7.5 to 16.5 at the bottom,
             // with the handle above the lid and two slats inside.
             p.drawPolyline(QPolygonF{{6.5, 6.5}, {7.5, 20}, {16.5, 20}, {17.5, 6.5}});
             p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
             p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
         }},
        {"trash_all", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawLine(QPointF(3.5, 6.5), QPointF(16.5, 6.5));
             // The same can drawn narrower and shifted left, which frees x 16 to 21 for the cross.
             p.drawPolyline(QPolygonF{{5.5, 6.5}, {6.5, 19}, {13.5, 19}, {14.5, 6.5}});
             p.drawPolyline(QPolygonF{{8, 6.5}, {8, 4}, {12, 4}, {12, 6.5}});
             p.drawLine(QPointF(16, 11), QPointF(21, 16));
             p.drawLine(QPointF(21, 11), QPointF(16, 16));
         }},
        {"copy", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawRoundedRect(QRectF(8.5, 8.5, 11, 12), 1.5, 1.5);
             // The polyline traces only the back sheet's visible left and top edges, stopping
             // where the front sheet covers them.
             p.drawPolyline(QPolygonF{{5.5, 15.5}, {4.5, 15.5}, {4.5, 3.5}, {14.5, 3.5}, {14.5, 5.5}});
         }},
        {"export", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             // "export" and "import" draw the same open tray. Its top gap, from x 9 to 15, leaves
             // room for the arrow: export's arrow points up out of the tray and import's points
             // down into it.
             p.drawPolyline(QPolygonF{{9, 8.5}, {4.5, 8.5}, {4.5, 20}, {19.5, 20}, {19.5, 8.5}, {15, 8.5}});
             p.drawLine(QPointF(12, 15), QPointF(12, 3.5));
             p.drawPolyline(QPolygonF{{8.5, 7}, {12, 3.5}, {15.5, 7}});
         }},
        {"import", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawPolyline(QPolygonF{{9, 8.5}, {4.5, 8.5}, {4.5, 20}, {19.5, 20}, {19.5, 8.5}, {15, 8.5}});
             p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
             p.drawPolyline(QPolygonF{{8.5, 11.5}, {12, 15}, {15.5, 11.5}});
         }},
        {"up", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(12, 19), QPointF(12, 5.5));
             // "up" and "down" mirror each other, each with a 5.5-unit arrowhead on the shaft's
             // far end.
             p.drawPolyline(QPolygonF{{6.5, 11}, {12, 5.5}, {17.5, 11}});
         }},
        {"down", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(12, 5), QPointF(12, 18.5));
             p.drawPolyline(QPolygonF{{6.5, 13}, {12, 18.5}, {17.5, 13}});
         }},
        {"record", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
             // The pen is removed before filling so the inner dot has no outline. The brush set
             // here lasts only until DrawIcon's restore.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(12, 12), 4.8, 4.8);
         }},
        {"stop", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The same ring as "record", holding a filled 7-unit square centred on 12.
             p.drawRect(QRectF(8.5, 8.5, 7, 7));
         }},
        {"insert", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawLine(QPointF(4, 5.5), QPointF(20, 5.5));
             p.drawLine(QPointF(4, 18.5), QPointF(20, 18.5));
             p.drawLine(QPointF(12, 8.5), QPointF(12, 15.5));
             // Two bars with a plus between them.
             p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
         }},
        {"delay", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             // A clock face centred at (11, 13) with hands to (11, 8.5) and (14, 15), a bar above
             // it and a short mark at the upper right.
             p.drawEllipse(QPointF(11, 13), 7.5, 7.5);
             p.drawPolyline(QPolygonF{{11, 8.5}, {11, 13}, {14, 15}});
             p.drawLine(QPointF(8.5, 3), QPointF(13.5, 3));
             p.drawLine(QPointF(18.5, 3.5), QPointF(21.5, 6.5));
         }},
        {"folder", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawPolygon(QPolygonF{{3.5, 6}, {9.5, 6}, {11.5, 8.5}, {20.5, 8.5}, {20.5, 19}, {3.5, 19}});
             // The tab sits in the top-left outline; the line at y 11.5 marks the front flap.
             p.drawLine(QPointF(3.5, 11.5), QPointF(20.5, 11.5));
         }},
        {"keyboard", KeyboardGlyph},
        {"mouse", MouseGlyph},
        {"mousepad", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawRoundedRect(QRectF(2.5, 5.5, 19, 14), 2.5, 2.5);
             // A small rounded shape on the right of the pad and a short line at the lower left.
             p.drawRoundedRect(QRectF(13, 8.5, 5.5, 8), 2.7, 2.7);
             p.drawLine(QPointF(5, 17), QPointF(9, 17));
         }},
        {"headset", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             // The band is the top half of a 16-unit circle (0 to 180 degrees), with a cup at each
             // end. The polyline leaves the left cup as a boom.
             p.drawArc(QRectF(4, 3.5, 16, 16), 0, 180 * 16);
             p.drawRoundedRect(QRectF(3.5, 12, 4, 7.5), 1.5, 1.5);
             p.drawRoundedRect(QRectF(16.5, 12, 4, 7.5), 1.5, 1.5);
             p.drawPolyline(QPolygonF{{5.5, 19.5}, {7, 21.5}, {11, 21.5}});
         }},
        {"speaker", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawRoundedRect(QRectF(5.5, 2.5, 13, 19), 2, 2);
             p.drawEllipse(QPointF(12, 14.5), 4, 4);
             p.drawEllipse(QPointF(12, 6.8), 1.6, 1.6);
         }},
        {"chassis", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             // A tall box with two short slot lines near the top and a small circle lower down.
             p.drawRect(QRectF(6.5, 2.5, 11, 19));
             p.drawLine(QPointF(9, 6), QPointF(15, 6));
             p.drawLine(QPointF(9, 8.5), QPointF(15, 8.5));
             p.drawEllipse(QPointF(12, 16), 2.2, 2.2);
         }},
        {"fan", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 9, 9);
             for (int i = 0; i < 4; ++i) {
                 // Each blade gets its own save and restore, so translate and rotate apply to that
                 // blade only. Blade i is turned 90·i + 20 degrees about the centre: 20, 110, 200
                 // and 290.
                 p.save();
                 p.translate(12, 12);
                 p.rotate(90 * i + 20);
                 QPainterPath blade;
                 blade.moveTo(0, -1.5);
                 blade.cubicTo(2, -6, 6, -6.5, 5.5, -2);
                 p.drawPath(blade);
                 p.restore();
             }
             p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
         }},
        {"hub", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 2, 2);
             for (int i = 0; i < 3; ++i)
                 p.drawRect(QRectF(6 + i * 4.5, 12, 2.5, 3));
             p.drawLine(QPointF(12, 9.5), QPointF(12, 4));
             p.drawPolyline(QPolygonF{{10, 6}, {12, 4}, {14, 6}});
         }},
        {"rgb", [](QPainter& p, const QColor&) {
             // The given colour is ignored here. Three fixed discs overlap, and Plus composition
             // adds their channels where they meet, which lightens the overlaps. DrawIcon's
             // restore undoes the composition mode.
             p.setPen(Qt::NoPen);
             const QColor colors[3] = {QColor(235, 40, 50), QColor(40, 200, 80), QColor(50, 110, 240)};
             const QPointF centers[3] = {{12, 8.5}, {8.3, 14.6}, {15.7, 14.6}};
             p.setCompositionMode(QPainter::CompositionMode_Plus);
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(colors[i]);
                 p.drawEllipse(centers[i], 5.6, 5.6);
             }
         }},
        {"single", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // A ring of radius 8 around a filled dot of radius 4.5.
             p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
         }},
        {"std_mode", KeyboardGlyph},
        {"game_mode", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
             // Four ticks run from the grid edge to the ring and back out, at 2 to 7 and 17 to 22.
             // The wider pen below turns the centre point into a dot.
             p.drawLine(QPointF(12, 2), QPointF(12, 7));
             p.drawLine(QPointF(12, 17), QPointF(12, 22));
             p.drawLine(QPointF(2, 12), QPointF(7, 12));
             p.drawLine(QPointF(17, 12), QPointF(22, 12));
             p.setPen(Line(c, 2.6));
             p.drawPoint(QPointF(12, 12));
         }},
        {"lock", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawRoundedRect(QRectF(5.5, 10.5, 13, 10), 1.5, 1.5);
             // The shackle is the top half of an 8 by 12 rectangle, so it ends at y 10 on x 8 and
             // x 16. The two half-unit lines join those ends to the body's top edge at 10.5.
             p.drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
             p.drawLine(QPointF(8, 10), QPointF(8, 10.5));
             p.drawLine(QPointF(16, 10), QPointF(16, 10.5));
         }},
        {"sun", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 4, 4);
             for (int i = 0; i < 8; ++i) {
                 // Eight rays at 45-degree steps run from radius 6.5 to 9, leaving a 2.5-unit gap
                 // from the radius-4 disc. Ray 0 runs from (18.5, 12) to (21, 12).
                 const double a = i * M_PI / 4;
                 p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                            QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
             }
         }},
        {"bolt", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawPolygon(QPolygonF{{13.5, 2.5}, {5.5, 13.5}, {11, 13.5}, {9.5, 21.5}, {18.5, 10}, {12.5, 10}});
         }},
        {"sync", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             // Two 150-degree arcs cover 30 to 180 and 210 to 360 degrees, leaving two 30-degree
             // gaps. Each arrowhead's corner sits near an arc's starting end: (19, 8.5) near the
             // 30-degree end and (5, 15.5) near the 210-degree end.
             p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
             p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
             p.drawPolyline(QPolygonF{{19.5, 4.5}, {19, 8.5}, {15, 8}});
             p.drawPolyline(QPolygonF{{4.5, 19.5}, {5, 15.5}, {9, 16}});
         }},
        {"profile", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.7));
             p.drawEllipse(QPointF(12, 8), 4, 4);
             // The shoulders are the top half of a 15 by 14 rectangle. Its centre at y 20.5 leaves
             // the arc open at the bottom.
             p.drawArc(QRectF(4.5, 13.5, 15, 14), 0, 180 * 16);
         }},
        {"gear", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawEllipse(QPointF(12, 12), 3, 3);
             QPolygonF teeth;
             for (int i = 0; i < 16; ++i) {
                 // Sixteen points at 22.5-degree steps alternate between radius 9 and radius 6.8,
                 // so the closed polygon is a zigzag with eight tips. Point 0 is (21, 12); point 1
                 // lies 22.5 degrees on, at radius 6.8.
                 const double a = i * M_PI / 8;
                 const double r = (i % 2 == 0) ? 9.0 : 6.8;
                 teeth << QPointF(12 + r * std::cos(a), 12 + r * std::sin(a));
             }
             p.drawPolygon(teeth);
         }},
        {"reset", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             // The arc starts at 60 degrees and spans 270, leaving a gap between 330 and 60
             // degrees.
             p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 270 * 16);
             p.drawPolyline(QPolygonF{{8, 3.5}, {12.5, 4.5}, {10, 8.5}});
         }},
        {"check", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 2.4));
             // A two-stroke tick with its corner at (10, 17).
             p.drawPolyline(QPolygonF{{5.5, 12.5}, {10, 17}, {18.5, 7.5}});
         }},
        {"warning", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             p.drawPolygon(QPolygonF{{12, 3}, {22, 20.5}, {2, 20.5}});
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(12, 9), QPointF(12, 14.5));
             // The wider pen makes the exclamation stem and its round dot.
             p.drawPoint(QPointF(12, 17.6));
         }},
        {"info", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.setPen(Line(c, 2.2));
             p.drawLine(QPointF(12, 11), QPointF(12, 17));
             p.drawPoint(QPointF(12, 7.5));
         }},
        {"chip", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.6));
             p.drawRect(QRectF(6.5, 6.5, 11, 11));
             p.drawRect(QRectF(9.5, 9.5, 5, 5));
             for (int i = 0; i < 3; ++i) {
                 // Three pins per side, at 9, 12 and 15. Each runs from the grid edge (3 or 21) to
                 // the body edge (6.5 or 17.5).
                 const qreal o = 9 + i * 3;
                 p.drawLine(QPointF(o, 3), QPointF(o, 6.5));
                 p.drawLine(QPointF(o, 17.5), QPointF(o, 21));
                 p.drawLine(QPointF(3, o), QPointF(6.5, o));
                 p.drawLine(QPointF(17.5, o), QPointF(21, o));
             }
         }},
        {"link", [](QPainter& p, const QColor& c) {
             p.setPen(Line(c, 1.8));
             // Two 10 by 6 rounded links that overlap by 2 units, from x 11 to 13.
             p.drawRoundedRect(QRectF(3, 9, 10, 6), 3, 3);
             p.drawRoundedRect(QRectF(11, 9, 10, 6), 3, 3);
         }},
    };
    return icons;
}

} // namespace

bool IsKnownIcon(const QString& name)
{
    // Counts names in the same table DrawIcon searches, so this is true exactly when DrawIcon
    // would draw.
    return Icons().count(name) != 0;
}

bool DrawIcon(QPainter& p, const QString& name, const QRectF& box, const QColor& color)
{
    const auto it = Icons().find(name);
    // For an unknown name, returns false without drawing or touching the painter.
    if (it == Icons().end())
        return false;
    // The restore below undoes the transform, pen, brush and composition mode, whether set here or
    // by the glyph.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal side = std::min(box.width(), box.height());
    // The glyph goes into the largest square centred in the box. For a 40 by 30 box at the origin,
    // side is 30, the offset is (5, 0) and the scale is 1.25, so grid point (12, 12) lands at (20,
    // 15), the box centre.
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 24.0, side / 24.0);
    // An empty brush stops outlined ellipses, rectangles and polygons from being filled with
    // whatever brush the caller left set; glyphs that fill set their own brush.
    p.setBrush(Qt::NoBrush);
    it->second(p, color);
    p.restore();
    return true;
}

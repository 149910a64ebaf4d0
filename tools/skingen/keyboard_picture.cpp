/*
 * Draws a full-size keyboard from one fixed key layout measured in key units, and can also draw a
 * black-on-white mask of its lit parts. KeyboardGeometry::Fit turns a target area into a
 * whole-pixel unit plus the case, key field, strip, zone and LED rectangles. PaintKeyboard,
 * PaintKeyboardShowcase and KeyboardZoneRects all start from Fit, so the zone rectangles line up
 * with the painted pixels only when they are given the same area. The showcase renders at a fixed
 * size, tints the mask's black pixels and then scales the result down.
 */
#include "keyboard_picture.h"

#include "paint_util.h"
#include "theme.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace {

// One keycap in key units: the top-left corner, the width and height, and the legend, where a
// leading @ selects a drawn glyph instead of text.
struct Key {
    qreal x, y, w, h;
    const char* legend; // "" none; "@win", "@menu", "@left" ... glyphs
};

// Units of one key width; the function row is half a unit above the rest.
const std::vector<Key>& Layout()
{
    // Built once, on the first call. The keys exactly fill the field constants below: the widest
    // reach is 21.5 + 1 = 22.5, and the lowest edges are 5.5 + 1 and the tall numpad Enter's 4.5 +
    // 2, both 6.5.
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        // Places one-unit-high keys left to right from x, each w wide: row(2, 0, {F1..F4}) puts F1
        // at 2..3 and F4 at 5..6.
        auto row = [&](qreal x, qreal y, std::initializer_list<const char*> legends, qreal w = 1) {
            for (const char* l : legends) {
                k.push_back({x, y, w, 1, l});
                x += w;
            }
        };
        row(0, 0, {"Esc"});
        row(2, 0, {"F1", "F2", "F3", "F4"});
        row(6.5, 0, {"F5", "F6", "F7", "F8"});
        row(11, 0, {"F9", "F10", "F11", "F12"});
        row(15.25, 0, {"PrtSc", "ScrLk", "Pause"});

        row(0, 1.5, {"~", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="});
        k.push_back({13, 1.5, 2, 1, "Backspace"});
        row(15.25, 1.5, {"Ins", "Home", "PgUp"});
        row(18.5, 1.5, {"Num", "/", "*", "-"});

        k.push_back({0, 2.5, 1.5, 1, "Tab"});
        row(1.5, 2.5, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]"});
        k.push_back({13.5, 2.5, 1.5, 1, "\\"});
        row(15.25, 2.5, {"Del", "End", "PgDn"});
        row(18.5, 2.5, {"7", "8", "9"});
        k.push_back({21.5, 2.5, 1, 2, "+"});

        k.push_back({0, 3.5, 1.75, 1, "Caps"});
        row(1.75, 3.5, {"A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'"});
        k.push_back({12.75, 3.5, 2.25, 1, "Enter"});
        row(18.5, 3.5, {"4", "5", "6"});

        k.push_back({0, 4.5, 2.25, 1, "Shift"});
        row(2.25, 4.5, {"Z", "X", "C", "V", "B", "N", "M", ",", ".", "/"});
        k.push_back({12.25, 4.5, 2.75, 1, "Shift"});
        k.push_back({16.25, 4.5, 1, 1, "@up"});
        row(18.5, 4.5, {"1", "2", "3"});
        k.push_back({21.5, 4.5, 1, 2, "Ent"});

        row(0, 5.5, {"Ctrl", "@win", "Alt"}, 1.25);
        k.push_back({3.75, 5.5, 6.25, 1, ""});
        row(10, 5.5, {"Alt", "Fn", "@menu", "Ctrl"}, 1.25);
        row(15.25, 5.5, {"@left", "@down", "@right"});
        k.push_back({18.5, 5.5, 2, 1, "0"});
        k.push_back({20.5, 5.5, 1, 1, "."});
        return k;
    }();
    return keys;
}

constexpr qreal kFieldW = 22.5, kFieldH = 6.5;
constexpr qreal kPadX = 0.5, kPadTop = 0.75, kPadBottom = 0.6, kWristGap = 0.2, kWristH = 0.9;
// kZone2 falls between the main block's right edge at 15 and the navigation cluster at 15.25, so
// no key straddles that boundary.
constexpr qreal kZone1 = 7.5, kZone2 = 15.125; // zone boundaries in key units

QRectF KeyRect(const KeyboardGeometry& g, const Key& k)
{
    // Each edge is rounded on its own, so neighbours land on whole pixels. The gap is 12% of a
    // unit but at least 2 px, and it is cut from the right and bottom only. With unit 25 the gap
    // is 3, so F1 at x = 2 spans left + 50 to left + 72.
    const qreal gap = std::max<qreal>(2, std::round(g.unit * 0.12));
    const qreal l = std::round(g.keyField.left() + k.x * g.unit);
    const qreal t = std::round(g.keyField.top() + k.y * g.unit);
    const qreal r = std::round(g.keyField.left() + (k.x + k.w) * g.unit) - gap;
    const qreal b = std::round(g.keyField.top() + (k.y + k.h) * g.unit) - gap;
    return QRectF(l, t, r - l, b - t);
}

void Glyph(QPainter& p, const QString& name, const QRectF& box, const QColor& c)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QPointF m = box.center();
    // Sizes derive from a, a fifth of the box height. @win draws a 2 × 2 grid of squares 1 px
    // apart, with column i % 2 and row i / 2; @menu draws an outlined square with two bars.
    const qreal a = box.height() * 0.2;
    if (name == "@win") {
        const qreal s = a * 0.9;
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(m.x() - s - 0.5 + (i % 2) * (s + 1), m.y() - s - 0.5 + (i / 2) * (s + 1), s, s));
    } else if (name == "@menu") {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 1));
        p.drawRect(QRectF(m.x() - a, m.y() - a, 2 * a, 2 * a));
        p.drawLine(QPointF(m.x() - a * 0.5, m.y() - a * 0.3), QPointF(m.x() + a * 0.5, m.y() - a * 0.3));
        p.drawLine(QPointF(m.x() - a * 0.5, m.y() + a * 0.3), QPointF(m.x() + a * 0.5, m.y() + a * 0.3));
    } else {
        // Every other name, @up included, gets this upward triangle in unit coordinates. It is
        // scaled by a about the centre and turned 180° for @down, -90° for @left and 90° for
        // @right.
        QPolygonF tri{{0, -1}, {0.9, 0.7}, {-0.9, 0.7}};
        p.translate(m);
        p.scale(a, a);
        if (name == "@down")
            p.rotate(180);
        else if (name == "@left")
            p.rotate(-90);
        else if (name == "@right")
            p.rotate(90);
        p.drawPolygon(tri);
    }
    p.restore();
}

void Legend(QPainter& p, const Key& k, const QRectF& top, qreal unit, const QColor& c, bool aliased)
{
    const QString text = QString::fromLatin1(k.legend);
    if (text.isEmpty())
        return;
    if (text.startsWith(u'@')) {
        Glyph(p, text, top, c);
        return;
    }
    // Letters and digits large in the middle; words small in the corner, in
    // the condensed cut so that "PgUp" fits a one-unit key.
    const bool single = text.size() == 1 || (text.size() == 2 && !text.startsWith(u'F'));
    QFont f(single ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Sans Condensed"));
    f.setBold(true);
    f.setPixelSize(int(std::round(unit * (single ? 0.38 : 0.26))));
    // Smoothed edges would leave grey pixels in the mask, and PaintKeyboardShowcase tints only
    // exact black.
    if (aliased)
        f.setStyleStrategy(QFont::NoAntialias);
    p.save();
    p.setFont(f);
    p.setPen(c);
    const QRectF box = top.adjusted(unit * 0.1, unit * 0.04, -unit * 0.08, -unit * 0.04);
    p.drawText(box, single ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop), text);
    p.restore();
}

void StateLedIcon(QPainter& p, int index, const QRectF& box, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(box.height() * 0.95));
    p.setFont(f);
    p.setPen(QPen(c, 1));
    // Index follows the stateLeds order: 0 shows 1 and 1 shows A, 2 and 3 draw shapes, and any
    // other index draws the sun.
    switch (index) {
    case 0: p.drawText(box, Qt::AlignCenter, QStringLiteral("1")); break;
    case 1: p.drawText(box, Qt::AlignCenter, QStringLiteral("A")); break;
    case 2: { // scroll: a down arrow in a box
        const QRectF b = box.adjusted(box.width() * 0.2, 0.5, -box.width() * 0.2, -0.5);
        p.drawRect(b);
        p.drawLine(QPointF(b.center().x(), b.top() + 1.5), QPointF(b.center().x(), b.bottom() - 1.5));
        break;
    }
    case 3: { // Windows key lock: a small padlock
        const QRectF body(box.center().x() - box.height() * 0.35, box.center().y() - box.height() * 0.05,
                          box.height() * 0.7, box.height() * 0.5);
        p.drawRect(body);
        // Qt arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half circle
        // that forms the shackle.
        p.drawArc(QRectF(body.left() + body.width() * 0.18, box.top(), body.width() * 0.64, box.height() * 0.7), 0,
                  180 * 16);
        break;
    }
    default: { // backlight: a small sun
        const QPointF m = box.center();
        const qreal r = box.height() * 0.22;
        p.drawEllipse(m, r, r);
        // Eight rays at 45° steps, each running from 1.6 to 2.2 times the circle's radius.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(m + QPointF(std::cos(a), std::sin(a)) * r * 1.6, m + QPointF(std::cos(a), std::sin(a)) * r * 2.2);
        }
    }
    }
    p.restore();
}

} // namespace

KeyboardGeometry KeyboardGeometry::Fit(const QRectF& area)
{
    KeyboardGeometry g;
    // The picture is 23.5 units wide (field plus side padding) and 8.95 high (case, gap and wrist
    // rest). The unit is floored to whole pixels. For 620 × 232, 26.4 and 25.9 give unit 25, a 588
    // × 224 picture at (16, 4) and a case 196 high. An area narrower than 23.5 px or lower than
    // 8.95 px gives unit 0.
    const qreal totalW = kFieldW + 2 * kPadX;
    const qreal totalH = kPadTop + kFieldH + kPadBottom + kWristGap + kWristH;
    g.unit = std::floor(std::min(area.width() / totalW, area.height() / totalH));
    const qreal w = std::round(totalW * g.unit), h = std::round(totalH * g.unit);
    const qreal left = std::round(area.center().x() - w / 2), top = std::round(area.center().y() - h / 2);
    const qreal caseH = std::round((kPadTop + kFieldH + kPadBottom) * g.unit);
    g.caseRect = QRectF(left, top, w, caseH);
    g.keyField = QRectF(left + std::round(kPadX * g.unit), top + std::round(kPadTop * g.unit), std::round(kFieldW * g.unit),
                        std::round(kFieldH * g.unit));
    const qreal wristTop = top + caseH + std::round(kWristGap * g.unit);
    g.wristRest = QRectF(left + std::round(g.unit * 1.2), wristTop, w - std::round(g.unit * 2.4), top + h - wristTop);
    // Strips are at least 4 px thick. They are inset 12 px from the case sides (10 from the wrist
    // rest's) and 1 px from its edge.
    const qreal strip = std::max<qreal>(4, std::round(g.unit * 0.16));
    g.rearStrip = QRectF(g.caseRect.left() + 12, g.caseRect.top() + 1, g.caseRect.width() - 24, strip);
    g.frontStrip = QRectF(g.caseRect.left() + 12, g.caseRect.bottom() - strip - 1, g.caseRect.width() - 24, strip);
    g.wristStrip = QRectF(g.wristRest.left() + 10, g.wristRest.top() + 1, g.wristRest.width() - 20, strip);
    const qreal halo = 3;
    // The outer zone edges reach whichever lies further out, the rear strip or the key field's 3
    // px halo, so the bands in KeyboardZoneRects cover both. This halo must match the one
    // PaintKeyboard draws.
    g.zoneX[0] = std::min(g.rearStrip.left(), g.keyField.left() - halo);
    g.zoneX[1] = std::round(g.keyField.left() + kZone1 * g.unit);
    g.zoneX[2] = std::round(g.keyField.left() + kZone2 * g.unit);
    g.zoneX[3] = std::max(g.rearStrip.right(), g.keyField.right() + halo);
    // State LEDs on the bezel above the number pad, between the rear strip and
    // the function row.
    const qreal ledW = std::round(g.unit * 0.42), ledH = std::max<qreal>(3, std::round(g.unit * 0.14));
    // Centred vertically in the gap between the rear strip's bottom and the key field's top.
    const qreal ledY = std::round(g.rearStrip.bottom() + (g.keyField.top() - g.rearStrip.bottom()) / 2 - ledH / 2);
    for (int i = 0; i < 5; ++i) {
        // Centres fall at 19.3, 20.1, 20.9, 21.7 and 22.5 units, over the number pad from 18.5 to
        // 22.5. There are always five, in the order KeyboardZoneRects names them.
        const qreal cx = g.keyField.left() + (18.5 + 0.5 + i * 0.8) * g.unit + g.unit * 0.3;
        g.stateLeds.push_back(QRectF(std::round(cx - ledW / 2), ledY, ledW, ledH));
    }
    return g;
}

void PaintKeyboard(QPainter& p, QPainter* lit, const QRectF& area)
{
    using namespace theme;
    const KeyboardGeometry g = KeyboardGeometry::Fit(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    // Shadow on the surface, then the case and the wrist rest.
    QRadialGradient shadow(g.caseRect.center() + QPointF(0, g.unit * 0.6), g.caseRect.width() * 0.55);
    shadow.setColorAt(0, WithAlpha(Qt::black, 130));
    shadow.setColorAt(1, WithAlpha(Qt::black, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Offset one unit below the case centre, with the gradient fading to clear at its rim.
    p.drawEllipse(g.caseRect.center() + QPointF(0, g.unit), g.caseRect.width() * 0.55, g.caseRect.height() * 0.62);

    const QPainterPath casePath = ChamferPath(g.caseRect, g.unit * 0.5, g.unit * 0.2);
    FillGradient(p, casePath, g.caseRect, QColor(40, 42, 50), QColor(22, 23, 28));
    p.setPen(QPen(QColor(78, 82, 94), 1));
    // Traced half a pixel inside, so the 1 px pen covers whole pixels within the case.
    p.drawPath(ChamferPath(g.caseRect.adjusted(0.5, 0.5, -0.5, -0.5), g.unit * 0.5, g.unit * 0.2));
    // Brushed metal: faint horizontal lines across the top plate.
    p.save();
    p.setClipPath(casePath);
    for (qreal y = g.caseRect.top() + 2; y < g.caseRect.bottom(); y += 2)
        p.fillRect(QRectF(g.caseRect.left(), y, g.caseRect.width(), 1), WithAlpha(Qt::white, (int(y) * 7) % 5));
    p.restore();

    const QPainterPath wrist = ChamferPath(g.wristRest, g.unit * 0.35, g.unit * 0.15);
    FillGradient(p, wrist, g.wristRest, QColor(32, 33, 39), QColor(17, 18, 22));
    p.setPen(QPen(QColor(60, 63, 74), 1));
    p.drawPath(ChamferPath(g.wristRest.adjusted(0.5, 0.5, -0.5, -0.5), g.unit * 0.35, g.unit * 0.15));
    p.save();
    p.setClipPath(wrist);
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(Qt::white, 9));
    // Dot rows are 4 px apart. A row whose whole-pixel y isn't a multiple of 8 shifts 2 px right,
    // so the rows stagger when the top is a whole pixel.
    for (qreal y = g.wristRest.top() + 8; y < g.wristRest.bottom() - 2; y += 4)
        for (qreal x = g.wristRest.left() + 6 + (int(y) % 8 ? 2 : 0); x < g.wristRest.right() - 4; x += 4)
            p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    p.restore();

    // The plate in the key field, dark, with the light spilling around keys.
    p.fillRect(g.keyField.adjusted(-4, -4, 4, 4), QColor(9, 10, 12));
    const qreal halo = 3;
    // Three passes over all keys (halo, then rim, then cap), so a key's 3 px halo, wider than the
    // gap, never paints over a neighbour's cap.
    for (const Key& k : Layout()) {
        const QRectF r = KeyRect(g, k);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(66, 68, 78));
        p.drawRoundedRect(r.adjusted(-halo, -halo, halo, halo), 4, 4);
    }
    for (const Key& k : Layout()) {
        const QRectF r = KeyRect(g, k);
        p.setBrush(QColor(104, 106, 118));
        p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    }
    // Keycaps: a skirt and a dished top face.
    for (const Key& k : Layout()) {
        const QRectF r = KeyRect(g, k);
        p.setBrush(QColor(20, 21, 25));
        p.drawRoundedRect(r, 2.5, 2.5);
        // The skirt left at the bottom is at least 2.5 px or 14% of a unit. The mask pass repeats
        // this inset for its legends, so the two must change together.
        const QRectF top = r.adjusted(1.5, 1, -1.5, -std::max<qreal>(2.5, g.unit * 0.14));
        QLinearGradient face(top.topLeft(), top.bottomLeft());
        face.setColorAt(0, QColor(46, 48, 56));
        face.setColorAt(1, QColor(32, 33, 39));
        p.setBrush(face);
        p.drawRoundedRect(top, 2, 2);
        Legend(p, k, top, g.unit, QColor(150, 153, 164), false);
    }

    // Light strips and state LEDs, unlit: a pale diffuser.
    for (const QRectF& s : {g.rearStrip, g.frontStrip, g.wristStrip}) {
        p.fillRect(s, QColor(96, 98, 108));
        p.fillRect(QRectF(s.left(), s.top(), s.width(), 1), QColor(130, 132, 142));
    }
    for (size_t i = 0; i < g.stateLeds.size(); ++i) {
        const QRectF led = g.stateLeds[i];
        p.setBrush(QColor(128, 130, 140));
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.drawRoundedRect(led.adjusted(-0.5, -0.5, 0.5, 0.5), 1.5, 1.5);
        const QRectF icon(led.left() - g.unit * 0.42, led.center().y() - g.unit * 0.17, g.unit * 0.34, g.unit * 0.34);
        StateLedIcon(p, int(i), icon, QColor(110, 113, 124));
    }
    p.restore();

    if (!lit)
        return;
    // Lit parts, black on white, without smoothing: the program tints exactly
    // the pixels that are black here.
    QPainter& m = *lit;
    m.save();
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::black);
    // Black halo rectangles come first, then each key in white, which leaves a black ring around
    // every key. Legends go on the white caps last. Reordering these passes would hide either the
    // rings or the legends. toAlignedRect rounds outward to whole pixels.
    for (const Key& k : Layout())
        m.drawRect(KeyRect(g, k).adjusted(-halo, -halo, halo, halo).toAlignedRect());
    m.setBrush(Qt::white);
    for (const Key& k : Layout())
        m.drawRect(KeyRect(g, k).toAlignedRect());
    for (const Key& k : Layout()) {
        const QRectF r = KeyRect(g, k);
        const QRectF top = r.adjusted(1.5, 1, -1.5, -std::max<qreal>(2.5, g.unit * 0.14));
        Legend(m, k, top, g.unit, Qt::black, true);
    }
    m.setBrush(Qt::black);
    for (const QRectF& s : {g.rearStrip, g.frontStrip, g.wristStrip})
        m.drawRect(s.toAlignedRect());
    for (const QRectF& led : g.stateLeds)
        m.drawRect(led.toAlignedRect());
    m.restore();
}

void PaintKeyboardShowcase(QPainter& p, const QRectF& area)
{
    // Drawn at full size with its lit mask, the lit pixels tinted with a
    // rainbow across the width as the program's overlays would tint them,
    // then scaled down smoothly: small keys drawn directly would blur into
    // their glow.
    const QSize size(620, 232);
    QImage color(size, QImage::Format_RGB32);
    QImage mask(size, QImage::Format_RGB32);
    color.fill(theme::kField);
    mask.fill(Qt::white);
    {
        // The painters end with this block, so drawing is finished before the pixel loop reads
        // both images.
        QPainter cp(&color), mp(&mask);
        PaintKeyboard(cp, &mp, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (mask.pixel(x, y) != qRgb(0, 0, 0))
                continue;
            // Hue runs from 0 at the left edge to just under 0.85 at the right, so the colours
            // stop short of wrapping back to red.
            const QColor tint = QColor::fromHsvF(std::fmod(0.85 * x / size.width(), 1.0), 1.0, 1.0);
            const QColor base = color.pixelColor(x, y);
            // The tint gets a weight of 150/256 and the base 105/256. A full-red tint over black
            // gives (150 × 255) >> 8 = 149.
            const int a = 150;
            color.setPixelColor(x, y, QColor((a * tint.red() + (255 - a) * base.red()) >> 8,
                                             (a * tint.green() + (255 - a) * base.green()) >> 8,
                                             (a * tint.blue() + (255 - a) * base.blue()) >> 8));
        }
    }
    // Scaled to fit the area with its aspect kept, then centred in it.
    const QImage small = color.scaled(area.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPointF(area.center().x() - small.width() / 2.0, area.center().y() - small.height() / 2.0), small);
}

std::vector<std::pair<QString, QRect>> KeyboardZoneRects(const QRectF& area)
{
    // Uses the same Fit and the same 3 px halo as PaintKeyboard, so the rectangles match the mask
    // only for the area the keyboard was painted into.
    const KeyboardGeometry g = KeyboardGeometry::Fit(area);
    std::vector<std::pair<QString, QRect>> out;
    const qreal halo = 3;
    const qreal keyTop = g.keyField.top() - halo, keyBottom = g.keyField.bottom() + halo;
    // Band j spans zoneX[j] to zoneX[j + 1], so neighbouring bands meet at the same boundary and
    // the three together run from zoneX[0] to zoneX[3].
    const auto band = [&](int j, qreal top, qreal bottom) {
        return QRectF(QPointF(g.zoneX[j], top), QPointF(g.zoneX[j + 1], bottom)).toAlignedRect();
    };
    // 17 entries in fixed order: three key-field bands, three bands for each of the rear, front
    // and wrist strips (EXT1 to EXT3), then the five LEDs, each grown by 1 px on every side.
    for (int j = 0; j < 3; ++j)
        out.emplace_back(QStringLiteral("BL_LED%1").arg(j + 1), band(j, keyTop, keyBottom));
    const QRectF strips[3] = {g.rearStrip, g.frontStrip, g.wristStrip};
    for (int s = 0; s < 3; ++s)
        for (int j = 0; j < 3; ++j)
            out.emplace_back(QStringLiteral("BL_EXT%1_LED%2").arg(s + 1).arg(j + 1),
                             band(j, strips[s].top(), strips[s].bottom()));
    // These names index stateLeds by position, so their order must follow the LED order in Fit.
    const char* leds[5] = {"STATE_LED_NUM_LOCK", "STATE_LED_CAPS_LOCK", "STATE_LED_SCROLL_LOCK", "STATE_LED_WIN_LOCK",
                           "STATE_LED_BTL"};
    for (int i = 0; i < 5; ++i)
        out.emplace_back(QString::fromLatin1(leds[i]), g.stateLeds[i].toAlignedRect().adjusted(-1, -1, 1, 1));
    return out;
}

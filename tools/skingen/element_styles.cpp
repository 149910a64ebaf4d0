/*
 * Paints skin elements in one of four looks (Normal, Over, Down, Disable) and checks that an
 * element's style fits its rectangle. PaintElement finds the element's style type in a table of
 * paint functions and clips to the element's rectangle, widened by its slants. It then calls the
 * function with a Ctx carrying the painter, element, look and an export variant. Many styles share
 * Plate for push-button plates and place icons or indicators in the strip left or right of the
 * caption rectangle read from the [BUTTONPOS] line. CheckElementStyle enforces the geometry these
 * functions rely on, such as room for indicators, a caption rectangle or a slider's height.
 */
#include "element_styles.h"

#include "icons.h"
#include "keyboard_picture.h"
#include "mouse_picture.h"
#include "paint_util.h"
#include "theme.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>
#include <map>

namespace {

// Built per call by PaintElement. The variant changes drawing only in the tool and picture styles,
// which test it for "badge", "keyboard" or "dongle".
struct Ctx {
    QPainter& p;
    const SkinElement& e;
    Look look;
    QString variant;

    QRectF R() const { return QRectF(e.line.rect); }
    QRectF Cap() const { return QRectF(e.line.caption); }
    QString Param(const QString& k, const QString& d = QString()) const { return e.style.Param(k, d); }
    // Int takes its default as an int, so a fractional default passed in is truncated first.
    int Int(const QString& k, int d) const { return e.style.IntParam(k, d); }
};

QColor IconColor(Look look)
{
    switch (look) {
    case Look::Normal: return theme::kIcon;
    case Look::Over: return theme::kIconHover;
    case Look::Down: return theme::kIconPressed;
    case Look::Disable: return theme::kIconDisabled;
    }
    // Reached only for a value outside the four looks.
    return theme::kIcon;
}

// The plate every push button shares.
void Plate(QPainter& p, const QRectF& r, Look look, bool danger = false)
{
    using namespace theme;
    // The danger flag changes only Over and Down, which turn red; Normal and Disable look the same
    // with or without it.
    switch (look) {
    case Look::Normal:
        DrawPlate(p, r, kPlateTop, kPlate, kEdge, kChamferSmall);
        break;
    case Look::Over:
        DrawPlate(p, r, danger ? QColor(120, 22, 30) : kPlateHover, danger ? QColor(80, 14, 20) : kPlateTop,
                  danger ? kAccent : kEdgeHover, kChamferSmall);
        // A plate without danger gets a thin accent glow along its bottom when hovered, starting
        // just past the chamfer. Down always gets a stronger hot glow line.
        if (!danger)
            DrawGlowLine(p, QPointF(r.left() + kChamferSmall + 2, r.bottom() - 1.5),
                         QPointF(r.right() - 3, r.bottom() - 1.5), WithAlpha(kAccent, 200), 1.2);
        break;
    case Look::Down:
        DrawPlate(p, r, danger ? QColor(150, 20, 30) : kPlatePressed, danger ? QColor(110, 14, 22) : kPlatePressed,
                  kAccent, kChamferSmall);
        DrawGlowLine(p, QPointF(r.left() + kChamferSmall + 2, r.bottom() - 1.5), QPointF(r.right() - 3, r.bottom() - 1.5),
                     kAccentHot, 1.6);
        break;
    case Look::Disable:
        DrawPlate(p, r, kPlateDisabled, kPlateDisabled, kEdgeDisabled, kChamferSmall);
        break;
    }
}

// The part of the element left (or right) of its caption rectangle, where an
// icon or an indicator goes.
QRectF LeftOfCaption(const Ctx& c)
{
    // The width is the caption's left minus the element's left, so it is zero when the caption
    // rectangle equals the element.
    const QRectF r = c.R();
    return QRectF(r.left(), r.top(), c.Cap().left() - r.left(), r.height());
}
QRectF RightOfCaption(const Ctx& c)
{
    const QRectF r = c.R();
    // Example: an element 0 to 120 wide with caption x 10 and width 80 gives a strip from 90 to
    // 120, 30 wide.
    const qreal capRight = c.Cap().left() + c.Cap().width();
    return QRectF(capRight, r.top(), r.right() - capRight, r.height());
}

QRectF IconBox(const QRectF& area, qreal size)
{
    // A size-by-size square centred in area; it overhangs area when area is smaller.
    return QRectF(area.center().x() - size / 2, area.center().y() - size / 2, size, size);
}

void StyleButton(Ctx& c)
{
    Plate(c.p, c.R(), c.look, c.e.style.Has("danger"));
    const QString icon = c.Param("icon");
    if (icon.isEmpty())
        return;
    const QRectF side = LeftOfCaption(c);
    const qreal size = c.Int("iconsize", 18);
    // The icon goes in the strip left of the caption when that strip is at least the icon size
    // wide, otherwise it is centred on the whole plate. With iconsize 18 and a caption starting 28
    // pixels in, the icon box is 18 square and centred 14 pixels from the left.
    const QRectF box = side.width() >= size ? IconBox(side, size) : IconBox(c.R(), size);
    // The hot flag makes the pressed icon use the hot accent instead of the pressed icon colour.
    DrawIcon(c.p, icon, box, c.look == Look::Down && c.e.style.Has("hot") ? theme::kAccentHot : IconColor(c.look));
}

void StyleIconButton(Ctx& c)
{
    using namespace theme;
    const bool danger = c.e.style.Has("danger");
    const bool flat = c.e.style.Has("flat");
    // Flat buttons show no plate in Normal and Disable, only their icon.
    if (!flat || c.look == Look::Over || c.look == Look::Down)
        Plate(c.p, c.R(), c.look, danger);
    // The default is 62% of the smaller side, truncated by Int, so a 32 by 28 button gets a
    // 17-pixel icon.
    const qreal size = c.Int("iconsize", std::min(c.R().width(), c.R().height()) * 0.62);
    QColor color = IconColor(c.look);
    if (c.look == Look::Down && c.e.style.Has("hot"))
        color = kAccentHot;
    // With a caption rectangle and no badge parameter the icon sits left of the caption; otherwise
    // it is centred on the whole element.
    const QRectF area = c.e.line.caption != c.e.line.rect && c.Param("badge").isEmpty() ? LeftOfCaption(c) : c.R();
    DrawIcon(c.p, c.Param("icon"), IconBox(area, size), color);
}

// The update tool: an icon button whose exported "badge" variant carries the
// red disc the program writes the number of pending updates on.
void StyleTool(Ctx& c)
{
    StyleIconButton(c);
    // Every other variant paints the plain icon button.
    if (c.variant != "badge")
        return;
    QPainter& p = c.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The disc fills the caption rectangle inset by half a pixel, with its highlight offset up and
    // to the left.
    const QRectF b = c.Cap().adjusted(0.5, 0.5, -0.5, -0.5);
    QRadialGradient g(b.center() - QPointF(1.5, 1.5), b.width() * 0.7);
    g.setColorAt(0, theme::kAccentHot);
    g.setColorAt(1, theme::kAccent.darker(130));
    p.setPen(QPen(theme::kBase, 1.5));
    p.setBrush(g);
    p.drawEllipse(b);
    p.restore();
}

void StyleTab(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    // One pixel inside the slanted outline the program copies: an
    // antialiased edge on the outline itself would stay behind as a ghost
    // when the tab is hidden.
    const QRectF r = c.R().adjusted(1, 0, -1, 0);
    // A positive sl moves the top-left corner right. A positive sr moves the top-right corner past
    // the right edge, which PaintElement's widened clip keeps visible.
    const int sl = c.e.line.slantLeft, sr = c.e.line.slantRight;
    QPolygonF poly{{r.left(), r.bottom()}, {r.left() + sl, r.top()}, {r.right() + sr, r.top()}, {r.right(), r.bottom()}};
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor top = kPanelTop, bottom = kPanel, edge = kEdge;
    if (c.look == Look::Over) {
        top = kPlateHover;
        bottom = kPanelTop;
        edge = kEdgeHover;
    } else if (c.look == Look::Down) {
        top = QColor(48, 20, 26);
        bottom = kPage;
        edge = kAccent;
    } else if (c.look == Look::Disable) {
        top = bottom = kPlateDisabled;
        edge = kEdgeDisabled;
    }
    FillGradient(p, path, r, top, bottom);
    p.setPen(QPen(edge, 1));
    // The outline is open at the bottom, so no line is drawn along the tab's foot.
    p.drawPolyline(QPolygonF{{r.left() + 0.5, r.bottom()}, {r.left() + sl + 0.5, r.top() + 0.5},
                             {r.right() + sr - 0.5, r.top() + 0.5}, {r.right() - 0.5, r.bottom()}});
    // Down gets a hot glow along the top and Over a thinner accent line; Normal and Disable have
    // neither.
    if (c.look == Look::Down) {
        DrawGlowLine(p, QPointF(r.left() + sl + 2, r.top() + 1.5), QPointF(r.right() + sr - 1, r.top() + 1.5),
                     kAccentHot, 2.0);
    } else if (c.look == Look::Over) {
        p.setPen(QPen(WithAlpha(kAccent, 170), 1));
        p.drawLine(QPointF(r.left() + sl + 3, r.top() + 1.5), QPointF(r.right() + sr - 2, r.top() + 1.5));
    }
    p.restore();
}

void StyleDropdown(Ctx& c)
{
    Plate(c.p, c.R(), c.look);
    const QRectF right = RightOfCaption(c);
    // The chevron is 55% of the height, at most 16 pixels.
    const qreal chev = std::min<qreal>(16, c.R().height() * 0.55);
    // If the strip right of the caption is narrower than the chevron, a 20-pixel column 2 pixels
    // in from the right edge is used instead.
    const QRectF area = right.width() >= chev ? right : QRectF(c.R().right() - 22, c.R().top(), 20, c.R().height());
    DrawIcon(c.p, "chevron_down", IconBox(area, chev),
             c.look == Look::Down ? theme::kAccentHot : IconColor(c.look));
    const QString icon = c.Param("icon");
    if (!icon.isEmpty()) {
        const QRectF left = LeftOfCaption(c);
        // An optional leading icon uses the left strip only when that strip is wider than 8
        // pixels, otherwise the whole element.
        DrawIcon(c.p, icon, IconBox(left.width() > 8 ? left : c.R(), c.Int("iconsize", 18)), IconColor(c.look));
    }
}

// Indicators of check buttons: box, circle or switch, vertically centred at
// the element's left (or centred when the element is only the indicator).
QRectF IndicatorBox(const Ctx& c, qreal w, qreal h)
{
    const QRectF r = c.R();
    // An indicator is alone when there is no caption rectangle and fewer than 16 spare pixels. A
    // 30-wide element with a 16-pixel indicator is alone and centred; a 40-wide one is not, and
    // sits inset pixels from the left.
    const bool alone = c.e.line.caption == c.e.line.rect && r.width() < w + 16;
    const qreal x = alone ? r.center().x() - w / 2 : r.left() + c.Int("inset", 2);
    // Rounding puts the box on whole pixels, so the half-pixel inset strokes drawn inside it stay
    // sharp.
    return QRectF(std::round(x), std::round(r.center().y() - h / 2), w, h);
}

void StyleCheck(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const qreal s = c.Int("size", 16);
    const QRectF b = IndicatorBox(c, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF inner = b.adjusted(0.5, 0.5, -0.5, -0.5);
    switch (c.look) {
    case Look::Normal:
        p.setPen(QPen(kEdgeHover.darker(130), 1));
        p.setBrush(kField);
        p.drawRoundedRect(inner, 2, 2);
        break;
    case Look::Over:
        p.setPen(QPen(kIconHover, 1));
        p.setBrush(QColor(30, 20, 24));
        p.drawRoundedRect(inner, 2, 2);
        break;
    case Look::Down: {
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, kAccentHot);
        g.setColorAt(1, kAccent.darker(120));
        p.setPen(QPen(kAccentHot, 1));
        p.setBrush(g);
        p.drawRoundedRect(inner, 2, 2);
        // Only the checked look shows the tick, drawn in white on the accent gradient.
        DrawIcon(p, "check", b.adjusted(1, 1, -1, -1), Qt::white);
        break;
    }
    case Look::Disable:
        p.setPen(QPen(kEdgeDisabled, 1));
        p.setBrush(kPlateDisabled);
        p.drawRoundedRect(inner, 2, 2);
        break;
    }
    p.restore();
}

void StyleRadio(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const qreal s = c.Int("size", 16);
    const QRectF b = IndicatorBox(c, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF ring = b.adjusted(0.5, 0.5, -0.5, -0.5);
    QColor edge = kEdgeHover.darker(130), fill = kField;
    if (c.look == Look::Over) {
        edge = kIconHover;
        fill = QColor(30, 20, 24);
    } else if (c.look == Look::Down) {
        edge = kAccentHot;
    } else if (c.look == Look::Disable) {
        edge = kEdgeDisabled;
        fill = kPlateDisabled;
    }
    // The checked glow is drawn before the ring so the ring stays on top of it.
    if (c.look == Look::Down) {
        QRadialGradient glow(b.center(), s);
        glow.setColorAt(0, WithAlpha(kAccent, 120));
        glow.setColorAt(1, WithAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(b.center(), s * 0.9, s * 0.9);
    }
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawEllipse(ring);
    // Checked shows a solid dot of 24% of the size, and hover a fainter one of 20%.
    if (c.look == Look::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentHot);
        p.drawEllipse(b.center(), s * 0.24, s * 0.24);
    } else if (c.look == Look::Over) {
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(kIconHover, 90));
        p.drawEllipse(b.center(), s * 0.2, s * 0.2);
    }
    p.restore();
}

void StyleToggle(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const qreal w = c.Int("width", 34), h = c.Int("height", 18);
    const QRectF b = IndicatorBox(c, w, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF track = b.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal rad = track.height() / 2;
    // Down stands for on: the track fills with an accent gradient and the knob moves right.
    const bool on = c.look == Look::Down;
    QColor edge = kEdgeHover.darker(130), knob = kIcon;
    if (c.look == Look::Over) {
        edge = kIconHover;
        knob = kIconHover;
    } else if (c.look == Look::Disable) {
        edge = kEdgeDisabled;
        knob = kIconDisabled;
    }
    if (on) {
        QLinearGradient g(track.topLeft(), track.topRight());
        g.setColorAt(0, kAccent.darker(140));
        g.setColorAt(1, kAccentHot);
        p.setPen(QPen(kAccentHot, 1));
        p.setBrush(g);
    } else {
        p.setPen(QPen(edge, 1));
        p.setBrush(c.look == Look::Disable ? kPlateDisabled : kField);
    }
    p.drawRoundedRect(track, rad, rad);
    // The knob is 4 pixels smaller than the track's height and sits 2 pixels from the end. With
    // the default height 18, the track is 17 tall and the knob 13.
    const qreal kd = track.height() - 4;
    const QPointF kc(on ? track.right() - 2 - kd / 2 : track.left() + 2 + kd / 2, track.center().y());
    QRadialGradient kg(kc - QPointF(kd * 0.2, kd * 0.25), kd);
    kg.setColorAt(0, on ? QColor(255, 255, 255) : knob.lighter(125));
    kg.setColorAt(1, on ? QColor(215, 215, 220) : knob.darker(140));
    p.setPen(QPen(on ? QColor(120, 10, 18) : kVoid, 1));
    p.setBrush(kg);
    p.drawEllipse(kc, kd / 2, kd / 2);
    p.restore();
}

// A large selectable tile with an icon over its caption strip.
void StyleCard(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    switch (c.look) {
    case Look::Normal: DrawPlate(p, r, kPanelTop, kPanel, kEdge, 10); break;
    case Look::Over: DrawPlate(p, r, kPlateHover, kPanelTop, kEdgeHover, 10); break;
    case Look::Down: {
        DrawPlate(p, r, QColor(52, 18, 24), QColor(26, 12, 15), kAccent, 10);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kAccentHot, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ChamferPath(r.adjusted(1.5, 1.5, -1.5, -1.5), 9, 0));
        p.restore();
        break;
    }
    case Look::Disable: DrawPlate(p, r, kPlateDisabled, kPlateDisabled, kEdgeDisabled, 10); break;
    }
    const QRectF cap = c.Cap();
    // The icon area is everything above the caption rectangle, which CheckElementStyle requires
    // for cards.
    const QRectF iconArea(r.left(), r.top(), r.width(), cap.top() - r.top());
    // The icon takes 70% of that height, but at most 55% of the width.
    const qreal size = std::min(iconArea.height() * 0.7, r.width() * 0.55);
    if (c.look == Look::Down) {
        p.save();
        QRadialGradient glow(iconArea.center(), size);
        glow.setColorAt(0, WithAlpha(kAccent, 110));
        glow.setColorAt(1, WithAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(iconArea.center(), size, size * 0.8);
        p.restore();
    }
    DrawIcon(p, c.Param("icon"), IconBox(iconArea, size), c.look == Look::Down ? Qt::white : IconColor(c.look));
    // A hairline between icon and caption strip.
    p.save();
    p.setPen(QPen(c.look == Look::Down ? WithAlpha(kAccent, 160) : WithAlpha(kEdgeLight, 90), 1));
    // The hairline sits just above the caption strip and stops 12 pixels short of each side.
    p.drawLine(QPointF(r.left() + 12, cap.top() - 0.5), QPointF(r.right() - 12, cap.top() - 0.5));
    p.restore();
}

// One cell of a row of choices (DPI levels, modifier keys); with level=N a
// gauge of N bars above the caption.
void StyleSegment(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    // Checked cells skip Plate, so their whole area lights up instead of gaining only an edge
    // glow.
    if (c.look == Look::Down) {
        // Checked: the whole cell lights up.
        DrawPlate(p, r, QColor(128, 20, 30), QColor(62, 10, 16), kAccentHot, kChamferSmall);
        DrawGlowLine(p, QPointF(r.left() + kChamferSmall + 2, r.top() + 1.5), QPointF(r.right() - 3, r.top() + 1.5),
                     kAccentHot, 1.5);
    } else {
        Plate(p, r, c.look);
    }
    const int level = c.Int("level", 0);
    const int levels = c.Int("levels", 6);
    // Without a positive level the cell is just a plate.
    if (level <= 0)
        return;
    const QRectF cap = c.Cap();
    // The gauge lies 14 pixels in from each side, starts 10 below the top and ends 6 above the
    // caption.
    const QRectF gauge(r.left() + 14, r.top() + 10, r.width() - 28, cap.top() - r.top() - 16);
    const qreal gap = 3;
    // Example: a 100-wide cell gives a 72-wide gauge. With 6 levels and 3-pixel gaps, each bar is
    // (72 - 15) / 6 = 9.5 wide.
    const qreal bw = (gauge.width() - gap * (levels - 1)) / levels;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < levels; ++i) {
        // Heights rise in equal steps to the full gauge. With 6 levels the first bar is about 42%
        // of the gauge and the sixth 100%.
        const qreal bh = gauge.height() * (0.3 + 0.7 * (i + 1) / levels);
        const QRectF bar(gauge.left() + i * (bw + gap), gauge.bottom() - bh, bw, bh);
        QColor col = kEdgeDisabled;
        // Bars below level take the look's colour and the rest stay dim. When checked, the lit
        // bars fade from pink towards white.
        if (i < level) {
            switch (c.look) {
            case Look::Normal: col = kIcon.darker(130); break;
            case Look::Over: col = kIconHover; break;
            case Look::Down: col = Mix(QColor(255, 150, 150), Qt::white, qreal(i) / levels); break;
            case Look::Disable: col = kIconDisabled; break;
            }
        }
        p.fillRect(bar.toRect(), col);
    }
    p.restore();
}

void StyleSlider(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    const qreal thumbW = kThumbShort, thumbH = kThumbLong;
    // The groove is centred where the thumb's centre would be, half the thumb length below the
    // top.
    const qreal cy = r.top() + thumbH / 2;
    const QRectF groove(r.left() + 1, cy - 3, r.width() - 2, 6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (c.look == Look::Down) {
        QLinearGradient g(groove.topLeft(), groove.bottomLeft());
        g.setColorAt(0, kAccentHot);
        g.setColorAt(1, kAccent.darker(150));
        DrawGlowLine(p, QPointF(groove.left() + 3, cy), QPointF(groove.right() - 3, cy), WithAlpha(kAccent, 120), 2);
        p.setPen(QPen(kAccentHot.lighter(120), 1));
        p.setBrush(g);
        p.drawRoundedRect(groove.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    } else {
        p.setPen(QPen(c.look == Look::Disable ? kEdgeDisabled : kEdge, 1));
        p.setBrush(kVoid);
        p.drawRoundedRect(groove.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    const int ticks = c.Int("ticks", 0);
    // Ticks need a count of at least two and 5 spare pixels below the thumb.
    if (ticks >= 2 && r.height() >= thumbH + 5) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const qreal travel = r.width() - thumbW;
        for (int i = 0; i < ticks; ++i) {
            // Ticks span the travel of the thumb's centre. With 3 ticks they fall at thumbW/2,
            // half the travel further on, and the far end.
            const int x = int(r.left() + thumbW / 2 + travel * i / (ticks - 1));
            QColor col = c.look == Look::Down ? kAccentHot : (c.look == Look::Disable ? kEdgeDisabled : kIcon.darker(150));
            p.fillRect(QRect(x - 1, int(r.top() + thumbH + 1), 2, int(r.height() - thumbH - 2)), col);
        }
    }
    p.restore();
}

void StyleSpin(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRect r = c.e.line.rect;
    const bool wholeCaption = c.e.line.caption == r;
    // Without a caption rectangle the arrow column is kSpinColumn wide at the right; with one, the
    // arrows take everything right of the caption.
    const int textRight = wholeCaption ? r.x() + r.width() - kSpinColumn : c.e.line.caption.x() + c.e.line.caption.width();
    // The number part always comes from the Normal image.
    DrawField(p, QRectF(r.x(), r.y(), textRight - r.x(), r.height()), kField, kEdge);
    // Subtracting the halved height gives the upper button the extra pixel: a height of 21 gives
    // an 11-pixel up half and a 10-pixel down half.
    const int mid = r.y() + r.height() - r.height() / 2;
    const QRectF up(textRight, r.y(), r.x() + r.width() - textRight, mid - r.y());
    const QRectF down(textRight, mid, r.x() + r.width() - textRight, r.y() + r.height() - mid);
    for (int i = 0; i < 2; ++i) {
        const QRectF& part = i == 0 ? up : down;
        QColor top = kPlateTop, bottom = kPlate, edge = kEdge;
        if (c.look == Look::Over) {
            top = kPlateHover;
            edge = kEdgeHover;
        } else if (c.look == Look::Down) {
            top = bottom = kPlatePressed;
            edge = kAccent;
        } else if (c.look == Look::Disable) {
            top = bottom = kPlateDisabled;
            edge = kEdgeDisabled;
        }
        DrawPlate(p, part, top, bottom, edge, 0);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c.look == Look::Down ? kAccentHot : IconColor(c.look));
        const QPointF m = part.center();
        // The arrow's half-width is 4, or a third of the button height for smaller buttons.
        const qreal a = std::min<qreal>(4, part.height() / 3);
        if (i == 0)
            p.drawPolygon(QPolygonF{{m.x() - a, m.y() + a / 2}, {m.x() + a, m.y() + a / 2}, {m.x(), m.y() - a / 2 - 0.5}});
        else
            p.drawPolygon(QPolygonF{{m.x() - a, m.y() - a / 2}, {m.x() + a, m.y() - a / 2}, {m.x(), m.y() + a / 2 + 0.5}});
        p.restore();
    }
}

// A colour swatch: the program fills the caption rectangle (or tints its white
// pixels), so that inner part is pure white in every look and only the ring
// around it tells the states apart.
void StyleColorBox(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    const QRect cap = c.e.line.caption;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QColor ring = kEdge;
    if (c.look == Look::Over)
        ring = kIconHover;
    else if (c.look == Look::Down)
        ring = kAccentHot;
    else if (c.look == Look::Disable)
        ring = kEdgeDisabled;
    p.fillRect(r.toRect(), kVoid);
    p.setPen(ring);
    p.drawRect(r.toRect().adjusted(0, 0, -1, -1));
    // Down adds a second ring inside the first and a white frame hugging the caption rectangle.
    if (c.look == Look::Down) {
        p.drawRect(r.toRect().adjusted(1, 1, -2, -2));
        p.setPen(Qt::white);
        p.drawRect(cap.adjusted(-1, -1, 0, 0));
    }
    // Disabled boxes that are given no colour show an empty slot; white
    // there would read as the colour white.
    p.fillRect(cap, c.look == Look::Disable ? kVoid : QColor(Qt::white));
    p.restore();
}

// Areas of native controls (edits, lists, colour fields): the control takes
// its back colour from the middle of this field, so the field is flat and the
// same in every look; the program also disables these elements.
void StyleField(Ctx& c)
{
    // Only Over changes anything here, and only the border colour.
    DrawField(c.p, c.R(), theme::kField, c.look == Look::Over ? theme::kEdgeLight : theme::kEdge);
}

// The device picture's place: a dark field when the picture is missing. The
// exported variants are the pictures themselves, sized to this element.
void StylePicture(Ctx& c)
{
    // The field is painted under every variant, and each picture is inset one pixel so the field's
    // border stays visible.
    StyleField(c);
    const QRectF inner = c.R().adjusted(1, 1, -1, -1);
    if (c.variant == "keyboard")
        PaintKeyboardShowcase(c.p, inner);
    else if (c.variant == "dongle")
        PaintDongleShowcase(c.p, inner.adjusted(6, 6, -6, -6));
}

void StyleProgress(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    // Idle looks (Normal and Disable) show no fill; subtle bars shrink to a one-pixel line at
    // mid-height.
    if (c.look == Look::Normal || c.look == Look::Disable) {
        if (c.e.style.Has("subtle")) {
            // An idle bar that is rarely used: a hairline, not an empty box.
            p.fillRect(QRectF(r.left(), std::floor(r.center().y()), r.width(), 1), kEdge);
            return;
        }
        DrawField(p, r, kField, kEdge);
        return;
    }
    // Over uses the red accent and Down an orange gradient.
    const QColor a = c.look == Look::Over ? kAccentHot : QColor(255, 150, 40);
    const QColor b = c.look == Look::Over ? kAccent.darker(160) : QColor(150, 70, 10);
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(r, g);
    // Diagonal stripes, the classic busy look.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(r);
    p.setPen(QPen(WithAlpha(Qt::white, 28), 4));
    // Stripes start one height left of the bar and end one height past it, so the 45-degree lines
    // still cover both clipped corners. They repeat every 12 pixels.
    for (qreal x = r.left() - r.height(); x < r.right() + r.height(); x += 12)
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.setPen(QPen(WithAlpha(Qt::white, 90), 1));
    p.drawLine(QPointF(r.left(), r.top() + 0.5), QPointF(r.right(), r.top() + 0.5));
    p.restore();
}

// One of the mouse buttons on the dongle's assignment page: a plate with the
// button's number at its left.
void StyleSlot(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    Plate(p, c.R(), c.look);
    // The badge fills the strip left of the caption, inset 5, 6, 3 and 6 pixels; the slot style is
    // required to have a caption rectangle.
    const QRectF badge = LeftOfCaption(c).adjusted(5, 6, -3, -6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor fill = c.look == Look::Down ? kAccent : (c.look == Look::Disable ? kPlateDisabled : kVoid);
    p.setPen(QPen(c.look == Look::Over ? kAccent : (c.look == Look::Down ? kAccentHot : kEdge), 1));
    p.setBrush(fill);
    p.drawPath(ChamferPath(badge.adjusted(0.5, 0.5, -0.5, -0.5), 4, 0));
    QFont f(QStringLiteral("DejaVu Sans"));
    // The number's font is 60% of the badge height, and the text is the index parameter as
    // written.
    f.setPixelSize(int(badge.height() * 0.6));
    f.setBold(true);
    p.setFont(f);
    p.setPen(c.look == Look::Disable ? kIconDisabled : (c.look == Look::Normal ? kIcon : Qt::white));
    p.drawText(badge, Qt::AlignCenter, c.Param("index"));
    p.restore();
}

// Half of a list row made of two linked elements (the profile list): the
// left half carries the selection bar.
void StyleRow(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    // Any part value other than "left" paints the right half, which gets no selection bar.
    const bool left = c.Param("part", "left") == "left";
    p.save();
    switch (c.look) {
    case Look::Normal:
    case Look::Disable:
        break;
    case Look::Over:
        p.fillRect(r, QColor(40, 42, 50));
        break;
    case Look::Down: {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, left ? QColor(90, 16, 24) : QColor(60, 14, 20));
        g.setColorAt(1, left ? QColor(60, 14, 20) : QColor(34, 14, 18));
        p.fillRect(r, g);
        if (left)
            p.fillRect(QRectF(r.left(), r.top(), 3, r.height()), kAccentHot);
        break;
    }
    }
    // Every look ends with the row's bottom hairline, which is all that Normal and Disable draw.
    p.setPen(QPen(kEdge, 1));
    p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    p.restore();
}

// The round record button: a lens that glows red while recording.
void StyleRecord(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    Plate(p, c.R(), c.look);
    const QRectF side = LeftOfCaption(c);
    // The lens is sized to the left strip less 10 pixels. A 40 by 32 strip gives d 22, a ring of
    // radius 11 and a core of radius about 7.
    const qreal d = std::min(side.width(), side.height()) - 10;
    const QPointF m = side.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (c.look == Look::Down) {
        QRadialGradient glow(m, d);
        glow.setColorAt(0, WithAlpha(kAccentHot, 160));
        glow.setColorAt(1, WithAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(m, d * 0.95, d * 0.95);
    }
    p.setPen(QPen(c.look == Look::Disable ? kEdgeDisabled : kEdgeHover, 1.2));
    p.setBrush(kVoid);
    p.drawEllipse(m, d / 2, d / 2);
    QRadialGradient core(m - QPointF(d * 0.1, d * 0.12), d / 2);
    // The core brightens from dim through accent to hot as the look goes from Normal to Over to
    // Down.
    const QColor lit = c.look == Look::Down ? kAccentHot : (c.look == Look::Over ? kAccent : kAccentDim);
    core.setColorAt(0, c.look == Look::Disable ? kIconDisabled : lit.lighter(130));
    core.setColorAt(1, c.look == Look::Disable ? kPlateDisabled : lit.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(m, d * 0.32, d * 0.32);
    p.restore();
}

// A square tile with a device-kind icon (light sync members, colour modes).
void StyleIconTile(Ctx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    switch (c.look) {
    case Look::Normal: DrawPlate(p, r, kPanelTop, kPanel, kEdge, 7); break;
    case Look::Over: DrawPlate(p, r, kPlateHover, kPanelTop, kEdgeHover, 7); break;
    case Look::Down: DrawPlate(p, r, QColor(60, 18, 26), QColor(30, 12, 16), kAccentHot, 7); break;
    case Look::Disable: DrawPlate(p, r, kPlateDisabled, kPlateDisabled, kEdgeDisabled, 7); break;
    }
    // With a caption rectangle the icon area is what lies above it; without one, it is the whole
    // tile.
    const QRectF area = c.e.line.caption != c.e.line.rect ? QRectF(r.left(), r.top(), r.width(), c.Cap().top() - r.top()) : r;
    const qreal size = std::min(area.width(), area.height()) * 0.62;
    if (c.look == Look::Down) {
        p.save();
        QRadialGradient glow(area.center(), size);
        glow.setColorAt(0, WithAlpha(kAccent, 120));
        glow.setColorAt(1, WithAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(area.center(), size, size);
        p.restore();
    }
    DrawIcon(p, c.Param("icon"), IconBox(area, size), c.look == Look::Down ? Qt::white : IconColor(c.look));
}

void StyleNothing(Ctx&) {}

using StyleFn = std::function<void(Ctx&)>;

const std::map<QString, StyleFn>& Styles()
{
    // Label, area and led are known styles that paint nothing, so CheckElementStyle accepts them.
    static const std::map<QString, StyleFn> styles = {
        {"label", StyleNothing},      {"area", StyleNothing},       {"led", StyleNothing},
        {"button", StyleButton},      {"icon_button", StyleIconButton}, {"tool", StyleTool},
        {"tab", StyleTab},            {"dropdown", StyleDropdown},  {"check", StyleCheck},
        {"radio", StyleRadio},        {"toggle", StyleToggle},      {"card", StyleCard},
        {"segment", StyleSegment},    {"slider", StyleSlider},      {"spin", StyleSpin},
        {"colorbox", StyleColorBox},  {"edit", StyleField},         {"list", StyleField},
        {"picture", StylePicture},      {"progress", StyleProgress},  {"slot", StyleSlot},
        {"row", StyleRow},            {"record", StyleRecord},      {"tile", StyleIconTile},
    };
    return styles;
}

} // namespace

void PaintElement(QPainter& p, const SkinElement& e, Look look, const QString& variant)
{
    const auto it = Styles().find(e.style.type);
    // Unknown styles are skipped without a message here; CheckElementStyle is where they are
    // reported.
    if (it == Styles().end())
        return;
    p.save();
    const QRect r = e.line.rect;
    // Slanted elements reach past their rectangle's right edge at the top.
    p.setClipRect(r.adjusted(std::min(0, e.line.slantLeft), 0, std::max(0, e.line.slantRight), 0));
    Ctx c{p, e, look, variant};
    it->second(c);
    p.restore();
}

bool CheckElementStyle(const SkinElement& e, QString& error)
{
    const StyleSpec& s = e.style;
    // Each message starts with the element's name in quotes, and the first failed check is the one
    // reported.
    const QString name = QLatin1Char('"') + e.line.name + QLatin1Char('"');
    if (Styles().find(s.type) == Styles().end()) {
        error = name + QStringLiteral(": unknown style \"%1\"").arg(s.type);
        return false;
    }
    if (s.Has("icon") && !IsKnownIcon(s.Param("icon"))) {
        error = name + QStringLiteral(": unknown icon \"%1\"").arg(s.Param("icon"));
        return false;
    }
    const QRect r = e.line.rect;
    const QRect cap = e.line.caption;
    const bool hasCaptionRoom = cap != r;
    if (s.type == "check" || s.type == "radio" || s.type == "toggle") {
        const int indicator = s.type == "toggle" ? s.IntParam("width", 34) : s.IntParam("size", 16);
        const bool alone = !hasCaptionRoom && r.width() < indicator + 16;
        // Mirrors IndicatorBox: unless the indicator stands alone, the caption must begin past the
        // inset, the indicator and 4 more pixels. That is left + 22 for a check with the defaults,
        // and left + 40 for a toggle.
        if (!alone && cap.left() < r.left() + s.IntParam("inset", 2) + indicator + 4) {
            error = name + QStringLiteral(": the caption rectangle must start right of the indicator");
            return false;
        }
    }
    // These styles place parts relative to the caption rectangle, so a caption equal to the
    // element is refused.
    if ((s.type == "dropdown" || s.type == "slot" || s.type == "record" || s.type == "card") && !hasCaptionRoom) {
        error = name + QStringLiteral(": style \"%1\" needs a caption rectangle (p5..p8)").arg(s.type);
        return false;
    }
    // The slider puts its groove half a thumb length below the top, so upright rectangles and ones
    // shorter than the thumb are refused.
    if (s.type == "slider" && (r.width() <= r.height() || r.height() < theme::kThumbLong)) {
        error = name + QStringLiteral(": a slider must be wider than high and at least %1 high").arg(theme::kThumbLong);
        return false;
    }
    // At least 20 pixels must remain for the number beside the arrow column.
    if (s.type == "spin" && r.width() < theme::kSpinColumn + 20) {
        error = name + QStringLiteral(": too narrow for a spin number");
        return false;
    }
    // A tab's shape comes from its slants, so a line without any is rejected.
    if (s.type == "tab" && !e.line.Slanted()) {
        error = name + QStringLiteral(": tabs are slanted (p5, p6)");
        return false;
    }
    return true;
}

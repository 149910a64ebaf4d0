/*
 * Paints the decor items of a skin, the parts drawn under the elements. PaintDecor looks up the
 * item's type in a name-to-function table built once and rejects unknown types and unknown icons
 * with a message. It then calls the function with a DecorCtx that bundles the painter, the
 * optional lit painter, the item and the whole skin. The painter's state is saved around each
 * call, so a decor function may change pens, hints or transforms freely. Only the keyboard
 * receives the lit painter, and only the mouse looks up other elements, for its callout lines.
 */
#include "decor.h"

#include "frames.h"
#include "icons.h"
#include "keyboard_picture.h"
#include "mouse_picture.h"
#include "paint_util.h"
#include "theme.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <functional>
#include <map>

namespace {

// Holds references only, so a DecorCtx must not outlive the painter, item and skin it was made
// from.
struct DecorCtx {
    QPainter& p;
    QPainter* lit;
    const DecorItem& item;
    const SkinSource& skin;
    QRectF R() const { return QRectF(item.rect); }
};

// The panel is a rectangle whose top-right corner is cut at 45 degrees by the cut parameter
// (default 12). For a rect from 0,0 to 200,100 the points are 0,0, 188,0, 200,12, 200,100 and
// 0,100.
void Panel(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal cut = c.item.spec.IntParam("cut", 12);
    QPainterPath shape;
    shape.moveTo(r.left(), r.top());
    shape.lineTo(r.right() - cut, r.top());
    shape.lineTo(r.right(), r.top() + cut);
    shape.lineTo(r.right(), r.bottom());
    shape.lineTo(r.left(), r.bottom());
    shape.closeSubpath();
    FillGradient(p, shape, r, kPanelTop, kPanel);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath outline;
    // The outline follows the same shape inset by half a pixel, so the one-pixel pen lies on whole
    // pixels instead of blurring across two.
    const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
    outline.moveTo(o.left(), o.top());
    outline.lineTo(o.right() - cut, o.top());
    outline.lineTo(o.right(), o.top() + cut);
    outline.lineTo(o.right(), o.bottom());
    outline.lineTo(o.left(), o.bottom());
    outline.closeSubpath();
    p.drawPath(outline);
    p.setPen(QPen(WithAlpha(kEdgeLight, 70), 1));
    p.drawLine(QPointF(r.left() + 1, r.top() + 1.5), QPointF(r.right() - cut - 1, r.top() + 1.5));
    // The accent parameter defaults to "1", and any value other than "0" draws the red corner
    // mark: a 26-pixel stroke along the top and a 12-pixel one down the left.
    if (c.item.spec.Param("accent", "1") != "0") {
        p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.left() + 26, r.top() + 1));
        p.drawLine(QPointF(r.left() + 1, r.top()), QPointF(r.left() + 1, r.top() + 12));
    }
    p.restore();
}

// A sunken bay (where the pages of the main window go).
void Recess(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    p.fillRect(r, kPage);
    p.setPen(kVoid);
    // Two frames surround the fill: a void-coloured one at the edge and an edge-coloured one a
    // pixel further out.
    p.drawRect(r.adjusted(-0.5, -0.5, -0.5, -0.5).adjusted(0, 0, 1, 1));
    p.setPen(kEdge);
    p.drawRect(r.adjusted(-1.5, -1.5, 0.5, 0.5));
}

// Under a heading caption: a red marker at its left and a hairline at its foot.
void Heading(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    p.save();
    // The marker is 3 by 14 pixels, centred on the item's height. The hairline on the bottom row
    // fades from full to transparent towards the right.
    p.fillRect(QRectF(r.left(), r.center().y() - 7, 3, 14), kAccent);
    QLinearGradient g(r.bottomLeft(), r.bottomRight());
    g.setColorAt(0, kEdgeLight);
    g.setColorAt(1, WithAlpha(kEdgeLight, 0));
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), g);
    p.restore();
}

void Separator(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    // The longer side decides the direction. The line is one pixel wide at the floored centre and
    // fades out towards both ends.
    const bool vertical = r.height() > r.width();
    QLinearGradient g(vertical ? r.topLeft() : r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, WithAlpha(kEdgeLight, 0));
    g.setColorAt(0.5, kEdgeLight);
    g.setColorAt(1, WithAlpha(kEdgeLight, 0));
    if (vertical)
        p.fillRect(QRectF(std::floor(r.center().x()), r.top(), 1, r.height()), g);
    else
        p.fillRect(QRectF(r.left(), std::floor(r.center().y()), r.width(), 1), g);
}

void Emblem(DecorCtx& c)
{
    PaintEmblem(c.p, c.R());
}

void Icon(DecorCtx& c)
{
    // Without a tone the icon is a darker shade of the normal icon colour; only "accent" and
    // "light" change it.
    QColor color = theme::kIcon.darker(130);
    const QString tone = c.item.spec.Param("tone");
    if (tone == "accent")
        color = theme::kAccent;
    else if (tone == "light")
        color = theme::kIconHover;
    DrawIcon(c.p, c.item.spec.Param("icon"), c.R(), color);
}

void Keyboard(DecorCtx& c)
{
    PaintKeyboard(c.p, c.lit, c.R());
}

void Mouse(DecorCtx& c)
{
    using namespace theme;
    // PaintMouse returns sixteen anchor points on the drawn mouse. Callouts connect the elements
    // named prefix plus 1 to 16 to these anchors, and any such element that is absent is skipped.
    const std::array<QPointF, 16> anchors = PaintMouse(c.p, c.R());
    const QString prefix = c.item.spec.Param("callouts");
    if (prefix.isEmpty())
        return;
    QPainter& p = c.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 16; ++i) {
        const SkinElement* e = c.skin.Find(prefix + QString::number(i + 1));
        if (!e)
            continue;
        const QRectF r(e->line.rect);
        // An element left of the mouse's centre gets its line from its right edge, otherwise from
        // its left. The line bends 6 pixels inside the decor box before running to the anchor.
        const bool leftSide = r.center().x() < c.R().center().x();
        const QPointF start(leftSide ? r.right() + 1 : r.left() - 1, r.center().y());
        const QPointF elbow(leftSide ? c.R().left() + 6 : c.R().right() - 6, start.y());
        p.setPen(QPen(WithAlpha(kIcon, 150), 1));
        p.drawLine(start, elbow);
        p.drawLine(elbow, anchors[i]);
        p.setPen(QPen(kVoid, 1));
        // The anchor gets a hot dot with a dark rim, and the element end gets a small plain dot.
        p.setBrush(kAccentHot);
        p.drawEllipse(anchors[i], 3, 3);
        p.setBrush(kIcon);
        p.setPen(Qt::NoPen);
        p.drawEllipse(start, 1.5, 1.5);
    }
    p.restore();
}

void Dongle(DecorCtx& c)
{
    PaintDongle(c.p, c.R());
}

// A soft light pool, e.g. under a device picture.
void Glow(DecorCtx& c)
{
    const QRectF r = c.R();
    // The gradient is built as a circle with a radius of half the longer side and then scaled into
    // the item's shape. For 200 by 50 the scale is 1 by 0.25, so the circle of radius 100 becomes
    // an ellipse that fills the box.
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
    const QColor col = c.item.spec.Param("tone") == "accent" ? theme::kAccent : QColor(90, 96, 120);
    // The centre alpha comes from the alpha parameter, default 60, and fades to nothing at the
    // rim.
    g.setColorAt(0, WithAlpha(col, c.item.spec.IntParam("alpha", 60)));
    g.setColorAt(1, WithAlpha(col, 0));
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing, true);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.translate(r.center());
    c.p.scale(r.width() / std::max(r.width(), r.height()), r.height() / std::max(r.width(), r.height()));
    c.p.drawEllipse(QPointF(0, 0), std::max(r.width(), r.height()) / 2, std::max(r.width(), r.height()) / 2);
    c.p.restore();
}

// Corner brackets of a targeting frame around an area.
void Brackets(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R().adjusted(0.5, 0.5, -0.5, -0.5);
    // Each bracket arm is length pixels long (default 12). The coordinates are inset half a pixel
    // so the one-pixel strokes stay crisp.
    const qreal l = c.item.spec.IntParam("length", 12);
    p.save();
    p.setPen(QPen(c.item.spec.Param("tone") == "accent" ? kAccent : kEdgeHover, 1.0));
    p.drawPolyline(QPolygonF{{r.left(), r.top() + l}, r.topLeft(), {r.left() + l, r.top()}});
    p.drawPolyline(QPolygonF{{r.right() - l, r.top()}, r.topRight(), {r.right(), r.top() + l}});
    p.drawPolyline(QPolygonF{{r.right(), r.bottom() - l}, r.bottomRight(), {r.right() - l, r.bottom()}});
    p.drawPolyline(QPolygonF{{r.left() + l, r.bottom()}, r.bottomLeft(), {r.left(), r.bottom() - l}});
    p.restore();
}

// The red slash between two captions of the header.
void Slash(DecorCtx& c)
{
    const QRectF r = c.R();
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing, true);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(theme::kAccent);
    // Draws a parallelogram 4 pixels wide at top and bottom, leaning from bottom-left to top-right
    // across the item.
    c.p.drawPolygon(QPolygonF{{r.right() - 4, r.top()}, {r.right(), r.top()}, {r.left() + 4, r.bottom()}, {r.left(), r.bottom()}});
    c.p.restore();
}

// A dashed bay that waits for a sub-page (the insert pages of the macro manager).
void Bay(DecorCtx& c)
{
    using namespace theme;
    QPainter& p = c.p;
    const QRectF r = c.R();
    p.save();
    p.fillRect(r, kPage);
    QPen pen(kEdge, 1, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The icon is 28 by 28, centred in the bay, and defaults to "insert".
    DrawIcon(p, c.item.spec.Param("icon", "insert"), QRectF(r.center().x() - 14, r.center().y() - 14, 28, 28),
             kEdgeLight);
    p.restore();
}

void Carbon(DecorCtx& c)
{
    c.p.fillRect(c.R(), CarbonBrush());
}

// A sunken field as decor (behind a group of native controls).
void Field(DecorCtx& c)
{
    DrawField(c.p, c.R(), theme::kField, theme::kEdge);
}

using DecorFn = std::function<void(DecorCtx&)>;

const std::map<QString, DecorFn>& Decors()
{
    // Built once on first use. A new decor type needs both a function and an entry here, or
    // PaintDecor reports it as unknown.
    static const std::map<QString, DecorFn> decors = {
        {"panel", Panel},       {"recess", Recess}, {"heading", Heading}, {"separator", Separator},
        {"emblem", Emblem},     {"icon", Icon},     {"keyboard", Keyboard}, {"mouse", Mouse},
        {"dongle", Dongle},     {"glow", Glow},     {"brackets", Brackets}, {"slash", Slash},
        {"bay", Bay},           {"carbon", Carbon}, {"field", Field},
    };
    return decors;
}

} // namespace

bool PaintDecor(QPainter& p, QPainter* lit, const DecorItem& item, const SkinSource& skin, QString& error)
{
    const auto it = Decors().find(item.spec.type);
    if (it == Decors().end()) {
        error = QStringLiteral("[DECOR] %1: unknown type \"%2\"").arg(item.key, item.spec.type);
        return false;
    }
    // Only the icon decor has its icon name checked; the bay's icon parameter is not checked here.
    if (item.spec.type == "icon" && !IsKnownIcon(item.spec.Param("icon"))) {
        error = QStringLiteral("[DECOR] %1: unknown icon \"%2\"").arg(item.key, item.spec.Param("icon"));
        return false;
    }
    DecorCtx c{p, lit, item, skin};
    // Saving here keeps each decor's painter changes from reaching the next item.
    p.save();
    it->second(c);
    p.restore();
    return true;
}

void PaintEmblem(QPainter& p, const QRectF& box, bool unplugged)
{
    // Three blades converging to a point: a claw mark that also reads as a V.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The emblem is drawn in a 32-unit square, scaled to the smaller side of the box and centred.
    // A 64 by 40 box gives a 40-pixel emblem at scale 1.25.
    const qreal s = std::min(box.width(), box.height());
    p.translate(box.center().x() - s / 2, box.center().y() - s / 2);
    p.scale(s / 32.0, s / 32.0);
    // Unplugged swaps the red gradient for greys; the shapes stay the same.
    const QColor hot = unplugged ? QColor(120, 124, 136) : theme::kAccentHot;
    const QColor deep = unplugged ? QColor(60, 62, 70) : theme::kAccent.darker(150);
    const QPolygonF blades[3] = {
        {{1, 3}, {9.5, 3}, {17.5, 25}, {15.5, 30}},
        {{11, 3}, {17, 3}, {18.8, 14}, {16.6, 19}},
        {{31, 3}, {22.5, 3}, {17.3, 20}, {19.6, 26}},
    };
    for (const QPolygonF& b : blades) {
        // The gradient spans the design's full height, 3 to 30, so all blades share one
        // light-to-dark fade.
        QLinearGradient g(QPointF(0, 3), QPointF(0, 30));
        g.setColorAt(0, hot);
        g.setColorAt(1, deep);
        p.setPen(QPen(QColor(10, 4, 6), 0.8));
        p.setBrush(g);
        p.drawPolygon(b);
    }
    p.restore();
}

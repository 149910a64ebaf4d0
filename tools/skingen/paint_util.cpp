/*
 * Shared drawing helpers for the skin painters, built on QPainter and QPainterPath. ChamferPath
 * makes the cut-corner outline that DrawPlate fills through FillGradient and then strokes.
 * DrawPlate, DrawField and DrawGlowLine save and restore the painter, so a caller's pen, brush and
 * hints survive the call. WithAlpha and Mix adjust colours.
 */
#include "paint_util.h"

#include <QLinearGradient>

// The eight points go clockwise from the top edge. With small = 0, two points coincide and that
// corner stays square. For example, r 0,0,100,40 with big 5 and small 0 gives (5,0) (100,0)
// (100,0) (100,35) (95,40) (0,40) (0,40) (0,5).
QPainterPath ChamferPath(const QRectF& r, qreal big, qreal small)
{
    QPainterPath path;
    path.moveTo(r.left() + big, r.top());
    path.lineTo(r.right() - small, r.top());
    path.lineTo(r.right(), r.top() + small);
    path.lineTo(r.right(), r.bottom() - big);
    path.lineTo(r.right() - big, r.bottom());
    path.lineTo(r.left() + small, r.bottom());
    path.lineTo(r.left(), r.bottom() - small);
    path.lineTo(r.left(), r.top() + big);
    path.closeSubpath();
    return path;
}

void FillGradient(QPainter& p, const QPainterPath& path, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

void DrawPlate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& edge,
               qreal chamfer)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath outer = ChamferPath(r, chamfer, 0);
    FillGradient(p, outer, r, top, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-px stroke on pixel centres just inside r, so it stays
    // sharp and is not clipped.
    p.drawPath(ChamferPath(r.adjusted(0.5, 0.5, -0.5, -0.5), chamfer, 0));
    // Upper bevel: one light line just inside the top edge.
    p.setPen(QPen(WithAlpha(top.lighter(150), 110), 1));
    // The bevel starts past the cut corner and sits at +1.5 px, inside the outline on a single
    // pixel row.
    p.drawLine(QPointF(r.left() + chamfer + 1, r.top() + 1.5), QPointF(r.right() - 2, r.top() + 1.5));
    p.restore();
}

void DrawField(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge)
{
    p.save();
    // Antialiasing off and an integer rectangle give the field hard pixel edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect ri = r.toRect();
    p.fillRect(ri, fill);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    // A 1-px pen on a QRect covers width + 1 pixels, so the rectangle shrinks by one to keep the
    // edge inside ri.
    p.drawRect(ri.adjusted(0, 0, -1, -1));
    // Inner shadow on top and left: the field sits below the surface.
    p.setPen(fill.darker(180));
    p.drawLine(ri.left() + 1, ri.top() + 1, ri.right() - 1, ri.top() + 1);
    p.drawLine(ri.left() + 1, ri.top() + 1, ri.left() + 1, ri.bottom() - 1);
    p.restore();
}

void DrawGlowLine(QPainter& p, const QPointF& a, const QPointF& b, const QColor& color, qreal width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Four halos are drawn from widest to narrowest: widths width+8 down to width+2, with alpha
    // 22, 44, 66 and 88. The overlaps build up toward the opaque core drawn last. FlatCap keeps
    // the glow from reaching past a and b.
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(WithAlpha(color, 22 * (5 - i)), width + 2.0 * i, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
    }
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.restore();
}

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    // Mix interpolates each channel linearly in floating point: t = 0 gives a and t = 1 gives b.
    // Alpha is left at fromRgbF's default, so the result is opaque whatever the inputs' alpha.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

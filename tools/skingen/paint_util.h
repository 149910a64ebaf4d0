// Small drawing helpers every painter of the skin set uses: the cut-corner
// outline of the theme, bevelled plates and fields, and glows.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// A rectangle with its top-left and bottom-right corners cut by `big` and the
// other two by `small` (either may be 0).
QPainterPath ChamferPath(const QRectF& r, qreal big, qreal small);

// A rectangle shrunk by half a pixel so that 1-pixel lines fall on pixels.
inline QRectF Crisp(const QRect& r) { return QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5); }

// Vertical two-stop gradient fill of a path.
void FillGradient(QPainter& p, const QPainterPath& path, const QRectF& r, const QColor& top, const QColor& bottom);

// A raised plate: gradient body, dark outline, light upper bevel.
void DrawPlate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& edge,
               qreal chamfer = 5);

// A sunken flat field (edits, lists): flat fill, dark inner shadow, edge line.
void DrawField(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge);

// A soft coloured glow along a line, made of widening translucent strokes.
void DrawGlowLine(QPainter& p, const QPointF& a, const QPointF& b, const QColor& color, qreal width);

// The same colour with another alpha (0..255).
QColor WithAlpha(QColor c, int alpha);
QColor Mix(const QColor& a, const QColor& b, qreal t);

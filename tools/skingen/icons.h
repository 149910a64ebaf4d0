// Line icons drawn from vectors at any size, in one colour, so a button can
// show the same glyph grey at rest, silver on hover and white when pressed.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// False for an unknown name (nothing drawn).
bool DrawIcon(QPainter& p, const QString& name, const QRectF& box, const QColor& color);
bool IsKnownIcon(const QString& name);

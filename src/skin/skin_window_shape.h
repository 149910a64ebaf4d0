// The outline of a skinned window: from a mask picture, or else from the
// skin's see-through colour.
#pragma once

#include "platform/qel_bitmap.h"

#include <QRegion>
#include <QString>

#include <optional>

class QWidget;

// Every pixel of the picture that is not the key colour, as a region.
QRegion SkinColorKeyRegion(const QelBitmap& picture, QelColor key);

// A readable mask file gives the shape (false, and no shape, when it names
// a file that yields none); without one the transparent colour cuts the
// picture's key-coloured pixels away (the picture lying at `offset` in the
// window); with neither the window is whole.
bool ApplySkinWindowShape(QWidget* window, const QString& maskPath, QelColor maskColor,
                          std::optional<QelColor> transparent, const QelBitmap* picture, QPoint offset = {});

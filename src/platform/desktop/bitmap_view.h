// Our bitmaps as Qt images over the same bytes, for painting and showing
// them without copying.
#pragma once

#include "platform/qel_bitmap.h"

#include <QImage>
#include <QRect>

// A QImage over the bitmap's bytes: painting on it paints on the bitmap. It is
// valid until the bitmap is resized or destroyed.
QImage QelBitmapView(QelBitmap& bitmap);
const QImage QelBitmapConstView(const QelBitmap& bitmap);

// Stretched copy with smooth (half-tone) filtering.
void QelStretchCopy(QelBitmap& dst, const QRect& dstRect, const QelBitmap& src, const QRect& srcRect);

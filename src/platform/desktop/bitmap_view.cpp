/*
 * Wraps a bitmap's pixel buffer as a 24-bit BGR QImage without copying, and stretches one bitmap
 * into another by painting through such views.
 */
#include "platform/desktop/bitmap_view.h"

#include <QPainter>

QImage QelBitmapView(QelBitmap& bitmap)
{
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888);
}

const QImage QelBitmapConstView(const QelBitmap& bitmap)
{
    // This view is only read, as a drawing source.
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888);
}

void QelStretchCopy(QelBitmap& dst, const QRect& dstRect, const QelBitmap& src, const QRect& srcRect)
{
    QImage target = QelBitmapView(dst);
    // The painter writes straight into dst's bytes until it is destroyed at the end of the
    // function.
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(dstRect, QelBitmapConstView(src), srcRect);
}


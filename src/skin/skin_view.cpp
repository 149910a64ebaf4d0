#include "skin/skin_view.h"

#include "skin/t_skin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <bit>
#include <cstring>

namespace {

// One row of 24-bit BGR pixels as 32-bit RGB. Every painted pixel of every
// view passes here once; four pixels at a time from three word loads, on
// little-endian machines, take a fraction of the time of byte-wise copying.
void BgrToRgb32(const uint8_t* src, QRgb* dst, int count)
{
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= count; x += 4, src += 12) {
            uint32_t a, b, c; // B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3
            std::memcpy(&a, src, 4);
            std::memcpy(&b, src + 4, 4);
            std::memcpy(&c, src + 8, 4);
            dst[x] = 0xFF000000u | (a & 0x00FFFFFFu);
            dst[x + 1] = 0xFF000000u | (a >> 24) | ((b & 0xFFFFu) << 8);
            dst[x + 2] = 0xFF000000u | (b >> 16) | ((c & 0xFFu) << 16);
            dst[x + 3] = 0xFF000000u | (c >> 8);
        }
    }
    for (; x < count; ++x, src += 3)
        dst[x] = qRgb(src[2], src[1], src[0]);
}

} // namespace

SkinView::SkinView(QWidget* parent) : QWidget(parent)
{
    // Every pixel comes from the bitmap: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void SkinView::ShowBitmap(const QelBitmap* bitmap)
{
    bitmap_ = bitmap;
    rubberBand_.reset();
    if (bitmap_ && size() != QSize(bitmap_->Width(), bitmap_->Height()))
        resize(bitmap_->Width(), bitmap_->Height());
    stale_ = bitmap_ ? QRegion(0, 0, bitmap_->Width(), bitmap_->Height()) : QRegion();
    update();
}

void SkinView::ShowBitmapArea(const QRect& area)
{
    if (!bitmap_)
        return;
    const QRect r = area.intersected(QRect(0, 0, bitmap_->Width(), bitmap_->Height()));
    if (r.isEmpty())
        return;
    stale_ += r;
    update(r);
}

void SkinView::Refresh(const QRect& area)
{
    const QSize size(bitmap_->Width(), bitmap_->Height());
    if (shown_.size() != size) {
        shown_ = QImage(size, QImage::Format_RGB32);
        stale_ = QRegion(0, 0, size.width(), size.height());
    }
    const QRegion todo = stale_.intersected(area);
    for (const QRect& r : todo) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            BgrToRgb32(bitmap_->ScanLine(y) + 3 * r.left(), reinterpret_cast<QRgb*>(shown_.scanLine(y)) + r.left(),
                       r.width());
    }
    stale_ -= todo;
}

void SkinView::SetRubberBand(const QRect& rect)
{
    rubberBand_ = rect;
    update();
}

QSize SkinView::sizeHint() const
{
    return bitmap_ ? QSize(bitmap_->Width(), bitmap_->Height()) : QWidget::sizeHint();
}

void SkinView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!bitmap_) {
        p.fillRect(event->rect(), Qt::black);
        return;
    }
    const QRect dirty = event->rect();
    Refresh(dirty);
    p.drawImage(dirty, shown_, dirty);
    if (rubberBand_) {
        QPen pen(Qt::white, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(*rubberBand_);
    }
}

void SkinView::Forward(QMouseEvent* event)
{
    if (!skin_)
        return;
    const QPoint at = event->position().toPoint();
    // The state of the primary button as this event leaves it; Qt already
    // maps the primary button to the left one.
    skin_->MouseEntry(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0);
}

void SkinView::mousePressEvent(QMouseEvent* event)
{
    Forward(event);
}

void SkinView::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event);
}

void SkinView::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event);
}

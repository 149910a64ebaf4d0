#include "skin/skin_view.h"

#include "platform/desktop/bitmap_view.h"
#include "skin/t_skin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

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
    update();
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
    p.drawImage(dirty, QelBitmapConstView(*bitmap_), dirty);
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

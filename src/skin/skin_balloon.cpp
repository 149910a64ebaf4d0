/*
 * Shows a tooltip-style balloon. ShowAt measures the word-wrapped text, sizes the widget to the
 * box plus a stem, and moves it so the stem tip lands on the given screen point. It then masks the
 * window to the same outline that paintEvent fills and strokes with the tooltip palette. BoxRect
 * and Outline both read direction_, so ShowAt stores it before sizing and masking. One shared
 * instance is kept in a guarded pointer and is created again whenever that pointer is null.
 */
#include "skin/skin_balloon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QToolTip>

namespace {

constexpr int PADDING = 6;
constexpr int STEM_HEIGHT = 10;
constexpr int STEM_X = 10;     // the tip, from the box's left edge
constexpr int STEM_WIDTH = 12; // the stem's base
constexpr int RADIUS = 5;
constexpr int MAX_TEXT_WIDTH = 320;

QPointer<SkinBalloonHint>& SharedSlot()
{
    // A QPointer nulls itself when its balloon is destroyed, so Shared then builds a new one
    // rather than returning a dangling pointer.
    static QPointer<SkinBalloonHint> slot;
    return slot;
}

} // namespace

SkinBalloonHint::SkinBalloonHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // With no activation and no mouse events, the element under the balloon keeps focus and
    // clicks.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
}

SkinBalloonHint* SkinBalloonHint::Shared()
{
    QPointer<SkinBalloonHint>& slot = SharedSlot();
    // Created lazily with no parent, so it is a top-level window.
    if (!slot)
        slot = new SkinBalloonHint();
    return slot;
}

SkinBalloonHint* SkinBalloonHint::Existing()
{
    return SharedSlot().data();
}

void SkinBalloonHint::SetShared(SkinBalloonHint* balloon)
{
    SharedSlot() = balloon;
}

QRect SkinBalloonHint::BoxRect() const
{
    // The stem takes STEM_HEIGHT rows above the box when it points down and below the box when it
    // points up.
    const int top = direction_ == Direction::RightDown ? STEM_HEIGHT : 0;
    return QRect(0, top, width(), height() - STEM_HEIGHT);
}

QPainterPath SkinBalloonHint::Outline() const
{
    const QRect box = BoxRect();
    QPainterPath path;
    // The half-pixel inset keeps the 1-pixel antialiased pen inside the widget's edges.
    path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);
    QPolygonF stem;
    if (direction_ == Direction::RightUp) {
        // The stem base sits one pixel inside the box so the union leaves no seam; its tip lies on
        // the widget's last row.
        stem << QPointF(STEM_X, box.bottom() - 1) << QPointF(STEM_X + STEM_WIDTH, box.bottom() - 1)
             << QPointF(STEM_X, height() - 0.5);
    } else {
        stem << QPointF(STEM_X, box.top() + 1) << QPointF(STEM_X + STEM_WIDTH, box.top() + 1)
             << QPointF(STEM_X, 0.5);
    }
    QPainterPath stemPath;
    stemPath.addPolygon(stem);
    stemPath.closeSubpath();
    return path.united(stemPath);
}

void SkinBalloonHint::ShowAt(QPoint screenTip, const QString& text, Direction direction)
{
    text_ = text;
    direction_ = direction;
    const QFontMetrics fm(font());
    const QRect textRect = fm.boundingRect(QRect(0, 0, MAX_TEXT_WIDTH, 10000), Qt::TextWordWrap, text_);
    // The width never drops below stem plus corner radius. Example: text 20 wide gives 32, against
    // a floor of 10 + 12 + 5 = 27, so 32.
    const int w = std::max(textRect.width() + 2 * PADDING, STEM_X + STEM_WIDTH + RADIUS);
    const int h = textRect.height() + 2 * PADDING + STEM_HEIGHT;
    resize(w, h);
    // The tip is at (STEM_X, bottom) going up, at (STEM_X, 0) going down.
    const QPoint tip(STEM_X, direction_ == Direction::RightUp ? h - 1 : 0);
    // Subtracting the tip's local position puts that pixel exactly on screenTip.
    move(screenTip - tip);
    // Without a compositor there is no see-through; the shape does it.
    setMask(QRegion(Outline().toFillPolygon().toPolygon()));
    show();
    update();
}

void SkinBalloonHint::CloseHint()
{
    hide();
}

void SkinBalloonHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = QToolTip::palette();
    p.setPen(QPen(pal.color(QPalette::ToolTipText), 1));
    p.setBrush(pal.color(QPalette::ToolTipBase));
    p.drawPath(Outline());
    // The outline pen was 1 pixel wide; the text is drawn with a plain pen of the same colour.
    p.setPen(pal.color(QPalette::ToolTipText));
    p.drawText(BoxRect().adjusted(PADDING, PADDING, -PADDING, -PADDING), Qt::TextWordWrap | Qt::AlignLeft, text_);
}

/*
 * Draws a bar ramping from black to full brightness at the current hue and saturation, with two
 * triangles marking the current value. The left mouse button picks a value by press or drag.
 * SetValue and SetHueSaturation only store clamped values and repaint. PickAt also pushes the
 * value into the linked ColorPanel and emits ColorChanged, so only mouse input produces signals.
 * The panel link is a QPointer, so a destroyed panel is skipped.
 */
#include "skin/color_track_bar.h"

#include "skin/color_panel.h"

#include <QColor>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

ColorTrackBar::ColorTrackBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void ColorTrackBar::SetValue(int value)
{
    value = std::clamp(value, 0, COLOR_LEVEL_MAX);
    // An unchanged value returns early and skips a needless repaint.
    if (value == hsv_.value)
        return;
    hsv_.value = value;
    update();
}

void ColorTrackBar::SetHueSaturation(int hue, int saturation)
{
    // Hue has its own bound, COLOR_HUE_MAX; saturation shares the 0..COLOR_LEVEL_MAX range with
    // value.
    hsv_.hue = std::clamp(hue, 0, COLOR_HUE_MAX);
    hsv_.saturation = std::clamp(saturation, 0, COLOR_LEVEL_MAX);
    update();
}

void ColorTrackBar::SetOrientation(Qt::Orientation orientation)
{
    orientation_ = orientation;
    update();
}

void ColorTrackBar::SetArrowColor(QelColor color)
{
    arrowColor_ = color;
    update();
}

void ColorTrackBar::SetArrowWidth(int width)
{
    arrowWidth_ = std::max(0, width);
    update();
}

void ColorTrackBar::LinkPanel(ColorPanel* panel)
{
    panel_ = panel;
}

ColorPanel* ColorTrackBar::Panel() const
{
    return panel_.data();
}

QRect ColorTrackBar::BarRect() const
{
    // The arrows sit on both long sides, outside the bar.
    const QRect r = rect();
    if (orientation_ == Qt::Horizontal)
        return r.adjusted(0, arrowWidth_, 0, -arrowWidth_);
    return r.adjusted(arrowWidth_, 0, -arrowWidth_, 0);
}

int ColorTrackBar::ValueAt(QPoint point) const
{
    if (orientation_ == Qt::Horizontal) {
        const int w = std::max(1, width());
        // Points outside the widget are clamped to the first or last column, so dragging past an
        // end still yields the end value.
        return ColorScale(std::clamp(point.x(), 0, w - 1), COLOR_LEVEL_MAX, w - 1);
    }
    const int h = std::max(1, height());
    // Vertical bars measure from the top, so the result is flipped: the top row gives
    // COLOR_LEVEL_MAX and the bottom row 0.
    return COLOR_LEVEL_MAX - ColorScale(std::clamp(point.y(), 0, h - 1), COLOR_LEVEL_MAX, h - 1);
}

void ColorTrackBar::PickAt(QPoint point)
{
    const int value = ValueAt(point);
    // A drag that stays on the same value changes nothing and emits nothing.
    if (value == hsv_.value)
        return;
    hsv_.value = value;
    update();
    if (panel_)
        panel_->SetValue(value);
    emit ColorChanged(Color());
}

void ColorTrackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect bar = BarRect();
    const QColor full = QColor::fromHsv(hsv_.hue, hsv_.saturation, COLOR_LEVEL_MAX);
    QLinearGradient ramp = orientation_ == Qt::Horizontal ? QLinearGradient(bar.topLeft(), bar.topRight())
                                                           : QLinearGradient(bar.bottomLeft(), bar.topLeft());
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, full);
    p.fillRect(bar, ramp);

    if (arrowWidth_ <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(arrowColor_));
    const int a = arrowWidth_;
    if (orientation_ == Qt::Horizontal) {
        const int x = ColorScale(hsv_.value, std::max(0, width() - 1), COLOR_LEVEL_MAX);
        // Each triangle points inward from the top or bottom edge, with its tip a pixels deep and
        // centred on x.
        p.drawPolygon(QPolygon({QPoint(x - a, 0), QPoint(x + a, 0), QPoint(x, a)}));
        p.drawPolygon(QPolygon({QPoint(x - a, height() - 1), QPoint(x + a, height() - 1), QPoint(x, height() - 1 - a)}));
    } else {
        const int y = ColorScale(COLOR_LEVEL_MAX - hsv_.value, std::max(0, height() - 1), COLOR_LEVEL_MAX);
        // Vertical bars get the same pair on the left and right edges, centred on y.
        p.drawPolygon(QPolygon({QPoint(0, y - a), QPoint(0, y + a), QPoint(a, y)}));
        p.drawPolygon(QPolygon({QPoint(width() - 1, y - a), QPoint(width() - 1, y + a), QPoint(width() - 1 - a, y)}));
    }
}

void ColorTrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void ColorTrackBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PickAt(event->position().toPoint());
}

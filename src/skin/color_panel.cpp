/*
 * Draws the hue-saturation field as a cached image, with a cross at the current colour. The image
 * is rebuilt only when the size or the value changes. Mouse picks map a point back to hue and
 * saturation through HsvAt and keep the value. Every change flows through Changed, which pushes
 * the colour to the linked track bar and repaints; it signals only for user picks.
 */
#include "skin/color_panel.h"

#include "skin/color_track_bar.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ColorPanel::ColorPanel(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::SetColor(QelColor color)
{
    SetHsv(ColorHsv::FromColor(color, hsv_));
}

void ColorPanel::SetHsv(const ColorHsv& hsv)
{
    // Clamping here keeps PointOf inside the field for any values a caller passes.
    hsv_ = {std::clamp(hsv.hue, 0, COLOR_HUE_MAX), std::clamp(hsv.saturation, 0, COLOR_LEVEL_MAX),
            std::clamp(hsv.value, 0, COLOR_LEVEL_MAX)};
    Changed(false);
}

void ColorPanel::SetValue(int value)
{
    ColorHsv hsv = hsv_;
    hsv.value = value;
    SetHsv(hsv);
}

void ColorPanel::SetCrossColor(QelColor color)
{
    crossColor_ = color;
    update();
}

void ColorPanel::LinkTrackBar(ColorTrackBar* trackBar)
{
    // Detaches a previously linked bar so that it no longer refers to this panel.
    if (trackBar_ && trackBar_ != trackBar)
        trackBar_->LinkPanel(nullptr);
    trackBar_ = trackBar;
    if (!trackBar)
        return;
    trackBar->LinkPanel(this);
    trackBar->SetHueSaturation(hsv_.hue, hsv_.saturation);
    trackBar->SetValue(hsv_.value);
}

ColorTrackBar* ColorPanel::TrackBar() const
{
    return trackBar_.data();
}

QPoint ColorPanel::PointOf(const ColorHsv& hsv) const
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    // The hue maximum sits at x 0. At width 360, hue 359 maps to 0 and hue 0 maps to 359. Hue 180
    // maps to (179*359+179)/359 = 179.
    return QPoint(ColorScale(COLOR_HUE_MAX - hsv.hue, w - 1, COLOR_HUE_MAX),
                  ColorScale(COLOR_LEVEL_MAX - hsv.saturation, h - 1, COLOR_LEVEL_MAX));
}

ColorHsv ColorPanel::HsvAt(QPoint point) const
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    const int x = std::clamp(point.x(), 0, w - 1);
    const int y = std::clamp(point.y(), 0, h - 1);
    // Works as the inverse of PointOf. The point is clamped to the widget, so a drag outside it
    // still picks an edge colour, and the value stays the panel's own.
    return {COLOR_HUE_MAX - ColorScale(x, COLOR_HUE_MAX, w - 1), COLOR_LEVEL_MAX - ColorScale(y, COLOR_LEVEL_MAX, h - 1),
            hsv_.value};
}

void ColorPanel::PickAt(QPoint point)
{
    const ColorHsv picked = HsvAt(point);
    // Dragging within one hue-saturation cell emits nothing.
    if (picked.hue == hsv_.hue && picked.saturation == hsv_.saturation)
        return;
    hsv_ = picked;
    Changed(true);
}

void ColorPanel::Changed(bool byUser)
{
    if (trackBar_) {
        trackBar_->SetHueSaturation(hsv_.hue, hsv_.saturation);
        trackBar_->SetValue(hsv_.value);
    }
    update();
    if (byUser)
        emit ColorChanged(Color());
}

void ColorPanel::RenderField()
{
    // A rebuild converts HSV for every pixel, so it runs only after a resize or a change of value.
    if (field_.size() == size() && fieldValue_ == hsv_.value)
        return;
    field_ = QImage(size(), QImage::Format_RGB32);
    for (int y = 0; y < field_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(field_.scanLine(y));
        for (int x = 0; x < field_.width(); ++x) {
            const ColorHsv at = HsvAt(QPoint(x, y));
            line[x] = QColor::fromHsv(at.hue, at.saturation, hsv_.value).rgb();
        }
    }
    fieldValue_ = hsv_.value;
}

void ColorPanel::paintEvent(QPaintEvent*)
{
    RenderField();
    QPainter p(this);
    p.drawImage(0, 0, field_);
    // The cross leaves a gap around the point so the colour itself shows.
    const QPoint c = PointOf(hsv_);
    p.setPen(ToQColor(crossColor_));
    // Each arm runs from 2 to 6 pixels off the point, on all four sides.
    p.drawLine(c.x() - 6, c.y(), c.x() - 2, c.y());
    p.drawLine(c.x() + 2, c.y(), c.x() + 6, c.y());
    p.drawLine(c.x(), c.y() - 6, c.x(), c.y() - 2);
    p.drawLine(c.x(), c.y() + 2, c.x(), c.y() + 6);
}

void ColorPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void ColorPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PickAt(event->position().toPoint());
}

void ColorPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // -1 never equals a clamped value, so the next paint rebuilds the field.
    fieldValue_ = -1;
}

// The value axis of a colour panel: a bar from dark to the panel's hue and
// saturation with arrows at the current value. Horizontal bars grow to the
// right, vertical ones upwards.
#pragma once

#include "skin/color_hsv.h"
#include "platform/qel_bitmap.h"

#include <QPointer>
#include <QWidget>

class ColorPanel;

class ColorTrackBar : public QWidget {
    Q_OBJECT
public:
    explicit ColorTrackBar(QWidget* parent = nullptr);

    QelColor Color() const { return hsv_.ToColor(); }
    int Value() const { return hsv_.value; }
    const ColorHsv& Hsv() const { return hsv_; }
    // Silent setters, as on the panel.
    void SetValue(int value);
    void SetHueSaturation(int hue, int saturation);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);

    QelColor ArrowColor() const { return arrowColor_; }
    void SetArrowColor(QelColor color);
    int ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int width);

    // Called by ColorPanel::LinkTrackBar.
    void LinkPanel(ColorPanel* panel);
    ColorPanel* Panel() const;

    // The value under a point along the bar.
    int ValueAt(QPoint point) const;

signals:
    void ColorChanged(QelColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PickAt(QPoint point);
    QRect BarRect() const;

    ColorHsv hsv_{0, 0, COLOR_LEVEL_MAX};
    Qt::Orientation orientation_ = Qt::Horizontal;
    QelColor arrowColor_ = QelRgb(255, 255, 255);
    int arrowWidth_ = 5;
    QPointer<ColorPanel> panel_;
};

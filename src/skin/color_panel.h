// A two-axis colour field: hue runs horizontally and saturation vertically,
// both from their maximum at the left and top edges; a cross marks the
// colour. The third axis, the value, comes from a linked track bar.
#pragma once

#include "skin/color_hsv.h"
#include "platform/qel_bitmap.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class ColorTrackBar;

class ColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    QelColor Color() const { return hsv_.ToColor(); }
    const ColorHsv& Hsv() const { return hsv_; }
    // Setters move the cross and the linked track bar without reporting a
    // change, so a caller can follow an edit without a feedback loop.
    void SetColor(QelColor color);
    void SetHsv(const ColorHsv& hsv);
    void SetValue(int value);

    QelColor CrossColor() const { return crossColor_; }
    void SetCrossColor(QelColor color);

    // Both sides follow each other from then on; null unlinks.
    void LinkTrackBar(ColorTrackBar* trackBar);
    ColorTrackBar* TrackBar() const;

    // Where a colour sits in the field, and the colour under a point.
    QPoint PointOf(const ColorHsv& hsv) const;
    ColorHsv HsvAt(QPoint point) const;

signals:
    // The user picked a colour in the field.
    void ColorChanged(QelColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PickAt(QPoint point);
    void Changed(bool byUser);
    void RenderField();

    ColorHsv hsv_{0, 0, 0};
    QelColor crossColor_ = QelRgb(255, 255, 255);
    QImage field_;
    int fieldValue_ = -1; // the value the field was rendered with
    QPointer<ColorTrackBar> trackBar_;
};

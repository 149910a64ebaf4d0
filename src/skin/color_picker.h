// The parts a colour dialog places over its skin: a colour panel, its track
// bar and three number edits (the channels). They are children of the owner
// form and go with it; the picker only ties them together.
#pragma once

#include "platform/qel_bitmap.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class ColorPanel;
class ColorTrackBar;
class QWidget;
class TCenterEdit;

// source is the panel or the track bar that the user moved.
using ColorCallback = std::function<void(QWidget* source, QelColor color)>;
// Runs after an edit's text was clamped to 0..255; index is 0..2.
using NumberCallback = std::function<void(TCenterEdit* edit, int index)>;

constexpr int COLOR_PICKER_EDITS = 3;

// "0" for a negative value or a text that is not a number, "255" for 256 or
// more; any other text stays as it is.
QString ClampColorNumberText(const QString& text);

class ColorPicker : public QObject {
    Q_OBJECT
public:
    // Null, with nothing left behind, when a part cannot be made.
    static ColorPicker* Create(QWidget* owner, ColorCallback onColor, NumberCallback onNumber);

    ColorPanel* Panel() const;
    ColorTrackBar* TrackBar() const;
    TCenterEdit* Edit(int index) const;

private:
    explicit ColorPicker(QWidget* owner);
    void EditChanged(int index);

    QPointer<ColorPanel> panel_;
    QPointer<ColorTrackBar> trackBar_;
    std::array<QPointer<TCenterEdit>, COLOR_PICKER_EDITS> edits_;
    ColorCallback onColor_;
    NumberCallback onNumber_;
    bool clamping_ = false;
};

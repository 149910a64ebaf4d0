/*
 * Builds a colour panel, its value track bar and COLOR_PICKER_EDITS number edits on an owner form,
 * styles them, and routes their signals to two callbacks. Create makes every widget under
 * unique_ptr first and wires the signals with the picker as context. Only at the end does it hand
 * the widgets to QPointer fields, so the accessors return null once a widget is destroyed. Panel
 * and track-bar changes reach onColor_ with the widget that moved; edit changes go through
 * EditChanged, which clamps the text to 0..255 before onNumber_ runs.
 */
#include "skin/color_picker.h"

#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_track_bar.h"
#include "platform/desktop/pooled_widget.h"

#include <QPalette>

#include <memory>

// Only the parsed value is checked: "300" becomes "255", "-4" and "abc" become "0", and "042"
// comes back unchanged.
QString ClampColorNumberText(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return QStringLiteral("0");
    if (value >= 256)
        return QStringLiteral("255");
    return text;
}

ColorPicker::ColorPicker(QWidget* owner) : QObject(owner)
{
}

ColorPanel* ColorPicker::Panel() const
{
    return panel_.data();
}

ColorTrackBar* ColorPicker::TrackBar() const
{
    return trackBar_.data();
}

TCenterEdit* ColorPicker::Edit(int index) const
{
    // An index outside 0..COLOR_PICKER_EDITS-1 yields null instead of reading past the array.
    return index >= 0 && index < COLOR_PICKER_EDITS ? edits_[static_cast<size_t>(index)].data() : nullptr;
}

ColorPicker* ColorPicker::Create(QWidget* owner, ColorCallback onColor, NumberCallback onNumber)
{
    if (!owner)
        return nullptr;
    // Held here until every part exists; a failure drops whatever was made.
    std::unique_ptr<ColorPicker> picker(new ColorPicker(owner));
    std::unique_ptr<ColorPanel> panel(new ColorPanel(owner));
    std::unique_ptr<ColorTrackBar> trackBar(new ColorTrackBar(owner));
    std::array<std::unique_ptr<TCenterEdit>, COLOR_PICKER_EDITS> edits;
    for (auto& edit : edits)
        edit = std::make_unique<TCenterEdit>(owner);

    const QelColor cross = QelRgb(255, 255, 255);
    for (QWidget* part : {static_cast<QWidget*>(panel.get()), static_cast<QWidget*>(trackBar.get())}) {
        PreparePooledWidget(part);
        QPalette pal = part->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::Base, Qt::black);
        part->setPalette(pal);
    }
    panel->SetCrossColor(cross);
    trackBar->SetArrowColor(cross);
    trackBar->SetArrowWidth(5);
    panel->LinkTrackBar(trackBar.get());

    picker->onColor_ = std::move(onColor);
    picker->onNumber_ = std::move(onNumber);
    ColorPicker* self = picker.get();
    // The picker is the connection context, so these lambdas are disconnected when it is destroyed
    // and never touch a dead self.
    QObject::connect(panel.get(), &ColorPanel::ColorChanged, self, [self](QelColor color) {
        if (self->onColor_)
            self->onColor_(self->panel_.data(), color);
    });
    QObject::connect(trackBar.get(), &ColorTrackBar::ColorChanged, self, [self](QelColor color) {
        if (self->onColor_)
            self->onColor_(self->trackBar_.data(), color);
    });
    for (int i = 0; i < COLOR_PICKER_EDITS; ++i) {
        TCenterEdit* edit = edits[static_cast<size_t>(i)].get();
        PreparePooledWidget(edit);
        edit->SetDigitsOnly(true);
        // Three digits keep the parsed value below 1000; anything from 256 up is cut to 255 by
        // EditChanged.
        edit->setMaxLength(3);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(edit, &QLineEdit::textChanged, self, [self, i] { self->EditChanged(i); });
    }

    // Everything exists: the owner form takes the parts over.
    self->panel_ = panel.release();
    self->trackBar_ = trackBar.release();
    for (int i = 0; i < COLOR_PICKER_EDITS; ++i)
        self->edits_[static_cast<size_t>(i)] = edits[static_cast<size_t>(i)].release();
    return picker.release();
}

void ColorPicker::EditChanged(int index)
{
    // Clamping changes the text again; that inner change only ends here.
    if (clamping_)
        return;
    TCenterEdit* edit = Edit(index);
    if (!edit)
        return;
    const QString clamped = ClampColorNumberText(edit->text());
    if (clamped != edit->text()) {
        // setText emits textChanged again and re-enters EditChanged at once; the flag makes that
        // inner call return, so onNumber_ runs once, on the final text.
        clamping_ = true;
        edit->setText(clamped);
        clamping_ = false;
    }
    if (onNumber_)
        onNumber_(edit, index);
}

// One named area of a skin: its look and caption, its mouse state and the
// values of its kind. The skin creates and owns its elements; callers change
// them by name through TSkin and may read these fields.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/skin_font.h"
#include "skin/skin_images.h"
#include "skin/skin_rect.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

enum SkinKind : uint8_t {
    SKIN_KIND_PLAIN = 0,
    SKIN_KIND_CHECK = 1,
    SKIN_KIND_COLOR_BOX = 2,
    SKIN_KIND_COLOR_MASK = 3, // colour overlay
    SKIN_KIND_SPIN = 4,
    SKIN_KIND_SLIDER = 5,
    SKIN_KIND_PROGRESS = 6,
    SKIN_KIND_PICTURE = 7,
};

struct SkinSpinValues {
    int Minimum = -1;
    int Maximum = -1;
    int Value = -1;
    bool ShowNumber = true;
    SkinPart TextPart;
    SkinPart UpPart;
    SkinPart DownPart;
};

struct SkinSliderValues {
    int Minimum = -1;
    int Maximum = -1;
    int Position = -1;
    bool Reversed = false;
    bool Vertical = false;
    bool ThumbWhenDisabled = false; // draw the thumb (and indicator) while disabled
    bool ThumbImage = true;         // drawn with a thumb picture of the skin
    int ThumbIndex = 0;             // thumb picture pair 0..3
    QSize ThumbSize;                // of the pair's normal picture, 0 x 0 without
    QPoint ThumbPoint;              // where the thumb sits (its top-left with a picture)
    SkinPart ThumbPart;
    SkinPart TrackPart;
    SkinRect IndicatorRect; // relative to the thumb; empty = from the track start to the thumb
    QPoint MousePoint;      // last point the element was updated with
};

struct SkinProgressValues {
    int Minimum = 0;
    int Maximum = 100;
    int Threshold = 0; // percent; above it the fill comes from the over look
    int Value = -1;
    bool ShowPercent = false;
    bool Reversed = false;
};

class TSkinButton {
public:
    TSkinButton(const QString& name, const SkinRect& rect);

    QString Caption;
    uint8_t Kind = SKIN_KIND_PLAIN;
    bool Enabled = true;
    bool Visible = true;
    bool Down = false; // check state
    SkinPart* CapturedPart = nullptr; // a slider thumb or spin arrow that holds the mouse
    QString Hint;
    bool HintEnabled = false;
    bool HintUseCaption = false;
    int Group = -1; // radio group of a check button, -1 = none
    QString Name;
    QelColor BackColor = 0; // kept for callers; never drawn
    QelColor TextColor = 0;
    int Alignment = -1; // < 0 left, 0 centre, > 0 right
    bool WordWrap = false;
    std::array<SkinFontState, 4> Fonts{}; // SkinFontLook order
    SkinPart MainPart;
    bool Changed = false; // set by Update, consumed by the skin's mouse handler

    // Kind values.
    QelColor Color = 0;     // colour box fill or overlay tint; QEL_NO_COLOR = none
    bool TintWhite = false; // colour box: near-white pixels take the colour
    bool Spectrum = false;  // colour box: shows a hue ramp
    int Alpha = 0;          // overlay opacity 0..255
    QelColor KeyColor = 0;  // overlay: colour-mask pixels of this colour are tinted
    SkinSpinValues Spin;
    bool TextClicked = false; // spin number: the last handled click was on its text
    SkinSliderValues Slider;
    SkinProgressValues Progress;
    SkinRect SourceRect; // picture box: the part of a picture shown
    QString ShownFile;   // picture box: last file asked for

    QString PartnerName;
    TSkinButton* Partner = nullptr;
    bool PartnerClickable = false;
    SkinRect PartnerRect;

    SkinRect CaptionRect;
    int SlantLeft = 0;
    int SlantRight = 0;
    SkinRect BaseRect; // the rectangle of the definition line; never changes
    bool AutoSize = false;
    bool PaintHidden = false;
    bool OneShot = false;
    bool Ready = true; // false while a one-shot element's click is handled
    bool NoHoverLook = false;
    bool NoDownLook = false;
    bool HintWhenTruncated = true;
    bool Truncated = false;
    std::array<QString, 4> ImageNames; // last replacement files: normal, over, down, disabled

    // Reacts to the mouse: enabled and not busy with its own click.
    bool IsUsable() const { return Enabled && (!OneShot || Ready); }

    bool HitTest(const SkinPart& part, int x, int y) const;

    // Moves one part's flags with the mouse; true when something visible changed.
    bool UpdatePart(SkinPart& part, int x, int y, bool button, bool active);
    // Updates every part of the element and stores the result in Changed.
    bool Update(int x, int y, bool button, bool active);

    // The state image and caption font for the element's own state, or for a
    // part's flags (spin arrows).
    SkinLook ChooseLook(const SkinPart& part) const;
    SkinLook ChooseLook() const { return ChooseLook(MainPart); }
    int ChooseFont() const;

    // Spin number: clamps and stores the value; the caption shows it, or
    // `text` when numbers are not shown.
    void SpinSetValue(int value, const QString& text);

    // Slider: stores the clamped position and places the thumb unless it is
    // being dragged.
    void SliderSetPosition(int position);
    void SliderPlaceThumb();
    // The position under a point; with apply it is also set. True when it
    // differs from the current one.
    bool SliderPositionAt(QPoint point, bool apply);
    QPoint SliderThumbCentre() const;

    // Progress bar: stores the value (always with force) and renews the
    // percentage caption.
    void ProgressSetValue(int value, bool force);
    // The filled share in percent, rounded up.
    int ProgressFill() const;

private:
    bool UpdateSlider(int x, int y, bool button, bool active);
    bool DragSliderThumb(int x, int y, bool button, bool active, bool* handled);
    bool UpdateSpin(int x, int y, bool button, bool active);
};

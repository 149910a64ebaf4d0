// Sliders: a track with a thumb (a picture of the skin, or just the fill of
// an indicator), horizontal or vertical, dragged or clicked to a position.
#include "skin/skin_canvas.h"
#include "skin/skin_kind_clicks.h"
#include "skin/skin_paint.h"
#include "skin/t_skin.h"

#include <algorithm>

namespace {

int ClampTo(int v, int low, int high)
{
    return v < low ? low : (v > high ? high : v);
}

// Thumb pairs 1 and 3 point the other way: their indicator hangs above.
bool SecondVariant(int thumbIndex)
{
    return thumbIndex == 1 || thumbIndex == 3;
}

} // namespace

void TSkinButton::SliderSetPosition(int position)
{
    if (position > Slider.Maximum)
        position = Slider.Maximum;
    if (position < Slider.Minimum)
        position = Slider.Minimum;
    Slider.Position = position;
    // While the thumb is armed it follows the mouse, so only the position is stored; placing it
    // now would pull it away from the pointer.
    if (!Slider.ThumbPart.armed)
        SliderPlaceThumb();
}

void TSkinButton::SliderPlaceThumb()
{
    SkinSliderValues& s = Slider;
    SkinRect& thumb = s.ThumbPart.rect;
    const SkinRect& track = s.TrackPart.rect;
    // A thumb without a rect or an empty range leaves an empty thumb rect, so DrawThumb draws
    // nothing.
    if (thumb.IsEmpty() || s.Minimum >= s.Maximum) {
        thumb = SkinRect{};
        return;
    }
    // Reversed mirrors the position inside the range: with range 0..10, Position 3 is placed as 7.
    const int v = s.Reversed ? s.Maximum + s.Minimum - s.Position : s.Position;
    const int thumbW = s.ThumbImage ? s.ThumbSize.width() : 0;
    const int thumbH = s.ThumbImage ? s.ThumbSize.height() : 0;
    const int travel = s.Vertical ? track.Height() - thumbH : track.Width() - thumbW;
    const float ratio = static_cast<float>(travel) / static_cast<float>(s.Maximum - s.Minimum);
    // A 100-pixel horizontal track, a 10-pixel thumb and range 0..10 give travel 90 and ratio 9;
    // position 3 lands at 27 + 0.5, truncated to 27 pixels from the left.
    const int r = static_cast<int>(static_cast<double>(static_cast<float>(v - s.Minimum) * ratio) + 0.5);
    if (s.Vertical)
        s.ThumbPoint = QPoint(track.left, track.bottom - thumbH - r);
    else
        s.ThumbPoint = QPoint(track.left + r, thumb.top);
    // Without a picture the rect stays the whole track and only ThumbPoint moves.
    if (s.ThumbImage)
        thumb = SkinRect::FromSize(s.ThumbPoint.x(), s.ThumbPoint.y(), thumb.Width(), thumb.Height());
}

bool TSkinButton::SliderPositionAt(QPoint point, bool apply)
{
    SkinSliderValues& s = Slider;
    // An empty range has no positions to pick, and returning here also avoids the division below.
    if (s.Minimum >= s.Maximum)
        return false;
    SkinRect usable = s.TrackPart.rect;
    const SkinRect& thumb = s.ThumbPart.rect;
    if (s.ThumbImage && !thumb.IsEmpty()) {
        // The thumb's centre never goes nearer to an end than half its length.
        if (s.Vertical) {
            usable.top += thumb.Height() / 2;
            usable.bottom -= thumb.Height() / 2;
        } else {
            usable.left += thumb.Width() / 2;
            usable.right -= thumb.Width() / 2;
        }
    }
    int span = 0;
    int d = 0;
    if (s.Vertical) {
        span = usable.Height();
        // Vertical distance is measured up from the bottom, matching SliderPlaceThumb.
        d = usable.bottom - ClampTo(point.y(), usable.top, usable.bottom);
    } else {
        span = usable.Width();
        d = ClampTo(point.x(), usable.left, usable.right) - usable.left;
    }
    if (span == 0)
        span = 1;
    const float ratio = static_cast<float>(s.Maximum - s.Minimum) / static_cast<float>(span);
    // A 100-pixel track with a 10-pixel thumb gives usable 5..95 and span 90; with range 0..10 and
    // x 50, d is 45 and m = int(45 * 10/90 + 0.5) = 5.
    const int m = static_cast<int>(static_cast<double>(static_cast<float>(d) * ratio) + 0.5);
    // Reversed counts m down from Maximum instead of up from Minimum.
    const int position = s.Reversed ? s.Maximum - m : s.Minimum + m;
    // False means the point maps to the current position, so callers can skip a repaint and the
    // owner call.
    if (position == s.Position)
        return false;
    if (apply)
        SliderSetPosition(position);
    return true;
}

QPoint TSkinButton::SliderThumbCentre() const
{
    // With a picture, this is the centre of its rect; without one, it is ThumbPoint, which
    // DragSliderThumb sets to the clamped mouse point.
    return Slider.ThumbImage ? Slider.ThumbPart.rect.Centre() : Slider.ThumbPoint;
}

bool TSkinButton::DragSliderThumb(int x, int y, bool button, bool active, bool* handled)
{
    *handled = false;
    SkinSliderValues& s = Slider;
    SkinPart& thumb = s.ThumbPart;
    // Acts only while the thumb is the captured, armed part of a visible, usable slider; otherwise
    // handled stays false and UpdateSlider treats the thumb as an ordinary part.
    if (CapturedPart != &thumb || !Visible || !IsUsable() || !thumb.armed)
        return false;
    const SkinRect& track = s.TrackPart.rect;
    if (s.ThumbImage) {
        // Centred under the mouse, then pushed back inside the track.
        SkinRect& r = thumb.rect;
        if (s.Vertical) {
            // The top is clamped between track.top and track.bottom minus the thumb height, so the
            // picture never leaves the track.
            const int top = ClampTo(y - r.Height() / 2, track.top, track.bottom - r.Height());
            r = SkinRect::FromSize(r.left, top, r.Width(), r.Height());
        } else {
            const int left = ClampTo(x - r.Width() / 2, track.left, track.right - r.Width());
            r = SkinRect::FromSize(left, r.top, r.Width(), r.Height());
        }
        s.ThumbPoint = QPoint(r.left, r.top);
    } else {
        s.ThumbPoint = QPoint(ClampTo(x, track.left, track.right), ClampTo(y, track.top, track.bottom));
    }
    // Only noticed here; the click step sets the new position and calls the owner.
    if (SliderPositionAt(QPoint(x, y), false))
        thumb.clicked = true;
    // Only a pressed, active mouse keeps the drag going: MainPart stays armed and mirrors the
    // thumb's clicked flag, and handled stops UpdateSlider's own thumb update.
    if (active && button) {
        MainPart.armed = true;
        MainPart.clicked = thumb.clicked;
        *handled = true;
        return true;
    }
    return false;
}

bool TSkinButton::UpdateSlider(int x, int y, bool button, bool active)
{
    Slider.MousePoint = QPoint(x, y);
    bool changed = UpdatePart(MainPart, x, y, button, active);
    bool handled = false;
    // The drag is tried first; only when it did not handle the move does the thumb get the
    // ordinary part update.
    bool thumbChanged = DragSliderThumb(x, y, button, active, &handled);
    if (!handled)
        thumbChanged = UpdatePart(Slider.ThumbPart, x, y, button, active);
    if (thumbChanged) {
        // The thumb lies on the track: the track shows no press of its own meanwhile.
        UpdatePart(Slider.TrackPart, x, y, false, false);
        changed = true;
    } else {
        changed |= UpdatePart(Slider.TrackPart, x, y, button, active);
    }
    return changed;
}

bool SliderTakeClick(TSkinButton& b, bool button, bool active, bool* thumbMoved)
{
    SkinSliderValues& s = b.Slider;
    // Both flags are read and cleared up front, so each click is taken once, even if the position
    // does not change.
    const bool thumb = s.ThumbPart.clicked;
    const bool track = s.TrackPart.clicked;
    s.ThumbPart.clicked = false;
    s.TrackPart.clicked = false;
    *thumbMoved = false;
    if (thumb) {
        const bool changed = b.SliderPositionAt(s.MousePoint, true);
        // Once the button is up or the slider is inactive, the drag is over. The thumb snaps to
        // the place of the position just set, and thumbMoved reports it.
        if (!active || !button) {
            b.SliderPlaceThumb();
            *thumbMoved = true;
        }
        return changed;
    }
    // A click on the track alone jumps straight to the position under the mouse.
    if (track)
        return b.SliderPositionAt(s.MousePoint, true);
    return false;
}

namespace {

void DrawThumb(SkinCanvas& canvas, const TSkinButton& b)
{
    const SkinSliderValues& s = b.Slider;
    const SkinRect& r = s.ThumbPart.rect;
    if (!s.ThumbImage || r.IsEmpty())
        return;
    const SkinImages& images = canvas.images;
    const bool usable = b.IsUsable();
    // Each ThumbIndex has an enabled (0) and a disabled (1) picture; a missing disabled one falls
    // back to the enabled one only when ThumbWhenDisabled is set.
    const QelBitmap* image = images.Thumb(s.ThumbIndex, usable ? 0 : 1);
    QelColor key = images.ThumbColor(s.ThumbIndex, usable ? 0 : 1);
    if (!image && !usable && s.ThumbWhenDisabled) {
        image = images.Thumb(s.ThumbIndex, 0);
        key = images.ThumbColor(s.ThumbIndex, 0);
    }
    if (!image)
        return;
    QelBitmap& work = *canvas.work;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const int ix = x - r.left;
            const int iy = y - r.top;
            // Pixels beyond the picture are skipped, and pixels equal to the key colour are left
            // unpainted so the skin shows through.
            if (!image->Contains(ix, iy))
                continue;
            const QelColor c = image->Pixel(ix, iy);
            if (c != key)
                work.SetPixel(x, y, c);
        }
    canvas.MarkDirtyAnywhere();
}

SkinRect IndicatorArea(const TSkinButton& b)
{
    const SkinSliderValues& s = b.Slider;
    // Without an indicator rect, the track itself is cut at the thumb centre: horizontally from
    // its left edge to the centre, vertically from its top edge to the centre.
    if (s.IndicatorRect.IsEmpty()) {
        SkinRect r = s.TrackPart.rect;
        const QPoint end = b.SliderThumbCentre();
        if (s.Vertical)
            r.bottom = end.y();
        else
            r.right = end.x();
        return r;
    }
    const QPoint origin = s.ThumbImage ? QPoint(s.ThumbPart.rect.left, s.ThumbPart.rect.top) : s.ThumbPoint;
    const int left = origin.x() + s.IndicatorRect.left;
    // Otherwise IndicatorRect gives an offset and size from the thumb's top-left corner; for
    // thumbs 1 and 3 the top offset is applied upward.
    const int top = SecondVariant(s.ThumbIndex) ? origin.y() - s.IndicatorRect.top : origin.y() + s.IndicatorRect.top;
    return SkinRect::FromSize(left, top, s.IndicatorRect.Width(), s.IndicatorRect.Height());
}

} // namespace

void PaintSliderBody(SkinCanvas& canvas, const TSkinButton& b)
{
    canvas.CopyArea(SkinLook::Normal, b.Slider.TrackPart.rect);
    // A disabled slider shows only the bare track unless ThumbWhenDisabled is set.
    if (!b.IsUsable() && !b.Slider.ThumbWhenDisabled)
        return;
    canvas.CopyArea(SkinLook::Down, IndicatorArea(b));
    DrawThumb(canvas, b);
}

void TSkin::MakeTrackBar(const QString& name, int minimum, int maximum, int position, bool reversed, bool thumbImage,
                         bool thumbVariant, const SkinRect& indicator, bool thumbWhenDisabled)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    SkinSliderValues& s = b->Slider;
    b->Kind = SKIN_KIND_SLIDER;
    b->CapturedPart = nullptr;
    s.ThumbWhenDisabled = thumbWhenDisabled;
    s.Minimum = minimum;
    s.Maximum = maximum;
    s.Reversed = reversed;
    s.IndicatorRect = indicator;

    const SkinRect track = b->MainPart.rect;
    // A track narrower than tall is vertical; ThumbIndex then selects 0 or 1 for horizontal and 2
    // or 3 for vertical, with the odd index being the variant.
    s.Vertical = track.Width() < track.Height();
    s.ThumbIndex = (s.Vertical ? 2 : 0) + (thumbVariant ? 1 : 0);
    const QelBitmap* picture = canvas_.images.Thumb(s.ThumbIndex, 0);
    s.ThumbSize = picture ? QSize(picture->Width(), picture->Height()) : QSize(0, 0);
    const int tw = s.ThumbSize.width();
    const int th = s.ThumbSize.height();
    // The picture is used only if it exists and fits inside the track both ways; otherwise the
    // whole track serves as the thumb.
    s.ThumbImage = thumbImage && tw > 0 && th > 0 && tw <= track.Width() && th <= track.Height();

    // The track takes over MainPart entirely; the thumb starts fresh and copies only MainPart's
    // flags.
    s.TrackPart = b->MainPart;
    s.ThumbPart = SkinPart{};
    s.ThumbPart.CopyFlagsFrom(b->MainPart);
    if (!s.ThumbImage)
        s.ThumbPart.rect = track; // no picture: the whole track is the thumb
    else if (s.Vertical && th / 2 < track.Height())
        s.ThumbPart.rect = SkinRect{track.left, 0, track.left + tw, th};
    else if (!s.Vertical && tw / 2 < track.Width())
        s.ThumbPart.rect = SkinRect{0, track.top, tw, track.top + th};
    s.ThumbPoint = QPoint(s.ThumbPart.rect.left, s.ThumbPart.rect.top);
    // Clamps the position into minimum..maximum and places the thumb.
    b->SliderSetPosition(position);
}

void TSkin::SetTrackPosition(const QString& name, int position)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Kind != SKIN_KIND_SLIDER)
        return;
    b->SliderSetPosition(position);
    PaintButton(b);
    Present();
}

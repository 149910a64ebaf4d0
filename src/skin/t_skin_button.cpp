/*
 * Hit testing and the press state of one skin element's parts, and the choice of look and font
 * from that state. Update dispatches by kind; other kinds run UpdatePart on the main part.
 * UpdatePart keeps per-part hovered, pressed, armed and clicked flags, and records which sub-part
 * holds the mouse. ChooseLook and ChooseFont read those flags afterwards.
 */
#include "skin/t_skin_button.h"

#include <algorithm>
#include <cstdint>

TSkinButton::TSkinButton(const QString& name, const SkinRect& rect) : Name(name), CaptionRect(rect), BaseRect(rect)
{
    MainPart.rect = rect;
}

bool TSkinButton::HitTest(const SkinPart& part, int x, int y) const
{
    const SkinRect& r = part.rect;
    if (r.IsNull())
        return false;
    // Slanted shapes: a quick test against the widest reach of the slanted edges comes first.
    // SkinSlantRow then gives the row's half-open span.
    if (SlantLeft != 0 || SlantRight != 0) {
        if (y < r.top || y >= r.bottom)
            return false;
        // In 64 bits: edges and slants come from skin files and may be near the ends of int.
        if (x < std::min<int64_t>(r.left, int64_t(r.left) + SlantLeft) ||
            x >= std::max<int64_t>(r.right, int64_t(r.right) + SlantRight))
            return false;
        int left = 0;
        int right = 0;
        SkinSlantRow(r, SlantLeft, SlantRight, y, &left, &right);
        return left <= x && x < right;
    }
    if (r.Contains(x, y))
        return true;
    // A clickable partner area belongs to the element's own hit area only;
    // letting it reach spin arrows or slider thumbs would click them from afar.
    if (&part != &MainPart || !PartnerClickable || PartnerRect.IsEmpty() || !PartnerRect.Contains(x, y))
        return false;
    // With a partner set, a point in PartnerRect hits only where it also lies in the partner's own
    // main rectangle.
    return !Partner || Partner->MainPart.rect.Contains(x, y);
}

bool TSkinButton::UpdatePart(SkinPart& part, int x, int y, bool button, bool active)
{
    // While one sub-part holds the mouse, other sub-parts ignore it; the main part still updates.
    if (CapturedPart && &part != &MainPart && &part != CapturedPart)
        return false;

    if (Kind == SKIN_KIND_SLIDER && CapturedPart == &Slider.ThumbPart && Visible) {
        // With the thumb held, every move counts as a click of the main part.
        if (active && button) {
            MainPart.armed = true;
            MainPart.clicked = true;
            return true;
        }
        // A thumb let go anywhere counts as let go on it.
        const QPoint c = part.rect.Centre();
        x = c.x();
        y = c.y();
    }

    bool changed = false;
    // A truncated element keeps its hover even when unusable, but only a usable one can be
    // pressed.
    if (active && Visible && (IsUsable() || Truncated) && HitTest(part, x, y)) {
        if (!part.hovered) {
            part.hovered = true;
            changed = true;
        }
        if (part.pressed) {
            // A click needs a release over the part after an armed press. Sliding off and back
            // while held keeps armed, so the press resumes.
            if (!button && part.armed) {
                part.pressed = false;
                part.armed = false;
                part.clicked = true;
                changed = true;
            }
        } else if (button && IsUsable()) {
            part.pressed = true;
            part.armed = true;
            changed = true;
        }
    } else {
        if (part.pressed || part.hovered) {
            part.pressed = false;
            part.hovered = false;
            changed = true;
        }
        // Still held: coming back over the part before the release presses it again.
        if (!active || !button)
            part.armed = false;
    }

    // A sub-part captures the mouse when it becomes armed and releases it once disarmed.
    if (&part != &MainPart) {
        if (CapturedPart == &part && !part.armed)
            CapturedPart = nullptr;
        else if (!CapturedPart && part.armed)
            CapturedPart = &part;
    }
    return changed;
}

bool TSkinButton::Update(int x, int y, bool button, bool active)
{
    bool changed = false;
    switch (Kind) {
    case SKIN_KIND_SPIN: changed = UpdateSpin(x, y, button, active); break;
    case SKIN_KIND_SLIDER: changed = UpdateSlider(x, y, button, active); break;
    default: changed = UpdatePart(MainPart, x, y, button, active); break;
    }
    Changed = changed;
    return changed;
}

SkinLook TSkinButton::ChooseLook(const SkinPart& part) const
{
    if (!Visible)
        return SkinLook::Hide;
    // Hide beats everything and Down beats disabled, so an element set down shows Down even when
    // unusable, unless NoDownLook is set.
    if (Down && !NoDownLook)
        return SkinLook::Down;
    if (!IsUsable())
        return SkinLook::Disable;
    if (!part.hovered)
        return SkinLook::Normal;
    if (part.pressed)
        return SkinLook::Down;
    return Kind == SKIN_KIND_CHECK && NoHoverLook ? SkinLook::Normal : SkinLook::Over;
}

int TSkinButton::ChooseFont() const
{
    if (!IsUsable())
        return SKIN_FONT_DISABLED;
    if (Down)
        return SKIN_FONT_DOWN;
    if (!MainPart.hovered)
        return SKIN_FONT_NORMAL;
    return MainPart.pressed ? SKIN_FONT_DOWN : SKIN_FONT_OVER;
}

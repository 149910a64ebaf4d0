/*
 * Paints one element into the skin's work bitmap and tells the canvas what changed. Visible spins,
 * sliders and progress bars paint their own body; every other case copies the element's chosen
 * look over its base rectangle. The caption, colour extras, the partner's area and the partner's
 * caption follow in that order.
 */
#include "skin/skin_paint.h"

#include "skin/skin_canvas.h"
#include "skin/skin_caption.h"
#include "skin/t_skin_button.h"

namespace {

void PaintBody(SkinCanvas& canvas, const TSkinButton& b)
{
    // Hidden spins, sliders and progress bars fall through to a plain copy, so their hidden look
    // still covers the area.
    switch (b.Kind) {
    case SKIN_KIND_SPIN:
        if (b.Visible) {
            PaintSpinBody(canvas, b);
            return;
        }
        break;
    case SKIN_KIND_SLIDER:
        if (b.Visible) {
            PaintSliderBody(canvas, b);
            return;
        }
        break;
    case SKIN_KIND_PROGRESS:
        if (b.Visible) {
            PaintProgressBody(canvas, b);
            return;
        }
        break;
    default: break;
    }
    canvas.CopyArea(b.ChooseLook(), b.BaseRect, b.SlantLeft, b.SlantRight);
}

// The partner's area follows this element's state.
SkinLook PartnerLook(const TSkinButton& b, const TSkinButton* partner)
{
    // A down element shows its partner's area down unless the partner opts out; otherwise an
    // unusable or unhovered element gives Normal, and hover gives Down while pressed, Over
    // otherwise.
    if (b.Down && !(partner && partner->NoDownLook))
        return SkinLook::Down;
    if (!b.IsUsable() || !b.MainPart.hovered)
        return SkinLook::Normal;
    return b.MainPart.pressed ? SkinLook::Down : SkinLook::Over;
}

} // namespace

void PaintSkinButton(SkinCanvas& canvas, const TSkinButton& b, const TSkinButton* partner)
{
    if (b.Kind == SKIN_KIND_PICTURE || !canvas.Ready())
        return;
    // Hidden elements are skipped unless they paint when hidden; colour masks always paint.
    if (!b.Visible && !b.PaintHidden && b.Kind != SKIN_KIND_COLOR_MASK)
        return;

    PaintBody(canvas, b);
    DrawSkinCaption(canvas, b, b.Visible, b.Fonts[b.ChooseFont()]);
    if (b.Kind == SKIN_KIND_COLOR_BOX && b.Visible)
        PaintColorBox(canvas, b);
    else if (b.Kind == SKIN_KIND_COLOR_MASK)
        PaintColorOverlay(canvas, b, b.MainPart.rect);

    if (!b.PartnerName.isEmpty()) {
        if (!b.PartnerRect.IsEmpty()) {
            canvas.CopyArea(PartnerLook(b, partner), b.PartnerRect);
            if (b.Kind == SKIN_KIND_COLOR_MASK)
                PaintColorOverlay(canvas, b, b.PartnerRect);
        }
        if (partner)
            DrawSkinCaption(canvas, *partner, b.Visible, partner->Fonts[b.ChooseFont()]);
    }
    // A colour zone without text changes only its own areas (the LED
    // picture's zones change many times a second); anything else may have
    // drawn text beyond its rectangles.
    const bool textless = b.Caption.isEmpty() && (!partner || partner->Caption.isEmpty());
    if (b.Kind == SKIN_KIND_COLOR_MASK && textless) {
        canvas.MarkDirty(b.BaseRect.ToQRect());
        canvas.MarkDirty(b.MainPart.rect.ToQRect());
        if (!b.PartnerRect.IsEmpty())
            canvas.MarkDirty(b.PartnerRect.ToQRect());
    } else {
        canvas.MarkDirtyAnywhere();
    }
}

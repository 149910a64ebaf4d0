// The common element operations callers use by name.
#include "platform/image_loader.h"
#include "skin/skin_caption.h"
#include "skin/skin_definition.h"
#include "skin/t_skin.h"

bool TSkin::SetText(TSkinButton& b, const QString& text)
{
    // The caption is laid out on the canvas for this text on every call, even when the text is
    // unchanged; only a change repaints and returns true.
    LayoutSkinCaption(canvas_, b, text);
    if (text == b.Caption)
        return false;
    b.Caption = text;
    PaintButton(&b);
    Present();
    return true;
}

bool TSkin::SetButtonText(const QString& name, const QString& text)
{
    TSkinButton* b = FindButton(name);
    // False for an unknown name as well as for unchanged text.
    return b && SetText(*b, text);
}

void TSkin::SetButtonEnabled(const QString& name, bool enabled)
{
    TSkinButton* b = FindButton(name);
    // Unknown names and unchanged states do nothing, so nothing is repainted.
    if (!b || b->Enabled == enabled)
        return;
    b->Enabled = enabled;
    PaintButton(b);
    Present();
}

void TSkin::SetButtonsEnabled(const QStringList& names, bool enabled)
{
    for (const QString& name : names)
        SetButtonEnabled(name, enabled);
}

bool TSkin::IsButtonEnabled(const QString& name) const
{
    const TSkinButton* b = FindButton(name);
    // Reports IsUsable(), not the Enabled flag alone, and false for an unknown name.
    return b && b->IsUsable();
}

void TSkin::SetButtonVisible(const QString& name, bool visible)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Visible == visible)
        return;
    b->Visible = visible;
    // Hidden elements are not painted any more, so the hide look goes in
    // now; one shown again gets its own look back at once.
    const bool paintHidden = b->PaintHidden;
    // PaintHidden is forced only for this one paint; the element's own setting is put back
    // afterwards.
    b->PaintHidden = true;
    PaintButton(b);
    b->PaintHidden = paintHidden;
    Present();
}

void TSkin::SetButtonsVisible(const QStringList& names, bool visible)
{
    for (const QString& name : names)
        SetButtonVisible(name, visible);
}

void TSkin::SetButtonPaintHidden(const QString& name, bool paintHidden)
{
    // Only stores the flag, which takes effect at the element's next paint.
    if (TSkinButton* b = FindButton(name))
        b->PaintHidden = paintHidden;
}

void TSkin::SetDown(TSkinButton& b, bool down)
{
    if (b.Down == down)
        return;
    b.Down = down;
    PaintButton(&b);
    // Pressing down an element with a group (Group >= 0) releases each other down element of that
    // group. Example: in group 2 with A down, SetDown(B, true) leaves B down and A up. Releasing
    // an element touches no other, and all changes share one Present.
    if (down && b.Group >= 0) {
        for (const auto& other : buttons_) {
            if (other.get() == &b || other->Group != b.Group || !other->Down)
                continue;
            other->Down = false;
            PaintButton(other.get());
        }
    }
    Present();
}

void TSkin::SetButtonDown(const QString& name, bool down)
{
    if (TSkinButton* b = FindButton(name))
        SetDown(*b, down);
}

void TSkin::SetButtonsDown(const QStringList& names, bool down)
{
    for (const QString& name : names)
        SetButtonDown(name, down);
}

bool TSkin::IsButtonDown(const QString& name) const
{
    const TSkinButton* b = FindButton(name);
    return b && b->Down;
}

bool TSkin::IsButtonActive(const QString& name) const
{
    const TSkinButton* b = FindButton(name);
    // Active means visible, usable, and the main part hovered, pressed, armed or clicked.
    return b && b->Visible && b->IsUsable() && b->MainPart.Busy();
}

void TSkin::SetButtonHint(const QString& name, const QString& hint, bool enabled, bool useCaption)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    if (b->Hint != hint)
        b->Hint = hint;
    b->HintEnabled = enabled;
    // The caption stands in as the hint only when no hint text is given.
    b->HintUseCaption = useCaption && hint.isEmpty();
}

void TSkin::SetButtonTextColor(const QString& name, QelColor color, bool redraw)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    b->TextColor = color;
    // Each font state of the element gets the colour too; without redraw the change shows at the
    // next paint.
    for (SkinFontState& f : b->Fonts)
        f.color = color;
    if (redraw) {
        PaintButton(b);
        Present();
    }
}

void TSkin::SetButtonBackColor(const QString& name, QelColor color, bool redraw)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    b->BackColor = color;
    if (redraw) {
        PaintButton(b);
        Present();
    }
}

void TSkin::LinkButtons(const QString& name, const QString& partnerName, bool partnerVisible, bool partnerClickable,
                        bool partnerNoDownLook)
{
    TSkinButton* b = FindButton(name);
    TSkinButton* partner = FindButton(partnerName);
    if (!b || !partner)
        return;
    // The partner's rect and name are copied at link time, so a later change of the partner's
    // BaseRect is not followed.
    b->PartnerRect = partner->BaseRect;
    b->PartnerName = partner->Name;
    b->Partner = partner;
    b->PartnerClickable = partnerClickable;
    partner->NoDownLook = partnerNoDownLook;
    // The partner's visibility is set without a repaint.
    partner->Visible = partnerVisible;
}

bool TSkin::PaintReplacementImage(TSkinButton& b, int look, const QString& folder, const QString& file,
                                  bool fullSize)
{
    if (file.isEmpty())
        return false;
    const QString full = SkinJoinPath(folder, file);
    // The name is recorded before loading, so a name already recorded for this look is skipped,
    // whether or not it loaded.
    if (full == b.ImageNames[static_cast<size_t>(look)])
        return false;
    b.ImageNames[static_cast<size_t>(look)] = full;
    std::shared_ptr<const QelBitmap> picture = LoadSkinImage(full, 0, 0);
    // With no picture, or no normal canvas image to paint into, nothing is painted.
    if (!picture || !canvas_.images.normal)
        return false;
    // Indexed by look: 0 normal, 1 over, 2 down, 3 disabled.
    static constexpr SkinLook looks[4] = {SkinLook::Normal, SkinLook::Over, SkinLook::Down, SkinLook::Disable};
    const SkinRect& r = b.MainPart.rect;
    // With fullSize the element's area is taken from the same place in the picture, otherwise from
    // the picture's top-left. Either way it is copied into that look's canvas at the element's
    // position.
    const QPoint from = fullSize ? QPoint(r.left, r.top) : QPoint(0, 0);
    const QRect source(from, QSize(r.Width(), r.Height()));
    const QPoint to(r.left, r.top);
    canvas_.images.PaintInto(looks[look], [picture, source, to](QelBitmap& target) {
        target.CopyFrom(*picture, source, to.x(), to.y());
    });
    return true;
}

bool TSkin::SetButtonImages(const QString& name, const QString& folder, const QString& normalFile,
                            const QString& overFile, const QString& downFile, const QString& disabledFile,
                            bool fullSize)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return false;
    // A missing disabled file reuses the normal one, while empty over or down files leave those
    // looks as they were.
    const QString disabled = disabledFile.isEmpty() ? normalFile : disabledFile;
    // ImageNames order: normal, over, down, disabled.
    bool painted = PaintReplacementImage(*b, 0, folder, normalFile, fullSize);
    painted |= PaintReplacementImage(*b, 3, folder, disabled, fullSize);
    painted |= PaintReplacementImage(*b, 1, folder, overFile, fullSize);
    painted |= PaintReplacementImage(*b, 2, folder, downFile, fullSize);
    // Repainted only when visible; the result is true when any look got a new picture.
    if (b->Visible) {
        PaintButton(b);
        Present();
    }
    return painted;
}

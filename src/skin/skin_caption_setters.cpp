// Caption setters: text, alignment, the four state fonts, static labels,
// word wrap, auto size and the caption rectangle in one call.
#include "skin/t_skin.h"

namespace {

// QEL_NO_COLOR in a font argument keeps that font's colour.
bool MergeFont(SkinFontState& font, const SkinFontState& given)
{
    // Size and style are taken whenever they differ. The result reports any change, which
    // ApplyCaption uses to decide on a repaint.
    bool changed = false;
    if (font.size != given.size) {
        font.size = given.size;
        changed = true;
    }
    if (font.style != given.style) {
        font.style = given.style;
        changed = true;
    }
    // Example: given QEL_NO_COLOR with equal size and style, the font is left as it is and false
    // is returned.
    if (given.color != QEL_NO_COLOR && font.color != given.color) {
        font.color = given.color;
        changed = true;
    }
    return changed;
}

} // namespace

void TSkin::ApplyCaption(TSkinButton& b, const QString& text, int alignment, const SkinFontState fonts[4],
                         bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect)
{
    // Each setting below is applied only when it differs, and any difference sets changed.
    bool changed = false;
    // A rectangle with zero or negative width or height is ignored and the current caption
    // rectangle stays.
    if (rect.Width() > 0 && rect.Height() > 0 && rect != b.CaptionRect) {
        b.CaptionRect = rect;
        changed = true;
    }
    if (b.WordWrap != wordWrap) {
        b.WordWrap = wordWrap;
        changed = true;
    }
    if (b.Alignment != alignment) {
        b.Alignment = alignment;
        changed = true;
    }
    // Accumulates through |= so all four state fonts are merged even after one has changed.
    for (int i = 0; i < 4; ++i)
        changed |= MergeFont(b.Fonts[static_cast<size_t>(i)], fonts[i]);
    // A label set "disabled" never reacts and shows the disabled look and font.
    if (b.IsUsable() == disabled) {
        b.Enabled = !disabled;
        changed = true;
    }
    if (b.AutoSize != autoSize) {
        b.AutoSize = autoSize;
        changed = true;
    }
    // SetText always runs. The element is painted and presented here only when SetText returns
    // false and some other setting changed; a true result skips this repaint.
    if (!SetText(b, text) && changed) {
        PaintButton(&b);
        Present();
    }
}

void TSkin::SetCaption(const QString& name, const QString& text, int alignment, int size, QelColor color, int style,
                       bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect)
{
    // One colour serves all four states.
    SetCaption4Colors(name, text, alignment, size, color, color, color, color, style, disabled, wordWrap, autoSize,
                      rect);
}

void TSkin::SetCaption3Colors(const QString& name, const QString& text, int alignment, int size, QelColor normal,
                              QelColor over, QelColor down, int style, bool disabled, bool wordWrap, bool autoSize,
                              const SkinRect& rect)
{
    // The disabled state reuses the normal colour.
    SetCaption4Colors(name, text, alignment, size, normal, over, down, normal, style, disabled, wordWrap, autoSize,
                      rect);
}

void TSkin::SetCaption4Colors(const QString& name, const QString& text, int alignment, int size, QelColor normal,
                              QelColor over, QelColor down, QelColor disabledColor, int style, bool disabled,
                              bool wordWrap, bool autoSize, const SkinRect& rect)
{
    // An unknown name changes nothing.
    if (TSkinButton* b = FindButton(name))
        SetButtonCaption4Colors(b, text, alignment, size, normal, over, down, disabledColor, style, disabled,
                                wordWrap, autoSize, rect);
}

void TSkin::SetButtonCaption4Colors(TSkinButton* button, const QString& text, int alignment, int size,
                                    QelColor normal, QelColor over, QelColor down, QelColor disabledColor, int style,
                                    bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect)
{
    if (!button)
        return;
    // Order is normal, over, down, disabled, the same order in which ApplyCaption merges them into
    // b.Fonts.
    const SkinFontState fonts[4] = {{size, style, normal}, {size, style, over}, {size, style, down},
                                    {size, style, disabledColor}};
    ApplyCaption(*button, text, alignment, fonts, disabled, wordWrap, autoSize, rect);
}

void TSkin::SetCaption3Fonts(const QString& name, const QString& text, int alignment, const SkinFontState& normal,
                             const SkinFontState& over, const SkinFontState& down, bool disabled, bool wordWrap,
                             bool autoSize, const SkinRect& rect)
{
    // The disabled font reuses the normal one.
    SetCaptionFonts(name, text, alignment, normal, over, down, normal, disabled, wordWrap, autoSize, rect);
}

void TSkin::SetCaptionFonts(const QString& name, const QString& text, int alignment, const SkinFontState& normal,
                            const SkinFontState& over, const SkinFontState& down, const SkinFontState& disabledFont,
                            bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    // Same order as b.Fonts: normal, over, down, disabled.
    const SkinFontState fonts[4] = {normal, over, down, disabledFont};
    ApplyCaption(*b, text, alignment, fonts, disabled, wordWrap, autoSize, rect);
}

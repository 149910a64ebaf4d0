/*
 * Draws element captions into the work bitmap through a QPainter on a QImage view of it, and lays
 * out a caption's main-part rectangle and truncation flag. Progress captions are centred in the
 * main part with a contrasting outline. Spin captions are centred and elided in the caption
 * rectangle. All others go through DrawSkinText in the caption rectangle, inset on the aligned
 * side. LayoutSkinCaption measures against that same inset rectangle, so Truncated agrees with
 * what drawing shows.
 */
#include "skin/skin_caption.h"

#include "platform/desktop/bitmap_view.h"
#include "skin/skin_canvas.h"
#include "skin/skin_text.h"
#include "skin/t_skin_button.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Captions aligned to a side keep this distance from it.
constexpr int SIDE_INSET = 4;

QRect InsetCaptionRect(const TSkinButton& b)
{
    QRect r = b.CaptionRect.ToQRect();
    // The sign of Alignment picks the side: negative means left, positive means right, and zero is
    // centred with no inset.
    if (b.Alignment < 0)
        r.setLeft(r.left() + SIDE_INSET);
    else if (b.Alignment > 0)
        r.setRight(r.right() - SIDE_INSET);
    return r;
}

// White text gets a black outline and so on: readable on any fill.
void DrawOutlined(QPainter& p, const QRect& area, const QString& text, QelColor color)
{
    const QPoint offsets[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // XOR with 0xFFFFFF inverts each channel, so white 0xFFFFFF becomes black 0.
    p.setPen(SkinQColor(color ^ 0xFFFFFFu));
    // Four diagonal copies in the inverted colour go down first, then the real text is drawn over
    // them.
    for (const QPoint& o : offsets)
        p.drawText(area.translated(o), Qt::AlignCenter | Qt::TextSingleLine, text);
    p.setPen(SkinQColor(color));
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace

void DrawSkinCaption(SkinCanvas& canvas, const TSkinButton& b, bool visible, const SkinFontState& font)
{
    if (b.Caption.isEmpty() || !visible || !canvas.work)
        return;
    QImage target = QelBitmapView(*canvas.work);
    QPainter p(&target);
    p.setFont(MakeSkinFont(canvas.fontName, font));
    p.setPen(SkinQColor(font.color));
    p.setBrush(Qt::NoBrush);
    canvas.MarkDirtyAnywhere(); // text may reach past its rectangle

    if (b.Kind == SKIN_KIND_PROGRESS) {
        const QRect area = b.MainPart.rect.ToQRect();
        // Clipped to the main part so the outline cannot spill past it.
        p.setClipRect(area);
        DrawOutlined(p, area, b.Caption, font.color);
        return;
    }
    const QRect caption = b.CaptionRect.ToQRect();
    p.setClipRect(caption);
    if (b.Kind == SKIN_KIND_SPIN) {
        const QFontMetrics fm(p.font());
        p.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine,
                   fm.elidedText(b.Caption, Qt::ElideRight, std::max(caption.width(), 0)));
        return;
    }
    QRect box = InsetCaptionRect(b);
    if (b.WordWrap) {
        // Wrapped text is centred by moving the box top down by half the spare height. Example:
        // box 40 tall, text 16 gives a top 12 pixels lower.
        const QSize text = MeasureSkinText(p.font(), b.Caption, box.width(), true);
        // Signed: text taller than its box overflows at both ends alike.
        box.setTop(box.top() + (box.height() - text.height()) / 2);
    }
    DrawSkinText(p, box, b.Caption, b.Alignment, b.WordWrap);
}

void LayoutSkinCaption(const SkinCanvas& canvas, TSkinButton& b, const QString& text)
{
    const SkinRect& cap = b.CaptionRect;
    const SkinRect& base = b.BaseRect;
    const QFont font = MakeSkinFont(canvas.fontName, b.Fonts[b.ChooseFont()]);

    // Without auto size the whole base rectangle is the main part.
    if (!b.AutoSize) {
        b.MainPart.rect = base;
    } else if (!text.isEmpty()) {
        const QSize size = MeasureSkinText(font, text, cap.Width(), b.WordWrap);
        SkinRect m;
        // The main part is always centred vertically on the caption. Horizontally it is centred,
        // or it reaches from the base edge on the aligned side to where the inset text ends.
        m.top = cap.top + (cap.Height() - size.height()) / 2;
        m.bottom = m.top + size.height();
        if (b.Alignment == 0) {
            m.left = cap.left + (cap.Width() - size.width()) / 2;
            m.right = m.left + size.width();
        } else if (b.Alignment < 0) {
            m.left = base.left;
            m.right = cap.left + SIDE_INSET + size.width();
        } else {
            m.left = cap.right - SIDE_INSET - size.width();
            m.right = base.right;
        }
        // Each edge is clamped into the base rectangle; max keeps the bounds valid when the base
        // is inverted.
        m.left = std::clamp(m.left, base.left, std::max(base.left, base.right));
        m.right = std::clamp(m.right, base.left, std::max(base.left, base.right));
        m.top = std::clamp(m.top, base.top, std::max(base.top, base.bottom));
        m.bottom = std::clamp(m.bottom, base.top, std::max(base.top, base.bottom));
        b.MainPart.rect = m;
    } else if (b.Alignment == 0 || cap == base) {
        b.MainPart.rect = SkinRect{};
    } else if (b.Alignment < 0) {
        b.MainPart.rect = SkinRect{base.left, cap.top, cap.left, cap.bottom};
    } else {
        b.MainPart.rect = SkinRect{cap.right, cap.top, base.right, cap.bottom};
    }

    // Cleared first, so Truncated stays false whenever the hint is off or the text is empty.
    b.Truncated = false;
    if (b.HintWhenTruncated && !text.isEmpty()) {
        // Measured against the room the text is drawn in, so "truncated"
        // means exactly "drawn with an ellipsis" (or cut off when wrapped).
        const QRect room = InsetCaptionRect(b);
        if (b.WordWrap)
            b.Truncated = MeasureSkinText(font, text, room.width(), true).height() > room.height();
        else
            b.Truncated = MeasureSkinText(font, text, 0, false).width() > room.width();
    }
}

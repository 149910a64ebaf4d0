// Spin numbers: a value shown in a text part with an up and a down arrow.
#include "skin/skin_canvas.h"
#include "skin/skin_paint.h"
#include "skin/t_skin.h"

#include <cstdint>

namespace {
// Room left for the arrows when the definition gives no caption rectangle.
constexpr int ARROW_WIDTH = 16;
} // namespace

// Maximum is checked before Minimum, so if Minimum is above Maximum the value ends at Minimum.
// Example: with a range of 0 to 10, a value of 12 stores 10. The caption then shows 10 when
// ShowNumber is set, and the given text otherwise.
void TSkinButton::SpinSetValue(int value, const QString& text)
{
    if (value > Spin.Maximum)
        value = Spin.Maximum;
    if (value < Spin.Minimum)
        value = Spin.Minimum;
    Spin.Value = value;
    Caption = Spin.ShowNumber ? QString::number(value) : text;
}

bool TSkinButton::UpdateSpin(int x, int y, bool button, bool active)
{
    // Using |= instead of || updates every part, even after an earlier part has reported a change.
    bool changed = UpdatePart(MainPart, x, y, button, active);
    changed |= UpdatePart(Spin.TextPart, x, y, button, active);
    changed |= UpdatePart(Spin.UpPart, x, y, button, active);
    changed |= UpdatePart(Spin.DownPart, x, y, button, active);
    return changed;
}

void PaintSpinBody(SkinCanvas& canvas, const TSkinButton& b)
{
    // The text part always uses the Normal look; only the two arrows follow the state of their own
    // part.
    canvas.CopyArea(SkinLook::Normal, b.Spin.TextPart.rect);
    canvas.CopyArea(b.ChooseLook(b.Spin.UpPart), b.Spin.UpPart.rect);
    canvas.CopyArea(b.ChooseLook(b.Spin.DownPart), b.Spin.DownPart.rect);
}

void TSkin::MakeSpinButton(const QString& name, int minimum, int maximum, int value, bool showNumber,
                           const QString& text)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    SkinSpinValues& s = b->Spin;
    b->Kind = SKIN_KIND_SPIN;
    b->CapturedPart = nullptr;
    s.Minimum = minimum;
    s.Maximum = maximum;
    b->Alignment = 0;
    s.ShowNumber = showNumber;
    s.TextPart = b->MainPart;
    s.UpPart = b->MainPart;
    s.DownPart = b->MainPart;
    // A caption as wide as the whole button leaves no room for the arrows, so the text part and
    // the caption both lose ARROW_WIDTH on the right. Otherwise the text part ends where the
    // caption ends.
    if (b->CaptionRect.Width() == b->BaseRect.Width()) {
        s.TextPart.rect.right -= ARROW_WIDTH;
        b->CaptionRect = s.TextPart.rect;
    } else {
        s.TextPart.rect.right = b->CaptionRect.right;
    }
    const SkinRect& main = b->MainPart.rect;
    // Example: top 10 and bottom 31 give 31 - 21/2 = 21, so the up arrow covers 10 to 21 and the
    // down arrow 21 to 31. With an odd height, the extra pixel goes to the up arrow.
    const int middle = main.bottom - (main.bottom - main.top) / 2;
    s.UpPart.rect.left = s.TextPart.rect.right;
    s.DownPart.rect.left = s.TextPart.rect.right;
    s.UpPart.rect.bottom = middle;
    s.DownPart.rect.top = middle;
    // This comes last so that the value is clamped to the range set above.
    b->SpinSetValue(value, text);
}

void TSkin::SetSpinValue(const QString& name, int value, const QString& text)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Kind != SKIN_KIND_SPIN)
        return;
    b->SpinSetValue(value, text);
    PaintButton(b);
    Present();
}

// Which arrow or text was clicked decides; a value at its end goes no further.
bool SpinTakeClick(TSkinButton& b)
{
    SkinSpinValues& s = b.Spin;
    const bool text = s.TextPart.clicked;
    const bool up = s.UpPart.clicked;
    const bool down = s.DownPart.clicked;
    // All flags are cleared first, so each click is handled once. The text part wins over the up
    // arrow, and the up arrow wins over the down arrow.
    s.TextPart.clicked = s.UpPart.clicked = s.DownPart.clicked = false;
    b.TextClicked = false;
    if (text) {
        b.TextClicked = true;
        return true;
    }
    if (up) {
        // The 64-bit sum avoids int overflow when Value is the largest int. At the limit nothing
        // changes and false is returned.
        if (int64_t(s.Value) + 1 > s.Maximum)
            return false;
        b.SpinSetValue(s.Value + 1, QString());
        return true;
    }
    if (down) {
        if (int64_t(s.Value) - 1 < s.Minimum)
            return false;
        b.SpinSetValue(s.Value - 1, QString());
        return true;
    }
    return false;
}

// Progress bars: a fill from the over or down look and an outlined percentage.
#include "skin/skin_canvas.h"
#include "skin/skin_paint.h"
#include "skin/t_skin.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t Range(const SkinProgressValues& p)
{
    const int64_t range = int64_t(p.Maximum) - p.Minimum;
    // An empty or inverted range counts as 1, so the divisions below never divide by zero.
    return range <= 0 ? 1 : range;
}

// Distance of Value above Minimum after clamping into the range; for example, Minimum 10, Maximum
// 20 and Value 25 give 10.
int64_t ClampedShare(const SkinProgressValues& p)
{
    int64_t v = p.Value;
    if (v > p.Maximum)
        v = p.Maximum;
    if (v < p.Minimum)
        v = p.Minimum;
    return v - p.Minimum;
}

} // namespace

void TSkinButton::ProgressSetValue(int value, bool force)
{
    if (value == Progress.Value && !force)
        return;
    Progress.Value = value;
    if (!Progress.ShowPercent) {
        Caption.clear();
    } else if (value < 0) {
        Caption = QStringLiteral("?");
    } else {
        // Rounds down: Minimum 0, Maximum 200 and Value 101 give 10100 / 200 = 50, shown as "50%".
        const int64_t percent = std::clamp<int64_t>(ClampedShare(Progress) * 100 / Range(Progress), 0, 100);
        Caption = QString::number(percent) + u'%';
    }
}

int TSkinButton::ProgressFill() const
{
    const int64_t range = Range(Progress);
    // Rounds up, unlike the caption: the same bar at 101 fills (10100 + 199) / 200 = 51 percent,
    // so any value above Minimum shows some fill.
    return static_cast<int>(std::clamp<int64_t>((ClampedShare(Progress) * 100 + range - 1) / range, 0, 100));
}

void PaintProgressBody(SkinCanvas& canvas, const TSkinButton& b)
{
    canvas.CopyArea(SkinLook::Normal, b.BaseRect);
    const int f = b.ProgressFill();
    SkinRect fill = b.MainPart.rect;
    // Bars taller than wide fill from the bottom (from the top when Reversed); wide bars fill from
    // the left (from the right when Reversed). Width 200 at f 51 trims (100 - 51) * 200 / 100 = 98
    // pixels.
    if (fill.Width() < fill.Height()) {
        const int r = (100 - f) * fill.Height() / 100;
        if (b.Progress.Reversed)
            fill.bottom -= r;
        else
            fill.top += r;
    } else {
        const int r = (100 - f) * fill.Width() / 100;
        if (b.Progress.Reversed)
            fill.left += r;
        else
            fill.right -= r;
    }
    // Above Threshold percent the fill takes the over look; at or below it, the down look.
    canvas.CopyArea(b.Progress.Threshold < f ? SkinLook::Over : SkinLook::Down, fill);
}

void TSkin::MakeProgressBar(const QString& name, int minimum, int maximum, int value, int threshold,
                            bool showPercent, bool reversed)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    b->Kind = SKIN_KIND_PROGRESS;
    b->Progress.Threshold = threshold;
    b->Progress.ShowPercent = showPercent;
    b->Progress.Reversed = reversed;
    b->Progress.Minimum = minimum;
    b->Progress.Maximum = maximum;
    // force rebuilds the caption even when value equals the stored one, because the range and
    // ShowPercent were just set.
    b->ProgressSetValue(value, true);
}

void TSkin::SetProgressRange(const QString& name, int minimum, int maximum, int value)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Kind != SKIN_KIND_PROGRESS)
        return;
    b->Progress.Minimum = minimum;
    b->Progress.Maximum = maximum;
    b->ProgressSetValue(value, true);
    PaintButton(b);
    Present();
}

void TSkin::SetProgressValue(const QString& name, int value)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Kind != SKIN_KIND_PROGRESS || b->Progress.Value == value)
        return;
    b->ProgressSetValue(value, false);
    PaintButton(b);
    Present();
}

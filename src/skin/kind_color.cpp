// Colour boxes (a fill, a tint of near-white pixels or a hue ramp in the
// caption rectangle) and colour overlays (a tint of keyed pixels).
#include "skin/skin_canvas.h"
#include "skin/skin_paint.h"
#include "skin/t_skin.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Near-white: what a colour box's white sample areas are drawn with.
constexpr int TINT_WHITE_FLOOR = 230;
// Without a colour-mask image the dark pixels (every channel at most this)
// take the overlay colour.
constexpr QelColor OVERLAY_DARK_LIMIT = 0x323232;

QelColor SpectrumPixel(int segment, int e)
{
    switch (segment) {
    case 1: return QelRgb(0, e, 255 - e);
    case 2: return QelRgb(e, 255 - e, 0);
    default: return QelRgb(255 - e, 0, e);
    }
}

QRect OnBitmap(const SkinRect& r, const QelBitmap& bmp)
{
    return r.ToQRect().intersected(QRect(0, 0, bmp.Width(), bmp.Height()));
}

} // namespace

void PaintColorBox(SkinCanvas& canvas, const TSkinButton& b)
{
    QelBitmap& work = *canvas.work;
    const SkinRect& cap = b.CaptionRect;
    if (b.Spectrum) {
        // One row of the ramp red -> blue -> green -> red, repeated down the box.
        const int w = cap.Width();
        if (w <= 0 || cap.Height() <= 0)
            return;
        std::vector<QelColor> row(static_cast<size_t>(w));
        const double step = 768.0 / w;
        double a = 0;
        int segment = 0;
        for (int x = 0; x < w; ++x) {
            if (a > 255) {
                a -= 255;
                ++segment;
            }
            const int e = std::clamp(static_cast<int>(a), 0, 255);
            row[static_cast<size_t>(x)] = SpectrumPixel(segment, e);
            a += step;
        }
        for (int y = cap.top; y < cap.bottom; ++y)
            for (int x = 0; x < w; ++x)
                work.SetPixel(cap.left + x, y, row[static_cast<size_t>(x)]);
    } else if (b.Color == QEL_NO_COLOR) {
        return; // the bare skin
    } else if (b.TintWhite) {
        const QRect area = OnBitmap(cap, work);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QelColor p = work.Pixel(x, y);
                if (QelRed(p) >= TINT_WHITE_FLOOR && QelGreen(p) >= TINT_WHITE_FLOOR && QelBlue(p) >= TINT_WHITE_FLOOR)
                    work.SetPixel(x, y, b.Color);
            }
    } else {
        work.FillRect(cap.ToQRect(), b.Color);
    }
    canvas.MarkDirty(cap.ToQRect());
}

void PaintColorOverlay(SkinCanvas& canvas, const TSkinButton& b, const SkinRect& area)
{
    if (b.Color == QEL_NO_COLOR)
        return;
    QelBitmap& work = *canvas.work;
    const QelBitmap* key = canvas.images.ColorMask();
    if (key && (key->Width() < work.Width() || key->Height() < work.Height()))
        key = nullptr;
    const QRect r = OnBitmap(area, work);
    const int alpha = b.Alpha & 0xFF;
    const int c[3] = {QelBlue(b.Color), QelGreen(b.Color), QelRed(b.Color)};
    // The key is compared byte by byte in the bitmaps' own order (B, G, R):
    // the LED picture's zones cover most of it and are painted at every change.
    const uint8_t keyBytes[3] = {static_cast<uint8_t>(QelBlue(b.KeyColor)), static_cast<uint8_t>(QelGreen(b.KeyColor)),
                                 static_cast<uint8_t>(QelRed(b.KeyColor))};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uint8_t* px = work.ScanLine(y) + 3 * r.left();
        const uint8_t* k = key ? key->ScanLine(y) + 3 * r.left() : nullptr;
        for (int x = r.left(); x <= r.right(); ++x, px += 3) {
            bool tint;
            if (k) {
                tint = k[0] == keyBytes[0] && k[1] == keyBytes[1] && k[2] == keyBytes[2];
                k += 3;
            } else {
                tint = px[0] <= QelBlue(OVERLAY_DARK_LIMIT) && px[1] <= QelGreen(OVERLAY_DARK_LIMIT) &&
                       px[2] <= QelRed(OVERLAY_DARK_LIMIT);
            }
            if (!tint)
                continue;
            for (int i = 0; i < 3; ++i)
                px[i] = static_cast<uint8_t>((alpha * c[i] + (255 - alpha) * px[i]) >> 8);
        }
    }
    canvas.MarkDirty(r);
}

void TSkin::MakeColorBox(const QString& name, bool tintWhite)
{
    if (TSkinButton* b = FindButton(name)) {
        b->Kind = SKIN_KIND_COLOR_BOX;
        b->TintWhite = tintWhite;
    }
}

void TSkin::SetColorBoxSpectrum(const QString& name, bool spectrum)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Spectrum == spectrum)
        return;
    b->Spectrum = spectrum;
    PaintButton(b);
    Present();
}

void TSkin::MakeColorMask(const QString& name, QelColor keyColor, int alpha)
{
    if (TSkinButton* b = FindButton(name)) {
        b->Kind = SKIN_KIND_COLOR_MASK;
        b->KeyColor = keyColor;
        b->Alpha = alpha & 0xFF;
    }
}

void TSkin::SetButtonColor(const QString& name, QelColor color, int alpha, bool present)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    const int a = alpha & 0xFF;
    if (b->Kind == SKIN_KIND_COLOR_MASK && b->Color == color && b->Alpha == a && !b->Spectrum)
        return;
    b->Color = color;
    b->Alpha = a;
    b->Spectrum = false;
    PaintButton(b);
    if (present)
        Present();
}

/*
 * Paints the face that sits under all elements of a skin picture, and derives the window outline
 * and its mask from the same geometry. PaintFrame picks a style from the source's frame string.
 * "window" gets the chamfered outline, a gradient, optional carbon header and footer bands, and
 * the red accent. "subpage" gets a panel with a one-pixel edge, and any other value gets a flat
 * page fill. WindowShape feeds both the painting and RenderShapeMask, so the painted outline and
 * the mask follow one path. Band heights and the accent length are read from the source's
 * generator settings.
 */
#include "frames.h"

#include "paint_util.h"
#include "theme.h"

namespace {

// Reads the key from the generator settings, passing the default as text. A value that is present
// but not a number converts to 0, which leaves a header or footer band out.
int GeneratorInt(const SkinSource& s, const char* key, int def)
{
    return s.generator.value(QString::fromLatin1(key), QString::number(def)).toInt();
}

void PaintWindow(QPainter& p, const SkinSource& s)
{
    using namespace theme;
    const QRectF all(0, 0, s.size.width(), s.size.height());
    const QPainterPath shape = WindowShape(s);
    p.fillRect(all, Qt::white);

    FillGradient(p, shape, all, kPage, kBase);

    const int header = GeneratorInt(s, "header", 0);
    const int footer = GeneratorInt(s, "footer", 0);
    p.save();
    // Clipping to the outline keeps the rectangular bands out of the cut corners.
    p.setClipPath(shape);
    if (header > 0) {
        const QRectF band(0, 0, all.width(), header);
        p.fillRect(band, CarbonBrush());
        QLinearGradient shade(band.topLeft(), band.bottomLeft());
        shade.setColorAt(0, WithAlpha(Qt::white, 10));
        shade.setColorAt(1, WithAlpha(Qt::black, 60));
        p.fillRect(band, shade);
        p.setPen(kEdge);
        // The half-pixel offset centres the line on the band's last pixel row.
        p.drawLine(QPointF(0, header - 0.5), QPointF(all.width(), header - 0.5));
        // The accent: a red bar under the left part of the header that ends in
        // a cut, echoing the window's corners.
        const qreal accentEnd = GeneratorInt(s, "accent", int(all.width() * 0.3));
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath bar;
        // The bar runs from 3 px above the header's bottom edge to just past it, and its right end
        // slants out by 8 px. With the default end (30 percent of the width, truncated), an
        // 800-wide window gets a bar whose top ends at 240 and whose bottom ends at 248.
        bar.moveTo(0, header - 3);
        bar.lineTo(accentEnd, header - 3);
        bar.lineTo(accentEnd + 8, header + 0.01);
        bar.lineTo(0, header + 0.01);
        bar.closeSubpath();
        p.fillPath(bar, kAccent);
        DrawGlowLine(p, QPointF(0, header - 1.5), QPointF(accentEnd, header - 1.5), WithAlpha(kAccentHot, 200), 1);
        // Turning antialiasing off again keeps the footer's fills and lines below hard-edged.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (footer > 0) {
        const QRectF band(0, all.height() - footer, all.width(), footer);
        p.fillRect(band, CarbonBrush());
        QLinearGradient shade(band.topLeft(), band.bottomLeft());
        // The shade runs the opposite way to the header's, dark at the band's top edge.
        shade.setColorAt(0, WithAlpha(Qt::black, 70));
        shade.setColorAt(1, WithAlpha(Qt::white, 6));
        p.fillRect(band, shade);
        p.setPen(kEdge);
        p.drawLine(QPointF(0, band.top() + 0.5), QPointF(all.width(), band.top() + 0.5));
        p.setPen(WithAlpha(kEdgeLight, 60));
        // A faint light line on the row below the dark edge line.
        p.drawLine(QPointF(0, band.top() + 1.5), QPointF(all.width(), band.top() + 1.5));
    }
    p.restore();

    // Outline: dark outer line, light inner line, red strokes along the two
    // big cut corners.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kEdgeLight, 1));
    // The inner light outline is inset one pixel further, with each chamfer one smaller, so it
    // runs alongside the dark outer line.
    p.drawPath(ChamferPath(all.adjusted(1.5, 1.5, -1.5, -1.5), kChamferBig - 1, kChamferSmall - 1));
    p.setPen(QPen(kVoid, 1));
    p.drawPath(ChamferPath(all.adjusted(0.5, 0.5, -0.5, -0.5), kChamferBig, kChamferSmall));
    p.setPen(QPen(kAccentHot, 2, Qt::SolidLine, Qt::FlatCap));
    const qreal c = kChamferBig;
    // Each red stroke lies parallel to one big cut corner, shifted 3 px in from both edges. The
    // other stroke is mirrored at the bottom-right.
    p.drawLine(QPointF(3, c + 3), QPointF(c + 3, 3));
    p.drawLine(QPointF(all.width() - 3, all.height() - c - 3), QPointF(all.width() - c - 3, all.height() - 3));
    p.restore();
}

} // namespace

bool HasWindowShape(const SkinSource& s)
{
    // Only the exact frame string "window" gets the cut outline. Every other value is painted and
    // masked as a plain rectangle.
    return s.frame == QLatin1String("window");
}

QPainterPath WindowShape(const SkinSource& s)
{
    const QRectF all(0, 0, s.size.width(), s.size.height());
    // Pages cover the whole picture, so their mask has no cut-away area.
    if (!HasWindowShape(s)) {
        QPainterPath path;
        path.addRect(all);
        return path;
    }
    return ChamferPath(all, theme::kChamferBig, theme::kChamferSmall);
}

QImage RenderShapeMask(const SkinSource& s)
{
    QImage mask(s.size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    // With antialiasing off, the mask holds only pure black and white, so each pixel is either
    // fully inside or fully outside.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(WindowShape(s), Qt::black);
    return mask;
}

QBrush CarbonBrush()
{
    // A 2/2 twill: 4 x 4 cells whose shading runs across in one cell and
    // along in the next, which reads as woven fibre at a glance.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool across = ((x / 4) + (y / 4)) % 2 == 0;
            const int t = across ? (x % 4) : (y % 4);
            // k is the mix weight per pixel position t within a cell: 0.25, 0.75, 0.5, 0.25 for t
            // = 0 to 3. For example, pixel (5, 1) lies in an odd cell, so it uses y % 4 = 1 and
            // gets k = 0.75.
            const qreal k = 0.25 + 0.25 * (t == 1 || t == 2 ? 1 : 0) + (t == 1 ? 0.25 : 0);
            tile.setPixelColor(x, y, Mix(theme::kBase, theme::kBaseAlt.lighter(112), k));
        }
    }
    return QBrush(tile);
}

void PaintFrame(QPainter& p, const SkinSource& s)
{
    if (HasWindowShape(s)) {
        PaintWindow(p, s);
        return;
    }
    const QRectF all(0, 0, s.size.width(), s.size.height());
    // A subpage is a flat panel outlined by one pixel, with the rectangle set on pixel centres.
    if (s.frame == QLatin1String("subpage")) {
        p.fillRect(all, theme::kPanel);
        p.setPen(theme::kEdge);
        p.drawRect(QRectF(0.5, 0.5, all.width() - 1, all.height() - 1));
        return;
    }
    // Pages and the keyboard picture: flat, so that a picture placed on a page
    // meets the page without a seam.
    p.fillRect(all, theme::kPage);
}

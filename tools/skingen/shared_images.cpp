/*
 * Draws the pictures every skin shares into fixed-size images with QPainter. SliderThumbs renders
 * each of four directions twice, live and disabled, through Thumb, which paints an antialiased
 * knob on a transparent layer and then flattens it onto an opaque RGB32 picture. ScrollBarCells
 * lays out a grid of 18-pixel cells with one row per state, and ArrowCell, ThumbCell and TrackCell
 * each pick their colours from a three-entry table by that row. MacroStepIcons and TrayIconImages
 * build small icons from the shared drawing helpers of the included headers.
 */
#include "shared_images.h"

#include "decor.h"
#include "icons.h"
#include "paint_util.h"
#include "theme.h"

#include "skin/names/skin_names.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Up is drawn unrotated; Down, Left and Right are made by turning the painter around the shape's
// centre.
enum class Pointing { Up, Down, Left, Right };

// A metal knob with an engraved chevron, on the key colour. Edge pixels are
// blended against the panel colour rather than the key colour, so no pink
// fringe shows on the dark surfaces the sliders sit on.
QImage Thumb(Pointing dir, bool disabled)
{
    using namespace theme;
    const bool vertical = dir == Pointing::Left || dir == Pointing::Right;
    // Here vertical is true for Left and Right, which get a picture 20 wide and 14 high; Up and
    // Down get 14 wide and 20 high.
    const QSize size = vertical ? QSize(kThumbLong, kThumbShort) : QSize(kThumbShort, kThumbLong);
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
        // The gradient runs top to bottom on Left and Right thumbs and left to right on Up and
        // Down thumbs.
        QLinearGradient g(body.topLeft(), vertical ? body.bottomLeft() : body.topRight());
        if (disabled) {
            g.setColorAt(0, QColor(84, 87, 97));
            g.setColorAt(1, QColor(52, 54, 61));
        } else {
            g.setColorAt(0, QColor(236, 238, 243));
            g.setColorAt(0.55, QColor(170, 174, 184));
            g.setColorAt(1, QColor(112, 116, 128));
        }
        p.setPen(QPen(QColor(8, 8, 10), 1));
        p.setBrush(g);
        // The extra half-pixel inset puts the one-pixel outline on pixel centres, so it stays
        // crisp under antialiasing.
        p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // The chevron, red on the live thumb.
        p.translate(body.center());
        const qreal a = 3.0;
        // In local coordinates the chevron points up, with its apex at (0, -1.5) and its arms
        // ending at (-3, 1.5) and (3, 1.5).
        QPolygonF chevron{{-a, a * 0.5}, {0, -a * 0.5}, {a, a * 0.5}};
        if (dir == Pointing::Down)
            p.rotate(180);
        else if (dir == Pointing::Left)
            p.rotate(-90);
        else if (dir == Pointing::Right)
            p.rotate(90);
        p.setPen(QPen(disabled ? QColor(40, 42, 48) : kAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(chevron);
    }
    // Fully transparent pixels get the key colour, so the thumb's corners are left out when it is
    // drawn. Partly covered pixels are blended over kPanel: a pixel with premultiplied red 100 at
    // alpha 0.5 becomes 100 + 24 * 0.5 = 112.
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = QColor::fromRgba(shape.pixel(x, y));
            if (c.alpha() == 0) {
                out.setPixelColor(x, y, kThumbKey);
                continue;
            }
            const qreal a = c.alphaF();
            const QColor under = kPanel;
            // Premultiplied: colour channels already carry the alpha.
            out.setPixelColor(x, y, QColor(qMin(255, int(c.red() + under.red() * (1 - a))),
                                           qMin(255, int(c.green() + under.green() * (1 - a))),
                                           qMin(255, int(c.blue() + under.blue() * (1 - a)))));
        }
    }
    return out;
}

// row must be 0, 1 or 2 (normal, hover, pressed), because it indexes the three-entry colour tables
// directly; only the pressed row gets the accent border.
void ArrowCell(QPainter& p, const QRect& cell, int row, Pointing dir)
{
    using namespace theme;
    const QColor fill[3] = {kPanel, kPlateHover, kPlatePressed};
    const QColor glyph[3] = {kIcon, kIconHover, kAccentHot};
    p.fillRect(cell, fill[row]);
    p.setPen(row == 2 ? kAccent : kEdge);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    // The same painter draws the whole grid, so save and restore keep this cell's translation,
    // rotation and antialiasing out of the next cell.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(QRectF(cell).center());
    if (dir == Pointing::Down)
        p.rotate(180);
    else if (dir == Pointing::Left)
        p.rotate(-90);
    else if (dir == Pointing::Right)
        p.rotate(90);
    p.setPen(Qt::NoPen);
    p.setBrush(glyph[row]);
    // The triangle points up, 8 pixels wide and 5 high, centred on the cell.
    p.drawPolygon(QPolygonF{{-4, 2.5}, {4, 2.5}, {0, -2.5}});
    p.restore();
}

// A thumb cell: rounded ends within the outer 4 pixels, a plain middle that
// the scroll bar stretches.
void ThumbCell(QPainter& p, const QRect& cell, int row, bool vertical)
{
    using namespace theme;
    const QColor fill[3] = {QColor(74, 78, 90), QColor(108, 113, 128), kAccent};
    p.fillRect(cell, kField);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The body is inset 4 pixels across the bar and 1 pixel along it; in an 18-pixel cell of the
    // vertical bar that gives a body 10 wide and 16 high.
    const QRectF body = vertical ? QRectF(cell).adjusted(4, 1, -4, -1) : QRectF(cell).adjusted(1, 4, -1, -4);
    p.setPen(QPen(row == 2 ? kAccentHot : QColor(8, 8, 10), 1));
    p.setBrush(fill[row]);
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.restore();
}

void TrackCell(QPainter& p, const QRect& cell, int row, bool vertical)
{
    using namespace theme;
    // Like the other cells, row 0 to 2 picks normal, hover or pressed; a groove line runs through
    // the cell's centre along the bar.
    const QColor fill[3] = {kField, QColor(16, 17, 21), QColor(30, 12, 15)};
    p.fillRect(cell, fill[row]);
    p.setPen(kEdge.darker(120));
    if (vertical)
        p.drawLine(cell.center().x(), cell.top(), cell.center().x(), cell.bottom());
    else
        p.drawLine(cell.left(), cell.center().y(), cell.right(), cell.center().y());
}

} // namespace

std::vector<std::pair<QString, QImage>> SliderThumbs()
{
    // Each name yields "<name>.bmp" live and "<name>_dis.bmp" disabled, so eight pictures come out
    // in this order, live before disabled.
    const std::pair<const char*, Pointing> thumbs[4] = {
        {"scroll_arrow_up", Pointing::Up},
        {"scroll_arrow_down", Pointing::Down},
        {"scroll_arrow_left", Pointing::Left},
        {"scroll_arrow_right", Pointing::Right},
    };
    std::vector<std::pair<QString, QImage>> out;
    for (const auto& [name, dir] : thumbs) {
        out.emplace_back(QString::fromLatin1(name) + QStringLiteral(".bmp"), Thumb(dir, false));
        out.emplace_back(QString::fromLatin1(name) + QStringLiteral("_dis.bmp"), Thumb(dir, true));
    }
    return out;
}

QImage ScrollBarCells()
{
    // 8 columns by 3 rows of 18 pixels gives a 144 by 54 picture. Columns 0 to 3 hold the vertical
    // bar's up and down arrows, thumb and track; columns 4 to 7 hold the horizontal bar's left and
    // right arrows, thumb and track.
    QImage img(8 * 18, 3 * 18, QImage::Format_RGB32);
    img.fill(theme::kField);
    QPainter p(&img);
    for (int row = 0; row < 3; ++row) {
        // The lambda captures row by reference, so each call places its cell in the current row.
        const auto cell = [&](int col) { return QRect(col * 18, row * 18, 18, 18); };
        ArrowCell(p, cell(0), row, Pointing::Up);
        ArrowCell(p, cell(1), row, Pointing::Down);
        ThumbCell(p, cell(2), row, true);
        TrackCell(p, cell(3), row, true);
        ArrowCell(p, cell(4), row, Pointing::Left);
        ArrowCell(p, cell(5), row, Pointing::Right);
        ThumbCell(p, cell(6), row, false);
        TrackCell(p, cell(7), row, false);
    }
    return img;
}

std::vector<std::pair<QString, QImage>> MacroStepIcons()
{
    using namespace skin_names::images;
    constexpr int kSide = 16;
    // Devices in the icon grey; the action arrows say press (red, down) or
    // release (silver, up) at a glance; delays in the warning yellow.
    const auto icon = [](const auto& draw) {
        QImage img(kSide, kSide, QImage::Format_RGB32);
        img.fill(theme::kField);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p, QRectF(0, 0, kSide, kSide));
        return img;
    };
    // Turns an icon name and a colour into a 16-pixel picture on the field colour, through the
    // icon lambda above.
    const auto glyph = [&](const char* name, const QColor& color) {
        return icon([&](QPainter& p, const QRectF& box) { DrawIcon(p, QString::fromLatin1(name), box, color); });
    };
    // Drawn by hand: bars at y 2.5 and 13.5, two sides that pinch to the centre (8, 8), and a
    // filled triangle of sand at the bottom.
    const QImage hourglass = icon([](QPainter& p, const QRectF&) {
        p.setPen(QPen(theme::kWarn, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 2.5), QPointF(12, 2.5));
        p.drawLine(QPointF(4, 13.5), QPointF(12, 13.5));
        p.drawPolyline(QPolygonF{{5, 2.5}, {5, 4.5}, {8, 8}, {5, 11.5}, {5, 13.5}});
        p.drawPolyline(QPolygonF{{11, 2.5}, {11, 4.5}, {8, 8}, {11, 11.5}, {11, 13.5}});
        p.setPen(Qt::NoPen);
        p.setBrush(theme::kWarn);
        p.drawPolygon(QPolygonF{{6, 13}, {10, 13}, {8, 10.5}});
    });
    // Relies on the first three entries of each name array being keyboard, mouse, delay and press,
    // release, delay, in that order.
    return {
        {QString::fromLatin1(MACRO_STEP_DEVICES[0]), glyph("keyboard", theme::kIconHover)},
        {QString::fromLatin1(MACRO_STEP_DEVICES[1]), glyph("mouse", theme::kIconHover)},
        {QString::fromLatin1(MACRO_STEP_DEVICES[2]), glyph("delay", theme::kWarn)},
        {QString::fromLatin1(MACRO_STEP_ACTIONS[0]), glyph("down", theme::kAccentHot)},
        {QString::fromLatin1(MACRO_STEP_ACTIONS[1]), glyph("up", theme::kIconHover)},
        {QString::fromLatin1(MACRO_STEP_ACTIONS[2]), hourglass},
    };
}

std::vector<QImage> TrayIconImages(bool unplugged)
{
    std::vector<QImage> out;
    // Every measure is a fraction of s, so each of the six sizes has the same shape; at s = 16 the
    // tile is inset by 0.48 pixels on each side.
    for (const int s : {16, 24, 32, 48, 64, 256}) {
        QImage img(s, s, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // A dark cut-corner tile keeps the red emblem visible on light panels.
        const QRectF tile = QRectF(0, 0, s, s).adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03);
        p.fillPath(ChamferPath(tile, s * 0.22, s * 0.08), QColor(18, 19, 24));
        PaintEmblem(p, tile.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.1), unplugged);
        if (unplugged) {
            // A red bar across the lower right: no device.
            p.setPen(QPen(theme::kAccentHot, std::max(1.5, s * 0.11), Qt::SolidLine, Qt::RoundCap));
            // The bar runs from (0.58s, 0.92s) to (0.92s, 0.58s); its width is 0.11s but never
            // under 1.5 pixels, for example 1.76 at 16 and 28.16 at 256.
            p.drawLine(QPointF(s * 0.58, s * 0.92), QPointF(s * 0.92, s * 0.58));
        }
        // Painting is ended before the image is copied into the list.
        p.end();
        out.push_back(img);
    }
    return out;
}

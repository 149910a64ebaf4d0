/*
 * Writes PNG sheets that show how the generated skins will look. For each skin, WritePreviews
 * saves the four looks in a 2 x 2 grid, a live image, and a layout image with element and caption
 * rectangles outlined. Live builds the live image from the Normal look with parts of other looks
 * pasted in. Each image passes through Masked, so a shaped window shows the desktop colour outside
 * its shape. Sub-pages are then composed into their hosts: the macro insert pages into the
 * manager's bay, and each device's pages into the main window. Skins or elements that are absent
 * are skipped; the first failed save stops the run and sets error.
 */
#include "preview.h"

#include "frames.h"
#include "look.h"
#include "shared_images.h"
#include "theme.h"

#include <QDir>
#include <QFont>
#include <QPainter>

namespace {

// Background of every sheet, and the colour that replaces pixels outside a window shape.
const QColor kDesktop(58, 66, 82);

// The picture as the window shows it: outside the Mask, the desktop.
QImage Masked(const GeneratedSkin& g, const QImage& img)
{
    // Skins without a window shape pass through unchanged. Otherwise a copy is edited, and every
    // pixel that is pure white in shapeMask is replaced.
    if (!HasWindowShape(g.source))
        return img;
    QImage out = img.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (g.images.shapeMask.pixel(x, y) == qRgb(255, 255, 255))
                out.setPixel(x, y, kDesktop.rgb());
    return out;
}

// Element names in their caption rectangles, where the program's captions go.
void DrawPlaceholders(QPainter& p, const SkinSource& s, const QPoint& at = QPoint())
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.save();
    p.translate(at);
    p.setFont(f);
    for (const SkinElement& e : s.elements) {
        const QString t = e.style.type;
        // These kinds get no name label. Radio, check and toggle elements are skipped only when
        // their caption equals their rect and they are under 50 px wide.
        if (t == "led" || t == "area" || t == "edit" || t == "list" || t == "picture" || t == "icon_button" ||
            t == "tool" || t == "colorbox" || t == "slider" || t == "progress" || t == "tile" ||
            ((t == "radio" || t == "check" || t == "toggle") && e.line.caption == e.line.rect && e.line.rect.width() < 50))
            continue;
        // The name is inset 4 px at each side and elided on the right, so a long name never spills
        // out of the caption.
        const QRect cap = e.line.caption.adjusted(4, 0, -4, 0);
        p.setPen(QColor(128, 128, 128));
        p.drawText(cap, Qt::AlignCenter, p.fontMetrics().elidedText(e.line.name, Qt::ElideRight, cap.width()));
    }
    p.restore();
}

void MarkRects(QPainter& p, const SkinSource& s)
{
    p.save();
    for (const SkinElement& e : s.elements) {
        // Element rects are outlined in cyan. Caption rects are outlined in yellow only when they
        // differ from the element rect. The half-pixel inset keeps each 1-px line inside its rect.
        p.setPen(QColor(0, 200, 255, 110));
        p.drawRect(QRectF(e.line.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        if (e.line.caption != e.line.rect) {
            p.setPen(QColor(255, 210, 0, 110));
            p.drawRect(QRectF(e.line.caption).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    p.restore();
}

// Copies an element's rectangle from one image into another, as the toolkit
// paints an element in a given state.
void Show(QImage& into, const QImage& from, const SkinSource& s, const QString& name)
{
    const SkinElement* e = s.Find(name);
    // An unknown name leaves the image untouched.
    if (!e)
        return;
    QPainter p(&into);
    p.drawImage(e->line.rect.topLeft(), from, e->line.rect);
}

// The element rectangle from the Down image: a checked button.
void ShowDown(QImage& img, const GeneratedSkin& g, const SkinElement& e)
{
    QPainter p(&img);
    p.drawImage(e.line.rect.topLeft(), g.images.looks[static_cast<int>(Look::Down)], e.line.rect);
}

// A horizontal slider at 60 percent, drawn as the toolkit draws it: the
// indicator from the Down image up to the thumb's middle, then the thumb
// without its key colour.
void ShowSlider(QImage& img, const GeneratedSkin& g, const SkinElement& e, const QImage& thumb)
{
    const QRect r = e.line.rect;
    // The thumb stands at 60 % of its travel. For a rect at x 10 that is 200 wide, with a 20-px
    // thumb: travel 180, x = 10 + 108 = 118. The indicator is then copied from x 10 up to 128, the
    // thumb's middle.
    const int travel = r.width() - thumb.width();
    const int x = r.left() + travel * 6 / 10;
    QPainter p(&img);
    p.drawImage(r.topLeft(), g.images.looks[static_cast<int>(Look::Down)],
                QRect(r.left(), r.top(), x + thumb.width() / 2 - r.left(), r.height()));
    p.end();
    // The colour of the thumb's left-middle pixel is taken as its key. Every pixel of that colour
    // is left out, so the slider shows through.
    const QRgb key = thumb.pixel(0, thumb.height() / 2);
    for (int ty = 0; ty < thumb.height(); ++ty)
        for (int tx = 0; tx < thumb.width(); ++tx)
            if (thumb.pixel(tx, ty) != key)
                img.setPixel(x + tx, r.top() + ty, thumb.pixel(tx, ty));
}

// The Normal image with the elements marked preview=down checked and every
// slider at 60 percent: roughly what the program shows.
// What the program paints over some kinds: a colour in each colour box and
// a progress bar's fill (from the Over image) at 60 percent.
void ShowValue(QImage& img, const GeneratedSkin& g, const SkinElement& e, int index)
{
    // Nine swatches are cycled by index modulo 9. Live counts every element, not just colour
    // boxes, so a box's colour depends on its place in the element list.
    static const QColor swatches[] = {QColor(255, 0, 0),   QColor(255, 85, 0),  QColor(255, 255, 0),
                                      QColor(0, 255, 0),   QColor(0, 255, 255), QColor(0, 0, 255),
                                      QColor(255, 0, 255), QColor(255, 255, 255), QColor(120, 40, 255)};
    QPainter p(&img);
    const QRect r = e.line.rect;
    // A colour box fills its caption rect, not its element rect.
    if (e.style.type == "colorbox")
        p.fillRect(e.line.caption, swatches[index % 9]);
    else if (e.style.type == "progress")
        p.drawImage(r.topLeft(), g.images.looks[static_cast<int>(Look::Over)],
                    QRect(r.left(), r.top(), r.width() * 6 / 10, r.height()));
}

QImage Live(const GeneratedSkin& g)
{
    // Taken once per run from the first shared slider thumb.
    static const QImage thumb = SliderThumbs().front().second;
    QImage img = g.images.looks[static_cast<int>(Look::Normal)].copy();
    int index = 0;
    for (const SkinElement& e : g.source.elements) {
        // The three steps run per element in list order, so a later element paints over an earlier
        // one where they overlap.
        if (e.style.Param("preview") == "down")
            ShowDown(img, g, e);
        if (e.style.type == "slider")
            ShowSlider(img, g, e, thumb);
        ShowValue(img, g, e, index++);
    }
    return img;
}

// The keyboard picture with its zones lit, the way the program tints them.
QImage LitKeyboard(const GeneratedSkin& kb)
{
    QImage img = kb.images.background.copy();
    const QColor zone[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 80, 255)};
    for (const SkinElement& e : kb.source.elements) {
        if (e.style.type != "led")
            continue;
        // The zone colour comes from the name's last character: digit d picks (d + 2) % 3, so 1
        // gives red, 2 gives green and 3 gives blue. A non-digit reads as 0 and gives blue.
        QColor c = zone[(e.line.name.right(1).toInt() + 2) % 3];
        int alpha = 100;
        // Names starting with STATE_LED override that: red if they contain CAPS or BTL, black
        // otherwise, blended more strongly.
        if (e.line.name.startsWith("STATE_LED")) {
            c = e.line.name.contains("CAPS") || e.line.name.contains("BTL") ? QColor(255, 0, 0) : QColor(0, 0, 0);
            alpha = 200;
        }
        const QRect r = e.line.rect;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                // Only pixels that are black in colorMask are tinted; the rest of the rect keeps
                // the background.
                if (kb.images.colorMask.pixel(x, y) != qRgb(0, 0, 0))
                    continue;
                const QColor b = img.pixelColor(x, y);
                // The blend weights the tint by alpha and the background by 255 - alpha, then
                // divides by 256 with the shift. For alpha 100, tint 255 and background 0 this
                // gives 25500 >> 8 = 99.
                img.setPixelColor(x, y, QColor((alpha * c.red() + (255 - alpha) * b.red()) >> 8,
                                               (alpha * c.green() + (255 - alpha) * b.green()) >> 8,
                                               (alpha * c.blue() + (255 - alpha) * b.blue()) >> 8));
            }
    }
    return img;
}

bool Save(const QImage& img, const QString& path, QString& error)
{
    if (!img.save(path, "PNG")) {
        // The message names the path. WritePreviews stops at the first such failure, keeping the
        // files already written.
        error = path + QStringLiteral(": cannot write");
        return false;
    }
    return true;
}

QString FlatName(const QString& relativePath)
{
    QString n = relativePath;
    n.replace(u'/', u'_');
    // Drops the last four characters, the ".ini" of the source paths, after turning folder
    // separators into underscores. For example, "dir/skin_x.ini" becomes "dir_skin_x".
    n.chop(4);
    return n;
}

} // namespace

bool WritePreviews(const QString& folder, const QString& skinsFolder, const std::map<QString, GeneratedSkin>& skins,
                   QString& error)
{
    QDir().mkpath(folder);
    for (const auto& [path, g] : skins) {
        const QSize size = g.source.size;
        // The four looks side by side in a 2 x 2 sheet.
        QImage sheet(size.width() * 2 + 12, size.height() * 2 + 12, QImage::Format_RGB32);
        sheet.fill(kDesktop);
        QPainter p(&sheet);
        for (int i = 0; i < 4; ++i) {
            const QPoint at((i % 2) * (size.width() + 12), (i / 2) * (size.height() + 12));
            p.drawImage(at, Masked(g, g.images.looks[i]));
        }
        p.end();
        if (!Save(sheet, folder + u'/' + FlatName(path) + QStringLiteral("_looks.png"), error))
            return false;

        // Labels are drawn before masking, so any that fall outside the window shape are covered
        // by the desktop colour.
        QImage live = Live(g);
        QPainter l(&live);
        DrawPlaceholders(l, g.source);
        l.end();
        if (!Save(Masked(g, live), folder + u'/' + FlatName(path) + QStringLiteral("_live.png"), error))
            return false;

        // looks[0] is the Normal look.
        QImage marked = Masked(g, g.images.looks[0]);
        QPainter m(&marked);
        MarkRects(m, g.source);
        DrawPlaceholders(m, g.source);
        m.end();
        if (!Save(marked, folder + u'/' + FlatName(path) + QStringLiteral("_layout.png"), error))
            return false;
    }

    // Sub-pages on their bays: the macro manager with each insert page.
    const auto manager = skins.find(QStringLiteral("skin_macro_manager.ini"));
    if (manager != skins.end()) {
        // Each insert page's live image is placed at the top-left of the manager's "Page Insert
        // Option" bay. Its labels are shifted by the same point, and the result is saved as
        // <name>_in_manager.png.
        if (const SkinElement* bay = manager->second.source.Find(QStringLiteral("Page Insert Option"))) {
            for (const QString& sub : {QStringLiteral("skin_macro_insert.ini"), QStringLiteral("skin_macro_insert_delay.ini")}) {
                const auto it = skins.find(sub);
                if (it == skins.end())
                    continue;
                QImage img = Live(manager->second);
                QPainter p(&img);
                DrawPlaceholders(p, manager->second.source);
                p.drawImage(bay->line.rect.topLeft(), Live(it->second));
                DrawPlaceholders(p, it->second.source, bay->line.rect.topLeft());
                p.end();
                if (!Save(Masked(manager->second, img), folder + u'/' + FlatName(sub) + QStringLiteral("_in_manager.png"), error))
                    return false;
            }
        }
    }

    // The main window with each device's pages, as the program builds it.
    const auto mainIt = skins.find(QStringLiteral("skin_main.ini"));
    // Without the main skin or its Page Pos element there is nothing left to compose, and the call
    // still succeeds.
    if (mainIt == skins.end())
        return true;
    const GeneratedSkin& main = mainIt->second;
    const SkinElement* pagePos = main.source.Find(QStringLiteral("Page Pos"));
    if (!pagePos)
        return true;
    // The device's folder, its page skins in tab order, and how many of the four tabs it uses.
    struct PageSet {
        QString device;
        QStringList pages;
        int tabs;
    };
    const PageSet sets[2] = {
        {QStringLiteral("V618"),
         {QStringLiteral("V618/skin_performance.ini"), QStringLiteral("V618/skin_backlight.ini"),
          QStringLiteral("V618/skin_assignment.ini")},
         4},
        {QStringLiteral("R27QD"), {QStringLiteral("R27QD/skin_performance.ini"), QStringLiteral("R27QD/skin_assignment.ini")}, 2},
    };
    const auto kbIt = skins.find(QStringLiteral("V618/skin_keyboard.ini"));
    const auto blIt = skins.find(QStringLiteral("V618/skin_backlight.ini"));
    for (const PageSet& set : sets) {
        for (int page = 0; page < set.pages.size(); ++page) {
            const auto it = skins.find(set.pages[page]);
            if (it == skins.end())
                continue;
            QImage img = main.images.looks[0].copy();
            // Tabs beyond the device's count are covered with the background, the current page's
            // tab comes from the Down look, and the rest stay Normal. For a device with two tabs
            // on its first page: Page1 is Down, Page2 is Normal, and Page3 and Page4 are
            // background.
            for (int t = 1; t <= 4; ++t) {
                const QString tab = QStringLiteral("Page%1").arg(t);
                if (t > set.tabs)
                    Show(img, main.images.background, main.source, tab);
                else if (t == page + 1)
                    Show(img, main.images.looks[2], main.source, tab);
            }
            // Page Pos is reset to the background, so the Normal look does not show around a page
            // smaller than the bay.
            Show(img, main.images.background, main.source, QStringLiteral("Page Pos"));
            if (const SkinElement* picture = main.source.Find(QStringLiteral("Device Image"))) {
                // The device picture is read from the skins folder, so it must already have been
                // written there. A missing file gives a null image.
                QImage device(skinsFolder + u'/' + set.device + QStringLiteral("/Device_Image.bmp"));
                QPainter dp(&img);
                dp.drawImage(picture->line.rect.topLeft(), device);
            }
            QPainter p(&img);
            DrawPlaceholders(p, main.source);
            const QPoint at = pagePos->line.rect.topLeft();
            p.drawImage(at, Live(it->second));
            DrawPlaceholders(p, it->second.source, at);
            // The lit keyboard goes only into the set whose device is "V618", and only when the
            // keyboard skin, the backlight skin and its "Keyboard Pos" element all exist. It is
            // placed at Page Pos plus Keyboard Pos on each page of that set.
            if (set.device == "V618" && kbIt != skins.end() && blIt != skins.end()) {
                if (const SkinElement* kpos = blIt->second.source.Find(QStringLiteral("Keyboard Pos")))
                    p.drawImage(at + kpos->line.rect.topLeft(), LitKeyboard(kbIt->second));
            }
            p.end();
            // The page number is the 1-based position in the set's page list, for example
            // main_<device>_page2.png.
            const QString name = QStringLiteral("main_%1_page%2.png").arg(set.device).arg(page + 1);
            if (!Save(Masked(main, img), folder + u'/' + name, error))
                return false;
        }
    }
    return true;
}

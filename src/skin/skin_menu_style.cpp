/*
 * Measures and paints skinned menus from a shared theme that holds the settings with their
 * pictures loaded. When a menu shows, PrepareBackground builds a bitmap the menu's size from the
 * background picture or colour, and for a translucent menu mixes in a blurred grab of the desktop
 * behind it; DropBackground releases it on hide. Every paint and metric path first asks
 * CurrentSkinMenuTheme and, when that is null, falls through to the proxied style. Measuring and
 * painting use the same label, shortcut and font helpers, so item sizes match what is drawn.
 */
#include "skin/skin_menu_style.h"

#include "platform/desktop/bitmap_view.h"
#include "platform/image_loader.h"
#include "skin/skin_caption.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// A check picture is drawn like a transparent bitmap: its bottom-left colour
// does not show.
QImage TransparentCheck(const QelBitmap& bmp)
{
    // Converting to ARGB32 lets the loop treat each scanline as 32-bit pixels and gives the image
    // an alpha channel to clear. The key is compared as a full ARGB value, so only exact matches
    // become transparent.
    QImage image = QelBitmapConstView(bmp).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

// The label of an item and the shortcut after its tab.
std::pair<QString, QString> SplitItemText(const QString& text)
{
    // Only the first tab splits: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a later tab stays
    // in the shortcut. Text with no tab gives an empty shortcut, which callers take as no
    // shortcut.
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return {text, QString()};
    return {text.left(tab), text.mid(tab + 1)};
}

// The label as it shows: "&&" is one "&", a single "&" marks the mnemonic.
QString VisibleLabel(const QString& label)
{
    QString out;
    out.reserve(label.size());
    // Each "&" that has a character after it is dropped and that character kept, so "Save &As"
    // becomes "Save As" and "A && B" becomes "A & B". A trailing lone "&" is kept because nothing
    // follows it.
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

QFont ItemFont(const QStyleOptionMenuItem& item)
{
    // Default items are bold both when measured and when painted, so their wider text still fits.
    QFont f = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        f.setBold(true);
    return f;
}

} // namespace

int SkinMenuTheme::Alpha(int percent)
{
    // Out-of-range percentages are clamped first; integer division then gives 100 -> 256, 75 ->
    // 192, 50 -> 128 and 0 -> 0. 256 is the opaque value that PrepareBackground and DrawSelection
    // test against.
    return std::clamp(percent, 0, 100) * 256 / 100;
}

std::shared_ptr<const SkinMenuTheme> SkinMenuTheme::Load(const SkinPopupMenuSettings& settings)
{
    // A picture that fails to load leaves check null and background or selection empty; the
    // drawing code then falls back to the settings' colours and the drawn tick.
    auto theme = std::make_shared<SkinMenuTheme>();
    theme->settings = settings;
    theme->menuAlpha = Alpha(settings.menuOpacity);
    theme->selectionAlpha = Alpha(settings.selectionOpacity);
    if (auto check = QelLoadImage(settings.checkImageFile, 0, 0))
        theme->check = TransparentCheck(*check);
    theme->background = QelLoadImage(settings.backgroundImageFile, 0, 0);
    theme->selection = QelLoadImage(settings.selectionImageFile, 0, 0);
    return theme;
}

SkinMenuStyle::SkinMenuStyle(QMenu* menu) : menu_(menu)
{
    // A widget does not own its style; as the menu's child it goes with it.
    setParent(menu);
}

SkinMenuStyle::~SkinMenuStyle() = default;

SkinMenuStyle* SkinMenuStyle::Of(const QWidget* menu)
{
    if (!menu || !menu->testAttribute(Qt::WA_SetStyle))
        return nullptr;
    // The attribute test skips widgets whose style was never set explicitly, and the menu_
    // comparison rejects a skinned style made for another menu.
    auto* style = qobject_cast<SkinMenuStyle*>(menu->style());
    return style && style->menu_ == menu ? style : nullptr;
}

std::function<QImage(const QRect& screenRect)>& MenuScreenGrabber()
{
    // Empty until a grabber is installed; GrabScreen then reads the real screen.
    static std::function<QImage(const QRect&)> grab;
    return grab;
}

namespace {

QImage GrabScreen(const QRect& screenRect)
{
    if (MenuScreenGrabber())
        return MenuScreenGrabber()(screenRect);
    // The screen holding the rectangle's centre is read, so a menu straddling two screens is taken
    // from that one only.
    QScreen* screen = QGuiApplication::screenAt(screenRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    // grabWindow with window 0 takes coordinates local to the screen, so the global rectangle is
    // shifted by the screen's origin: a menu at (2000,300) on a screen starting at (1920,0) is
    // read from (80,300).
    const QRect local = screenRect.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}

} // namespace

void SkinMenuStyle::PrepareBackground(const QRect& screenRect)
{
    // Dropped first so that every early return leaves no background from an earlier showing;
    // FillBackground then paints the plain colour.
    buffer_.reset();
    const std::shared_ptr<const SkinMenuTheme> theme = CurrentSkinMenuTheme();
    // An opaque menu with no picture needs only the colour fill, so no buffer is built.
    if (!theme || (theme->menuAlpha >= 256 && !theme->background))
        return;
    // The buffer is exactly the menu's size, so FillBackground can use menu coordinates as buffer
    // coordinates.
    buffer_ = QelBitmap::Create(screenRect.width(), screenRect.height());
    if (!buffer_)
        return;
    if (theme->background)
        QelStretchCopy(*buffer_, QRect(0, 0, buffer_->Width(), buffer_->Height()), *theme->background,
                       QRect(0, 0, theme->background->Width(), theme->background->Height()));
    else
        buffer_->Fill(theme->settings.backgroundColor);
    // Fully opaque: the picture is the whole background and the desktop is never grabbed.
    if (theme->menuAlpha >= 256)
        return;
    // The desktop where the menu is about to appear, softened so that the
    // menu's text stays readable over it.
    const QImage screen = GrabScreen(screenRect);
    // A failed grab keeps the unblended background instead of leaving no buffer.
    if (screen.isNull())
        return;
    std::unique_ptr<QelBitmap> behind = QelBitmap::Create(buffer_->Width(), buffer_->Height());
    if (!behind)
        return;
    {
        // The enclosing scope ends the painter before the blur and blend touch the bitmap; the
        // grab is scaled to fill the bitmap if its size differs.
        QImage view = QelBitmapView(*behind);
        QPainter p(&view);
        p.drawImage(view.rect(), screen);
    }
    QelBlurBitmap(behind.get(), SKIN_MENU_BLUR_RADIUS, 0);
    // The blurred desktop is mixed into the buffer with menuAlpha, the 0..256 weight from the menu
    // opacity, as the blend weight.
    QelBlendBitmaps(buffer_.get(), behind.get(), theme->menuAlpha);
}

int SkinMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // With a theme, zero margins put the items flush against a frame SKIN_MENU_FRAME_WIDTH wide,
    // the width SkinMenuWidthFloor subtracts twice when it sizes items.
    if (CurrentSkinMenuTheme()) {
        switch (metric) {
        case PM_MenuPanelWidth: return SKIN_MENU_FRAME_WIDTH;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth: return 0;
        default: break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    // Square menus: the frame is drawn to the corners.
    if (hint == SH_Menu_Mask && CurrentSkinMenuTheme())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize SkinMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Other contents, options that are not menu items and the unskinned case keep the base style's
    // size.
    if (type != CT_MenuItem || !item || !CurrentSkinMenuTheme())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(1, SKIN_MENU_SEPARATOR_HEIGHT);
    const QFontMetrics fm(ItemFont(*item));
    const auto [label, shortcut] = SplitItemText(item->text);
    // Measured with the "&" markers removed and in the bold font for default items, matching what
    // DrawItem paints; a shortcut adds the gap SKIN_MENU_TEXT_RIGHT plus its own width.
    int textWidth = fm.horizontalAdvance(VisibleLabel(label));
    if (!shortcut.isEmpty())
        textWidth += SKIN_MENU_TEXT_RIGHT + fm.horizontalAdvance(shortcut);
    int width = textWidth + SKIN_MENU_ITEM_EXTRA_WIDTH;
    // Four pixels above the font's line height but never below SKIN_MENU_ITEM_MIN_HEIGHT: a
    // 13-pixel font gives 17 unless the minimum is larger.
    const int height = std::max(SKIN_MENU_ITEM_MIN_HEIGHT, fm.height() + 4);
    // The floor is 0 except for the current top-level menu given a width, so items widen only to
    // fill a menu of a requested width.
    width = std::max(width, SkinMenuWidthFloor(qobject_cast<const QMenu*>(widget)));
    return QSize(width, height);
}

void SkinMenuStyle::FillBackground(QPainter* painter, const QRect& rect) const
{
    // Source and target are the same rectangle: since the buffer has the menu's size, a rectangle
    // in menu coordinates picks the matching part of the prepared background.
    if (buffer_) {
        painter->drawImage(rect, QelBitmapConstView(*buffer_), rect);
        return;
    }
    // Without a buffer (opaque with no picture, or preparation failed) the plain background colour
    // is used.
    if (const auto theme = CurrentSkinMenuTheme())
        painter->fillRect(rect, SkinQColor(theme->settings.backgroundColor));
}

void SkinMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto theme = CurrentSkinMenuTheme();
    // Only the menu panel and its frame are skinned; every other primitive, and all of them
    // without a theme, go to the base style.
    if (!theme || (element != PE_PanelMenu && element != PE_FrameMenu)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (element == PE_PanelMenu) {
        FillBackground(painter, option->rect);
        return;
    }
    // The frame: the inner rings as the background, one line outside them.
    painter->save();
    FillBackground(painter, option->rect);
    painter->setPen(SkinQColor(theme->settings.frameColor));
    painter->setBrush(Qt::NoBrush);
    // Shrunk by one on the right and bottom because a one-pixel pen outlining a rectangle reaches
    // one pixel past its width and height.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void SkinMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto theme = CurrentSkinMenuTheme();
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The area around and between items gets the same background, so the prepared picture shows
    // without gaps.
    if (theme && element == CE_MenuEmptyArea) {
        FillBackground(painter, option->rect);
        return;
    }
    if (!theme || element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // DrawItem changes opacity, render hints, font and pen; save and restore keep these from
    // reaching later drawing with the same painter.
    painter->save();
    DrawItem(*item, painter);
    painter->restore();
}

void SkinMenuStyle::DrawSelection(const QRect& rect, QPainter* painter) const
{
    const auto theme = CurrentSkinMenuTheme();
    // A selection opacity of zero draws nothing; the weight is capped at 256 so the painter's
    // opacity never exceeds 1, and 128 gives 0.5.
    if (theme->selectionAlpha <= 0)
        return;
    painter->setOpacity(std::min(theme->selectionAlpha, 256) / 256.0);
    if (theme->selection) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(rect, QelBitmapConstView(*theme->selection));
    } else {
        painter->fillRect(rect, SkinQColor(theme->settings.selectionFillColor));
        // The frame is drawn only when its colour differs from the fill, as an equal colour would
        // not show.
        if (theme->settings.selectionFrameColor != theme->settings.selectionFillColor) {
            painter->setPen(SkinQColor(theme->settings.selectionFrameColor));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    // Reset because the item's text is painted afterwards with the same painter.
    painter->setOpacity(1.0);
}

void SkinMenuStyle::DrawCheck(const QRect& rect, QPainter* painter) const
{
    const auto theme = CurrentSkinMenuTheme();
    const int cy = rect.top() + rect.height() / 2;
    // A loaded check picture is scaled to SKIN_MENU_CHECK_SIZE square, SKIN_MENU_CHECK_LEFT from
    // the item's left and centred on cy.
    if (!theme->check.isNull()) {
        const QRect target(rect.left() + SKIN_MENU_CHECK_LEFT, cy - SKIN_MENU_CHECK_SIZE / 2, SKIN_MENU_CHECK_SIZE,
                           SKIN_MENU_CHECK_SIZE);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(target, theme->check);
        return;
    }
    // A tick of three strokes, one pixel apart, so it reads as bold at any
    // font size.
    const int x = rect.left() + SKIN_MENU_TICK_LEFT;
    // Antialiasing off keeps each stroke one crisp pixel wide. With cy = 10 the passes run at y =
    // 8, 9 and 10; the first goes from (x,8) down to (x+2,10) and up to (x+6,6).
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(SkinQColor(theme->settings.textColor));
    for (int i = 0; i < 3; ++i) {
        const int y = cy - 2 + i;
        painter->drawLine(x, y, x + 2, y + 2);
        painter->drawLine(x + 2, y + 2, x + 6, y - 2);
    }
}

void SkinMenuStyle::DrawItem(const QStyleOptionMenuItem& item, QPainter* painter) const
{
    const auto theme = CurrentSkinMenuTheme();
    const SkinPopupMenuSettings& s = theme->settings;
    const QRect r = item.rect;
    // The item's part of the background is painted first, so selection and text sit on the
    // prepared background.
    FillBackground(painter, r);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(SkinQColor(s.frameColor));
        const int y = r.top() + r.height() / 2;
        // One pixel is left at each end so the separator does not touch the frame.
        painter->drawLine(r.left() + 1, y, r.right() - 1, y);
        return;
    }

    // The colour choices override in order: default, then disabled, then selected, so a selected
    // item uses the highlighted colour even when disabled.
    QelColor textColor = s.textColor;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        textColor = s.defaultItemColor;
    if (!(item.state & State_Enabled))
        textColor = s.disabledTextColor;
    if (item.state & State_Selected) {
        textColor = s.highlightedTextColor;
        DrawSelection(r, painter);
    }

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A right-pointing triangle, 3 wide and 6 high.
        const int x = r.right() + 1 - SKIN_MENU_ARROW_RIGHT;
        const int cy = r.top() + r.height() / 2;
        QPainterPath arrow;
        arrow.moveTo(x, cy - 3);
        arrow.lineTo(x + 3, cy);
        arrow.lineTo(x, cy + 3);
        arrow.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillPath(arrow, SkinQColor(s.textColor));
    }
    // Only a checkable item that is checked gets a mark.
    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked)
        DrawCheck(r, painter);

    // Label and shortcut share one rectangle, the label left-aligned and the shortcut
    // right-aligned, so the shortcut ends SKIN_MENU_TEXT_RIGHT before the item's right edge.
    const QRect textRect = r.adjusted(SKIN_MENU_TEXT_LEFT, 0, -SKIN_MENU_TEXT_RIGHT, 0);
    const auto [label, shortcut] = SplitItemText(item.text);
    painter->setFont(ItemFont(item));
    painter->setPen(SkinQColor(textColor));
    // TextShowMnemonic hides each single "&" and underlines the character after it, matching what
    // VisibleLabel measures.
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter->drawText(textRect, flags | Qt::AlignLeft, label);
    if (!shortcut.isEmpty())
        painter->drawText(textRect, flags | Qt::AlignRight, shortcut);
}

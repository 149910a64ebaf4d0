// Skinned popup menus: what a shown menu looks like in the main window's
// colours (frame, background, separators, selection, ticks, arrows, check
// pictures), how its items measure, the translucent background, and the
// open/closed notice.
#include "skin_fixture.h"

#include "skin/skin_menu_style.h"
#include "skin/skin_popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProxyStyle>

using namespace skinfix;

namespace {

// The values the main window passes.
SkinPopupMenuSettings MainWindowSettings()
{
    // The settings the tests start from. Opacities of 100 make the menu opaque, so no screen
    // capture is taken.
    SkinPopupMenuSettings s;
    s.frameColor = 0x808080;
    s.backgroundColor = 0x323232;
    s.textColor = 0xC0C0C0;
    s.menuOpacity = 100;
    s.selectionOpacity = 100;
    s.disabledTextColor = 0x808080;
    s.defaultItemColor = 0xFFFFFF;
    s.highlightedTextColor = 0x0000FF;
    s.selectionFrameColor = 0x808080;
    s.selectionFillColor = 0x646464;
    return s;
}

// Converts a grabbed pixel to QelColor, dropping alpha, so it can be compared with the settings'
// colour values.
QelColor At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return QelRgb(qRed(c), qGreen(c), qBlue(c));
}

// Scans the area inclusively, because QRect::bottom() and right() are the last pixels, and stops
// at the first match. An empty area returns false.
bool AnyPixel(const QImage& image, const QRect& area, QelColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) == color)
                return true;
    return false;
}

// Before each test the main window's settings are applied and a menu is built: a checked item with
// a submenu, a separator, then plain, disabled and default items.
class SkinPopupMenuTest : public testing::Test {
protected:
    void SetUp() override { Apply(MainWindowSettings()); }
    void TearDown() override
    {
        // sub belongs to menu, so it is only hidden here. It can still be null if Apply stopped
        // before creating it.
        for (QMenu* m : {&menu, sub})
            if (m)
                m->hide();
        // Clears the hooks, whose lambdas capture test locals, and then the skinning itself, so no
        // later test sees them.
        SkinPopupMenuSetNotify(nullptr);
        SkinPopupMenuSetScreenGrabber(nullptr);
        SkinPopupMenuTearDown();
    }
    void Apply(const SkinPopupMenuSettings& s)
    {
        // Only SetUp builds the menu. Tests that call SkinPopupMenuSetup again keep the same
        // items.
        ASSERT_TRUE(SkinPopupMenuSetup(s));
        QFont f = menu.font();
        f.setStyleStrategy(QFont::NoAntialias); // text pixels in the pen's own colour
        menu.setFont(f);
        sub = new QMenu(QStringLiteral("More"), &menu);
        sub->addAction(QStringLiteral("Deep"));
        // addMenu returns the submenu's action. Its index 0, before the separator at 1, is what
        // Separator() relies on.
        checkedSub = menu.addMenu(sub);
        checkedSub->setCheckable(true);
        checkedSub->setChecked(true);
        menu.addSeparator();
        // The three items share the same text, so only their state changes their colour.
        plain = menu.addAction(QStringLiteral("HHHH"));
        disabled = menu.addAction(QStringLiteral("HHHH"));
        disabled->setEnabled(false);
        def = menu.addAction(QStringLiteral("HHHH"));
        menu.setDefaultAction(def);
    }
    QImage Show(QPoint at = QPoint(40, 30))
    {
        // Processing events lets the popup show and lay out before grab() renders it.
        menu.popup(at);
        QApplication::processEvents();
        return menu.grab().toImage();
    }
    QRect Item(QAction* a) const { return menu.actionGeometry(a); }
    QRect Separator() const { return menu.actionGeometry(menu.actions().at(1)); }
    // The text area of an item: 22 in from its left, 12 before its right.
    static QRect TextArea(const QRect& item) { return item.adjusted(22, 0, -12, 0); }

    QMenu menu;
    QMenu* sub = nullptr;
    QAction* checkedSub = nullptr;
    QAction* plain = nullptr;
    QAction* disabled = nullptr;
    QAction* def = nullptr;
};

TEST_F(SkinPopupMenuTest, FrameBackgroundSeparatorAndItemColours)
{
    ASSERT_TRUE(SkinPopupMenuIsActive());
    // Setup has given the menu the skin's menu style.
    ASSERT_NE(SkinMenuStyle::Of(&menu), nullptr);
    const QImage shot = Show();
    const int w = shot.width();
    const int h = shot.height();
    // One line in the frame colour on the edge, the rings inside it in the background's.
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(0, h / 2)})
        EXPECT_EQ(At(shot, p.x(), p.y()), 0x808080u) << p.x() << "," << p.y();
    EXPECT_EQ(At(shot, 1, 1), 0x323232u);
    EXPECT_EQ(At(shot, 2, h / 2), 0x323232u);

    const QRect sep = Separator();
    EXPECT_EQ(sep.height(), SKIN_MENU_SEPARATOR_HEIGHT);
    const int mid = sep.top() + sep.height() / 2;
    // The line runs from left + 1 to right - 1 at the separator's middle row. The end columns and
    // two rows above it keep the background.
    EXPECT_EQ(At(shot, sep.left() + 1, mid), 0x808080u) << "a grey line across";
    EXPECT_EQ(At(shot, sep.right() - 1, mid), 0x808080u);
    EXPECT_EQ(At(shot, sep.left(), mid), 0x323232u) << "one pixel in from each side";
    EXPECT_EQ(At(shot, sep.left() + 5, mid - 2), 0x323232u);

    EXPECT_TRUE(AnyPixel(shot, TextArea(Item(plain)), 0xC0C0C0)) << "normal text";
    EXPECT_TRUE(AnyPixel(shot, TextArea(Item(disabled)), 0x808080)) << "disabled text";
    EXPECT_FALSE(AnyPixel(shot, TextArea(Item(disabled)), 0xC0C0C0));
    EXPECT_TRUE(AnyPixel(shot, TextArea(Item(def)), 0xFFFFFF)) << "the default item";
    // Items are at least the minimum height.
    EXPECT_GE(Item(plain).height(), SKIN_MENU_ITEM_MIN_HEIGHT);
}

TEST_F(SkinPopupMenuTest, HighlightedItemShowsTheSelectionAndItsTextColour)
{
    Show();
    // Highlighting an item changes its paint, so the menu is grabbed again.
    menu.setActiveAction(plain);
    const QImage shot = menu.grab().toImage();
    const QRect r = Item(plain);
    EXPECT_TRUE(AnyPixel(shot, TextArea(r), 0x0000FF)) << "highlighted text";
    EXPECT_FALSE(AnyPixel(shot, TextArea(r), 0xC0C0C0));
    // Near the item's right end the selection fill shows. The item's left column and top row carry
    // the selection outline colour.
    EXPECT_EQ(At(shot, r.right() - 4, r.top() + r.height() / 2), 0x646464u) << "selection fill";
    EXPECT_EQ(At(shot, r.left(), r.top() + r.height() / 2), 0x808080u) << "selection outline";
    EXPECT_EQ(At(shot, r.left() + 5, r.top()), 0x808080u);
}

TEST_F(SkinPopupMenuTest, ACheckedItemWithASubmenuShowsATickAndAnArrow)
{
    const QImage shot = Show();
    const QRect r = Item(checkedSub);
    const int cy = r.top() + r.height() / 2;
    // The tick lies within the 8 x 7 box from left + 4. The first four columns hold no text
    // colour.
    EXPECT_TRUE(AnyPixel(shot, QRect(r.left() + 4, cy - 3, 8, 7), 0xC0C0C0)) << "a tick near the left";
    EXPECT_FALSE(AnyPixel(shot, QRect(r.left(), r.top(), 4, r.height()), 0xC0C0C0));
    // The arrow: 10 from the right edge, 3 wide, 6 high, centred, pointing right.
    const int x = r.right() + 1 - 10;
    EXPECT_EQ(At(shot, x, cy), 0xC0C0C0u);
    EXPECT_EQ(At(shot, x, cy - 2), 0xC0C0C0u);
    EXPECT_EQ(At(shot, x, cy + 2), 0xC0C0C0u);
    EXPECT_EQ(At(shot, x + 2, cy), 0xC0C0C0u) << "its tip";
    EXPECT_EQ(At(shot, x + 2, cy - 2), 0x323232u) << "a triangle, not a bar";
    EXPECT_EQ(At(shot, x - 1, cy), 0x323232u);
    EXPECT_EQ(At(shot, x + 5, cy), 0x323232u);
    // The plain item has neither.
    const QRect p = Item(plain);
    const int py = p.top() + p.height() / 2;
    // The same spots on the plain item keep the background and hold no text colour.
    EXPECT_EQ(At(shot, p.right() + 1 - 10, py), 0x323232u);
    EXPECT_FALSE(AnyPixel(shot, QRect(p.left() + 4, py - 3, 8, 7), 0xC0C0C0));
}

TEST_F(SkinPopupMenuTest, ACheckPictureReplacesTheTick)
{
    SkinFolder folder;
    auto check = Solid(16, 16, QelRgb(10, 200, 30));
    // Two pixels in the bottom row are set to the key colour, (1,2,3).
    check->SetPixel(0, 15, QelRgb(1, 2, 3)); // the transparent colour
    check->SetPixel(5, 15, QelRgb(1, 2, 3));
    folder.Bmp(QStringLiteral("check.bmp"), *check);
    SkinPopupMenuSettings s = MainWindowSettings();
    s.checkImageFile = folder.Path(QStringLiteral("check.bmp"));
    // Setting up again with the picture changes how the already built menu draws its check.
    ASSERT_TRUE(SkinPopupMenuSetup(s));
    const QImage shot = Show();
    const QRect r = Item(checkedSub);
    // The 16-pixel picture is centred on the item's middle row, drawn from left + 2. Its centre
    // (8,8) is green, its keyed (5,15) shows the background, and left + 1 is outside it.
    const int top = r.top() + r.height() / 2 - 8;
    EXPECT_EQ(At(shot, r.left() + 2 + 8, top + 8), QelRgb(10, 200, 30));
    EXPECT_EQ(At(shot, r.left() + 2 + 5, top + 15), 0x323232u) << "transparent where the picture has its key colour";
    EXPECT_EQ(At(shot, r.left() + 1, top + 8), 0x323232u);
}

TEST_F(SkinPopupMenuTest, AWidthGivenForTheNextMenuHoldsForThatPopupOnly)
{
    Show();
    const int natural = menu.width();
    menu.hide();
    // The width given, natural + 99, yields a menu of natural + 100. Each item spans that width
    // less one frame width on either side.
    SkinPopupMenuSetWidth(natural + 99);
    Show();
    EXPECT_EQ(menu.width(), natural + 100) << "the element's width - 1 was passed";
    EXPECT_EQ(Item(plain).width(), natural + 100 - 2 * SKIN_MENU_FRAME_WIDTH);
    sub->popup(QPoint(200, 30));
    QApplication::processEvents();
    EXPECT_LT(sub->width(), natural) << "submenus keep their own width";
    sub->hide();
    menu.hide();
    Show();
    // Once that popup is over, the next one is back to its natural width.
    EXPECT_EQ(menu.width(), natural);
}

TEST_F(SkinPopupMenuTest, OpaqueMenusNeverReadTheScreenTranslucentOnesBlendItBlurred)
{
    int grabs = 0;
    QRect grabbed;
    // Stands in for reading the screen: it counts calls, records the area asked for, and returns
    // white of that size.
    SkinPopupMenuSetScreenGrabber([&](const QRect& area) {
        ++grabs;
        grabbed = area;
        QImage white(area.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    });
    Show();
    EXPECT_EQ(grabs, 0) << "at 100 percent";
    menu.hide();

    SkinPopupMenuSettings s = MainWindowSettings();
    // With the opacity below 100, showing the menu reads the screen once, for the menu's own
    // geometry.
    s.menuOpacity = 80;
    ASSERT_TRUE(SkinPopupMenuSetup(s));
    const QImage shot = Show(QPoint(50, 60));
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(grabbed, menu.geometry()) << "where the menu appears";
    // 80 percent is 204/256 of the background over 52/256 of the white desktop.
    const int v = (204 * 0x32 + 52 * 0xFF) >> 8;
    EXPECT_EQ(At(shot, 2, 2), QelRgb(v, v, v));
    EXPECT_EQ(At(shot, 0, 0), 0x808080u) << "the frame line stays";
    const QRect sep = Separator();
    // Inside the separator the pixel is blended the same way, so items are drawn over the blended
    // background.
    EXPECT_EQ(At(shot, sep.left() + 4, sep.top() + 1), QelRgb(v, v, v)) << "items are drawn over the same background";
}

TEST_F(SkinPopupMenuTest, TheMainWindowHearsWhenATopLevelMenuOpensAndCloses)
{
    std::vector<bool> notices;
    SkinPopupMenuSetNotify([&](bool open) { notices.push_back(open); });
    Show();
    EXPECT_EQ(notices, std::vector<bool>{true});
    // Only the top-level menu sends notices: true on showing and false on hiding, with nothing
    // from its submenu.
    sub->popup(QPoint(200, 30)); // a submenu opening tells nothing
    QApplication::processEvents();
    sub->hide();
    EXPECT_EQ(notices, std::vector<bool>{true});
    menu.hide();
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
}

TEST_F(SkinPopupMenuTest, MenusWithAStyleOfTheirOwnKeepItAndTearingDownRestoresTheRest)
{
    QProxyStyle own;
    QMenu styled;
    // A menu given its own style before popping up keeps that style while skinning is active.
    styled.setStyle(&own);
    styled.addAction(QStringLiteral("x"));
    styled.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(styled.style(), &own);
    styled.hide();

    Show();
    menu.hide();
    ASSERT_NE(SkinMenuStyle::Of(&menu), nullptr);
    // Tearing down turns skinning off, removes the skin style from the menu and gives it the
    // application style again.
    SkinPopupMenuTearDown();
    EXPECT_FALSE(SkinPopupMenuIsActive());
    EXPECT_EQ(SkinMenuStyle::Of(&menu), nullptr);
    EXPECT_EQ(menu.style(), QApplication::style());
    // Resetting the style drops the menu's reference to the local proxy style before the test
    // returns.
    styled.setStyle(nullptr);
}

} // namespace

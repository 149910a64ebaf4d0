/*
 * Tests PopupAtElement through the fixture's TestServices, whose ExecPopup records the menu and
 * screen point instead of blocking. The point is the element's rectangle in image coordinates,
 * either below it at (left + 1, bottom) or beside it at (left + width + 1, top). That point is
 * shifted by the image position and the window origin, and an element linked to another takes the
 * linked one's rectangle. whileOpen runs during the recorded popup, which lets tests trigger items
 * and observe the open flag, item sizes, the reset skin mouse and the before-popup hook. A chosen
 * leaf item passes its data tag to one callback shared by every menu.
 */
#include "services_fixture.h"

#include "app/services/menu_item_style.h"

#include <gtest/gtest.h>

using svcfix::SkinWindow;
using svcfix::WINDOW_ORIGIN;

namespace {

class PopupAtElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Wide" is 200 pixels wide, "Cap" is linked to "Area".
        ASSERT_TRUE(win.Open(320, 160, {QStringLiteral("Btn,20,30,60,25"), QStringLiteral("Wide,10,70,200,20"),
                                        QStringLiteral("Cap,240,10,40,20"), QStringLiteral("Area,250,100,50,30")},
                             QPoint(7, 9)));
        win.skin->LinkButtons(QStringLiteral("Cap"), QStringLiteral("Area"), true, false, false);
        // The data values 11 and 42 are the tags the callbacks receive.
        menu.addAction(QStringLiteral("x"))->setData(11);
        menu.addSeparator();
        // A submenu, so "deep" shows that leaf items nested below the top level are connected too.
        QMenu* sub = menu.addMenu(QStringLiteral("more"));
        sub->addAction(QStringLiteral("deep"))->setData(42);
    }

    // findChildren searches recursively, so items of the submenu are found as well; returns
    // nullptr when no item has that text.
    QAction* Item(const QString& text) const
    {
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    SkinWindow win;
    QMenu menu;
};

// One expected popup position: the element, whether the menu opens beside it, and the point in
// image coordinates.
struct PointCase {
    const char* element;
    bool beside;
    QPoint imagePoint; // expected, in skin image coordinates
};

} // namespace

TEST_F(PopupAtElementTest, OpensBelowOrBesideTheElementInScreenCoordinates)
{
    // Btn (20, 30, 60 x 25) gives 21 = 20 + 1, 55 = 30 + 25 and 81 = 20 + 60 + 1. Cap uses Area
    // (250, 100, 50 x 30), giving 251, 130 and 301.
    const PointCase cases[] = {
        {"Btn", false, {21, 55}},   // (left + 1, bottom)
        {"Btn", true, {81, 30}},    // (right + 1, top)
        {"Cap", false, {251, 130}}, // a linked element drops from the linked area
        {"Cap", true, {301, 100}},
    };
    // The image sits at (7, 9) in a window at WINDOW_ORIGIN.
    const QPoint imageOrigin = WINDOW_ORIGIN + QPoint(7, 9);
    for (const PointCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.beside ? " beside" : " below"));
        // Cleared per case so each check sees only this call's popup.
        win.services->shown.clear();
        win.services->PopupAtElement(&menu, win.skin.get(), QString::fromUtf8(c.element), nullptr, c.beside);
        ASSERT_EQ(win.services->shown.size(), 1u);
        EXPECT_EQ(win.services->shown[0].menu, &menu);
        // For Btn below: (300, 200) + (7, 9) + (21, 55) = (328, 264), assuming WINDOW_ORIGIN is
        // (300, 200).
        EXPECT_EQ(win.services->shown[0].point, imageOrigin + c.imagePoint);
    }
}

TEST_F(PopupAtElementTest, NothingHappensWithoutMenuSkinOrElement)
{
    int calls = 0;
    auto callback = [&](QAction*, int) { ++calls; };
    win.services->PopupAtElement(nullptr, win.skin.get(), QStringLiteral("Btn"), callback, false);
    win.services->PopupAtElement(&menu, nullptr, QStringLiteral("Btn"), callback, false);
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("NoSuchElement"), callback, false);
    EXPECT_TRUE(win.services->shown.empty());
    // Nor did a failed call take over the program's callback or the items.
    Item(QStringLiteral("x"))->trigger();
    EXPECT_EQ(calls, 0);
}

TEST_F(PopupAtElementTest, ChosenLeafItemsReachTheCurrentCallbackWithTheirTag)
{
    std::vector<std::pair<QAction*, int>> chosen;
    // Runs inside the recorded popup, as a user's choice would.
    win.services->whileOpen = [&](QMenu*) { Item(QStringLiteral("deep"))->trigger(); };
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"),
                                 [&](QAction* a, int tag) { chosen.emplace_back(a, tag); }, false);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, Item(QStringLiteral("deep")));
    EXPECT_EQ(chosen[0].second, 42);

    // Popping the same menu up again must not connect its items twice.
    chosen.clear();
    // The second popup's choice must reach the callback exactly once; a duplicate connection would
    // record 11 twice.
    win.services->whileOpen = [&](QMenu*) { Item(QStringLiteral("x"))->trigger(); };
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"),
                                 [&](QAction* a, int tag) { chosen.emplace_back(a, tag); }, false);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].second, 11);
}

TEST_F(PopupAtElementTest, ALaterPopupReplacesTheCallbackForEveryMenu)
{
    QMenu other;
    other.addAction(QStringLiteral("o"))->setData(7);
    std::vector<int> first, second;
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"),
                                 [&](QAction*, int tag) { first.push_back(tag); }, false);
    win.services->PopupAtElement(&other, win.skin.get(), QStringLiteral("Wide"),
                                 [&](QAction*, int tag) { second.push_back(tag); }, true);
    // An item of the first menu now runs the second callback: there is one
    // callback for the whole program.
    Item(QStringLiteral("x"))->trigger();
    other.actions().first()->trigger();
    EXPECT_TRUE(first.empty());
    // 11 comes from the first menu's x and 7 from the other menu's item, both through the newest
    // callback.
    EXPECT_EQ(second, (std::vector<int>{11, 7}));
}

TEST_F(PopupAtElementTest, OpenFlagHoldsWhileTheMenuIsShownAndNestsWithAnOuterMenu)
{
    EXPECT_FALSE(IsPopupMenuOpen());
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"), nullptr, false);
    ASSERT_EQ(win.services->shown.size(), 1u);
    // Recorded inside ExecPopup, so the flag is set while the menu is shown and cleared again
    // after it returns.
    EXPECT_TRUE(win.services->shown[0].flagWhileOpen);
    EXPECT_FALSE(IsPopupMenuOpen());

    // A menu popped from a chosen item leaves the outer one marked open.
    bool outerStillOpen = false;
    QMenu inner;
    // whileOpen runs for the inner menu too; the guard keeps the inner popup from opening again
    // and recursing.
    win.services->whileOpen = [&](QMenu* m) {
        if (m != &menu)
            return;
        win.services->PopupAtElement(&inner, win.skin.get(), QStringLiteral("Wide"), nullptr, false);
        outerStillOpen = IsPopupMenuOpen();
    };
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"), nullptr, false);
    EXPECT_TRUE(outerStillOpen);
    // Once both popups have returned, nothing is marked open.
    EXPECT_FALSE(IsPopupMenuOpen());
}

TEST_F(PopupAtElementTest, ItemsAreAtLeastTheElementWidthAndNineteenHigh)
{
    QRect itemRect, separatorRect;
    win.services->whileOpen = [&](QMenu* m) {
        // Item geometry is read while the menu is open, when its layout and style apply.
        itemRect = m->actionGeometry(m->actions().at(0));
        separatorRect = m->actionGeometry(m->actions().at(1));
    };
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Wide"), nullptr, false);
    EXPECT_GE(itemRect.width(), 199);
    EXPECT_GE(itemRect.height(), POPUP_ITEM_HEIGHT);
    EXPECT_LT(separatorRect.height(), POPUP_ITEM_HEIGHT); // separators keep their own height
}

TEST_F(PopupAtElementTest, ResetsTheSkinMouseAndRunsTheBeforePopupHook)
{
    TSkinButton* b = win.skin->FindButton(QStringLiteral("Btn"));
    // (30, 40) lies inside Btn's rectangle (20..80, 30..55), so the button becomes hovered.
    win.skin->HandleMouse(30, 40, false, true);
    ASSERT_TRUE(b->MainPart.hovered);

    bool hiddenWhileOpen = false;
    // The hook runs before the menu shows, so whileOpen already sees the first item hidden.
    win.services->SetBeforePopup([&](QMenu* m) { m->actions().at(0)->setVisible(false); });
    win.services->whileOpen = [&](QMenu* m) {
        hiddenWhileOpen = !m->actions().at(0)->isVisible();
        EXPECT_FALSE(b->MainPart.hovered); // reset before the menu shows
    };
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Btn"), nullptr, false);
    EXPECT_TRUE(hiddenWhileOpen);
}

TEST_F(PopupAtElementTest, AMenuWithAStyleOfItsOwnKeepsIt)
{
    QProxyStyle own;
    menu.setStyle(&own);
    win.services->PopupAtElement(&menu, win.skin.get(), QStringLiteral("Wide"), nullptr, false);
    EXPECT_EQ(menu.style(), &own);
    ASSERT_EQ(win.services->shown.size(), 1u); // and still pops up
    // The style is cleared before `own` is destroyed, so the fixture's menu holds no pointer to a
    // destroyed style.
    menu.setStyle(nullptr);
}

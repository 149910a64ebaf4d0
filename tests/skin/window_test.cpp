// The skin on its window: placement, window shape, stacking, and the
// centred edit boxes placed over skins.
#include "skin/center_edit.h"
#include "skin_fixture.h"
#include "skin/skin_window_shape.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace skinfix;

namespace {

TEST(SkinWindow, PlaceWindowCentresAndKeepsTheWindowOnTheScreen)
{
    SkinFolder f;
    f.StateSkin(120, 60, {});
    Harness h;
    ASSERT_TRUE(h.Open(f));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QWidget* window = h.owner.get();

    // The 120 x 60 skin is centred in 100..400 by 50..250: x = 100 + (300 - 120) / 2 = 190 and y =
    // 50 + (200 - 60) / 2 = 120.
    EXPECT_TRUE(h.skin->PlaceWindow(100, 50, 400, 250, true, 0));
    EXPECT_EQ(window->geometry(), QRect(190, 120, 120, 60));
    h.skin->PlaceWindow(30, 40, 30, 40, false, 0);
    EXPECT_EQ(window->geometry(), QRect(190, 120, 120, 60)) << "an empty rectangle moves nothing";
    // A rectangle running past the bottom-right of the screen is pulled back until the window's
    // right and bottom edges meet the screen's.
    h.skin->PlaceWindow(screen.width() - 10, screen.height() - 5, screen.width() + 500, screen.height() + 500, false,
                        0);
    EXPECT_EQ(window->geometry(), QRect(screen.width() - 120, screen.height() - 60, 120, 60));
    // Centring in -50..10 would put x at -50 + (60 - 120) / 2 = -80; the window is held at the
    // screen's top-left instead.
    h.skin->PlaceWindow(-50, -70, 10, 10, false, 0);
    EXPECT_EQ(window->pos(), QPoint(0, 0));
}

TEST(SkinWindow, ShapeComesFromTheMaskOrTheTransparentColour)
{
    const QelColor key = QelRgb(255, 0, 255);
    // A 20 x 10 picture whose left 5 columns are key-coloured.
    auto picture = Solid(20, 10, NORMAL);
    picture->FillRect(QRect(0, 0, 5, 10), key);
    // The region keeps every pixel not of the key colour, so the left 5 columns drop out.
    const QRegion keyed = SkinColorKeyRegion(*picture, key);
    EXPECT_EQ(keyed.boundingRect(), QRect(5, 0, 15, 10));
    EXPECT_FALSE(keyed.contains(QPoint(4, 9)));
    EXPECT_TRUE(keyed.contains(QPoint(5, 9)));

    SkinFolder f;
    f.Bmp(QStringLiteral("mask.bmp"), *picture);
    QWidget window;
    window.resize(20, 10);
    // The mask file here is the same picture, cut by the key colour given as the third argument,
    // with no transparent colour and no picture passed.
    EXPECT_TRUE(ApplySkinWindowShape(&window, f.Path(QStringLiteral("mask.bmp")), key, std::nullopt, nullptr));
    EXPECT_EQ(window.mask().boundingRect(), QRect(5, 0, 15, 10));
    // A named mask that is not there means no shape.
    EXPECT_TRUE(ApplySkinWindowShape(&window, f.Path(QStringLiteral("none.bmp")), key, std::nullopt, nullptr));
    EXPECT_TRUE(window.mask().isEmpty());
    // Without a mask the transparent colour cuts the picture.
    EXPECT_TRUE(ApplySkinWindowShape(&window, QString(), 0, key, picture.get()));
    EXPECT_EQ(window.mask().boundingRect(), QRect(5, 0, 15, 10));
    // The last argument moves the region by (3, 4) to where the picture lies in the window.
    EXPECT_TRUE(ApplySkinWindowShape(&window, QString(), 0, key, picture.get(), QPoint(3, 4)));
    EXPECT_EQ(window.mask().boundingRect(), QRect(8, 4, 15, 10)) << "where the picture lies in the window";
    // A mask file that yields no shape is reported and leaves the window whole.
    f.WriteBytes(QStringLiteral("bad.bmp"), QByteArray("BMnot a bitmap"));
    // A transparent colour and a picture are passed too, yet a mask file that fails to load does
    // not fall back on them.
    EXPECT_FALSE(ApplySkinWindowShape(&window, f.Path(QStringLiteral("bad.bmp")), key, key, picture.get()));
    EXPECT_TRUE(window.mask().isEmpty());
}

TEST(SkinWindow, PlacedSkinIsCutAlongItsTransparentColour)
{
    SkinFolder f;
    // The extra [SCREEN] line makes magenta the transparent colour; n.bmp is then rewritten with a
    // magenta band 6 rows high.
    f.StateSkin(40, 30, {}, QStringLiteral("TransparentColor=255,0,255\n"));
    auto normal = Solid(40, 30, NORMAL);
    normal->FillRect(QRect(0, 0, 40, 6), QelRgb(255, 0, 255)); // see-through band on top
    f.Bmp(QStringLiteral("n.bmp"), *normal);
    Harness h;
    ASSERT_TRUE(h.Open(f));
    EXPECT_TRUE(h.skin->PlaceWindow(0, 0, 200, 200, true, 0));
    // Placing the skin cuts the window to rows 6..29 and sets its background to the transparent
    // colour.
    EXPECT_EQ(h.owner->mask().boundingRect(), QRect(0, 6, 40, 24));
    EXPECT_EQ(h.owner->palette().color(QPalette::Window), QColor(255, 0, 255));
}

TEST(SkinWindow, SkinsOnOneOwnerStackAndFreeTheirOwnViewsOnly)
{
    SkinFolder f;
    f.StateSkin(50, 40, {QStringLiteral("Btn,5,5,10,10")});
    QWidget owner;
    std::unique_ptr<TSkin> a(TSkin::CreateOnForm(f.Root(), QStringLiteral("skin.ini"), &owner, nullptr));
    auto* given = new SkinView(&owner);
    // b is given a view to use, placed at (7, 8), while a makes its own view on the owner.
    std::unique_ptr<TSkin> b(TSkin::Create(f.Root(), QStringLiteral("skin.ini"), &owner, given, nullptr, QPoint(7, 8)));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->Image(), given);
    EXPECT_EQ(given->pos(), QPoint(7, 8));
    // The owner's last child is the one on top, so BringToFront moves a skin's view to the end of
    // the list.
    EXPECT_EQ(owner.children().last(), given);
    a->BringToFront();
    EXPECT_EQ(owner.children().last(), a->Image());
    b->BringToFront();
    EXPECT_EQ(owner.children().last(), given);

    // A QPointer goes null when its widget is deleted, which shows whether the view went with its
    // skin.
    QPointer<SkinView> own = a->Image();
    a.reset();
    EXPECT_TRUE(own.isNull()) << "its own view goes with the skin";
    b.reset();
    ASSERT_FALSE(QPointer<SkinView>(given).isNull()) << "a given view stays";
    // The given view survives but no longer points at the skin or its bitmap.
    EXPECT_EQ(given->Skin(), nullptr);
    EXPECT_EQ(given->Bitmap(), nullptr);
}

TEST(SkinWindow, ReleasedOwnerLeavesASkinThatStillWorks)
{
    SkinFolder f;
    f.StateSkin(50, 40, {QStringLiteral("Btn,5,5,10,10")});
    auto owner = std::make_unique<QWidget>();
    std::unique_ptr<TSkin> skin(TSkin::CreateOnForm(f.Root(), QStringLiteral("skin.ini"), owner.get(), nullptr));
    ASSERT_TRUE(skin);
    // Deleting the owner deletes the view it holds, so the skin is left without an image.
    owner.reset(); // takes the view with it
    EXPECT_EQ(skin->Image(), nullptr);
    // The calls still run without a window: the pressed button is drawn into the work bitmap,
    // where (8, 8) lies inside its 5..15 box, though the window can no longer be placed.
    skin->SetButtonDown(QStringLiteral("Btn"), true);
    skin->ResetMouse();
    skin->HoverTimerTick();
    EXPECT_FALSE(skin->HoverTimerRunning());
    EXPECT_FALSE(skin->PlaceWindow(0, 0, 10, 10, true, 0));
    EXPECT_EQ(skin->WorkBitmap()->Pixel(8, 8), DOWN);
}

TEST(CenterEdit, BorderlessCentredAndOptionallyDigitsOnly)
{
    TCenterEdit edit;
    EXPECT_FALSE(edit.hasFrame());
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    edit.SetDigitsOnly(true);
    edit.setMaxLength(3);
    // Letters are dropped, and the digits 1, 2, 3, 4 are cut to the 3 the maximum length allows.
    QTest::keyClicks(&edit, QStringLiteral("1a2b34"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    edit.SetDigitsOnly(false);
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("x9"));
    EXPECT_EQ(edit.text(), QStringLiteral("x9"));

    // The second edit type keeps non-Latin text and has no frame either.
    TTntCenterEdit unicode;
    unicode.setText(QStringLiteral("按键"));
    EXPECT_EQ(unicode.text(), QStringLiteral("按键"));
    EXPECT_FALSE(unicode.hasFrame());
}

TEST(CenterEdit, TooLongTextShowsItsMiddleCutOnBothSides)
{
    // Dots with a block of W in the middle: only a centred view shows the Ws.
    TCenterEdit edit;
    edit.resize(40, 20);
    // 64 characters in a 40-pixel box with the cursor at the end: a view scrolled to the end would
    // show only dots.
    edit.setText(QStringLiteral(".").repeated(30) + QStringLiteral("WWWW") + QStringLiteral(".").repeated(30));
    edit.setCursorPosition(edit.text().size());
    const QImage shot = edit.grab().toImage();
    const QColor base = edit.palette().color(QPalette::Base);
    // Columns 14..25 are the middle 12 of 40; counting pixels that differ from the base colour
    // tells whether the block of Ws is drawn there.
    int inkMiddle = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 14; x < 26; ++x)
            inkMiddle += shot.pixelColor(x, y) != base;
    EXPECT_GT(inkMiddle, 40) << "dots alone would leave the middle nearly empty";
}

} // namespace

/*
 * Tests placing Qt controls over skin elements through the services object. PlaceControlOnElement
 * puts a control on an element's caption rectangle, shifted by where the skin image sits in the
 * window. PlaceControlOnElementBackground takes the back colour from the skin picture at an offset
 * inside the element, and PlaceControl works on a plain rectangle. A missing skin or element makes
 * the call return false and hide the control. SetUp builds a 300 x 200 picture at (10, 20) with
 * two elements and gives "Name" a caption font and back colour, which the edit test expects to see
 * copied.
 */
#include "services_fixture.h"

#include "skin/center_edit.h"
#include "skin/color_track_bar.h"
#include "skin/skin_font.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>

using svcfix::SkinWindow;

namespace {

// Reads the palette's Text role and repacks it as a QelColor, so it compares directly with the
// colours passed to the services; alpha is dropped.
QelColor TextColorOf(const QWidget& w)
{
    const QColor c = w.palette().color(QPalette::Text);
    return QelRgb(c.red(), c.green(), c.blue());
}

// Same as TextColorOf but for the Base role, the background that edits and lists fill with.
QelColor BaseColorOf(const QWidget& w)
{
    const QColor c = w.palette().color(QPalette::Base);
    return QelRgb(c.red(), c.green(), c.blue());
}

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The image sits at (10, 20) in the window.
        ASSERT_TRUE(win.Open(300, 200, {QStringLiteral("Name,20,30,120,40"), QStringLiteral("List,150,10,100,80")},
                             QPoint(10, 20)));
        // Size 12 points, colour (1, 2, 3) and bold are what the edit test later finds in the
        // edit's font and text colour.
        win.skin->SetCaption(QStringLiteral("Name"), QString(), -1, 12, QelRgb(1, 2, 3), SKIN_STYLE_BOLD, false,
                             false, false);
        // This back colour serves as the edit's base only because that test passes QEL_NO_COLOR
        // for the back colour.
        win.skin->SetButtonBackColor(QStringLiteral("Name"), QelRgb(9, 8, 7), false);
        // The provider's family wins over the skin font; WithoutAFontProviderTheSkinFontServes
        // clears it to reach the skin font.
        win.services->SetFontNameProvider([] { return QStringLiteral("DejaVu Sans"); });
    }

    SkinWindow win;
};

} // namespace

TEST_F(PlacementTest, AMissingSkinOrElementHidesTheControl)
{
    QLineEdit edit(win.window.get());
    edit.show();
    // "Nope" is no element of the skin, so the call fails even though the skin exists.
    EXPECT_FALSE(win.services->PlaceControlOnElement(win.skin.get(), QStringLiteral("Nope"), &edit, false,
                                                     QEL_NO_COLOR, QEL_NO_COLOR));
    EXPECT_TRUE(edit.isHidden());
    // Shown again before each call so that every hide is caused by that call alone.
    edit.show();
    EXPECT_FALSE(win.services->PlaceControlOnElement(nullptr, QStringLiteral("Name"), &edit, false, QEL_NO_COLOR,
                                                     QEL_NO_COLOR));
    EXPECT_TRUE(edit.isHidden());
    edit.show();
    EXPECT_FALSE(win.services->PlaceControlOnElementBackground(win.skin.get(), QStringLiteral("Nope"), &edit, 0, 0,
                                                               false));
    EXPECT_TRUE(edit.isHidden());
}

TEST_F(PlacementTest, AnEditIsOneTextLineCentredOnTheElementInItsCaptionFont)
{
    QLineEdit edit(win.window.get());
    // Hidden first, so the next check proves the placement itself shows the control.
    edit.hide();
    ASSERT_TRUE(win.services->PlaceControlOnElement(win.skin.get(), QStringLiteral("Name"), &edit, false,
                                                    QelRgb(200, 0, 0), QEL_NO_COLOR));
    EXPECT_FALSE(edit.isHidden());
    EXPECT_EQ(edit.font().family(), QStringLiteral("DejaVu Sans"));
    // The caption's 12 points are turned into pixels, so the font matches the caption drawing at
    // any screen density.
    EXPECT_EQ(edit.font().pixelSize(), SkinPointsToPixels(12));
    EXPECT_TRUE(edit.font().bold());
    // The height comes from the font the call just set. With a text height of 17, y = 50 + (40 -
    // 17) / 2 = 61 in integer division.
    const int textHeight = QFontMetrics(edit.font()).height();
    // Caption rectangle (20, 30, 120 x 40) plus the image position (10, 20).
    EXPECT_EQ(edit.geometry(), QRect(30, 50 + (40 - textHeight) / 2, 120, textHeight));
    // Edits always write in the caption colour; the back colour defaults to the element's.
    EXPECT_EQ(TextColorOf(edit), QelRgb(1, 2, 3));
    // The back colour was QEL_NO_COLOR, so the base falls back to the element's (9, 8, 7).
    EXPECT_EQ(BaseColorOf(edit), QelRgb(9, 8, 7));
    // Clicks there go to the edit alone.
    EXPECT_FALSE(win.skin->FindButton(QStringLiteral("Name"))->Enabled);
}

TEST_F(PlacementTest, OtherControlsFillTheCaptionRectangleInTheGivenColours)
{
    QListWidget list(win.window.get());
    ASSERT_TRUE(win.services->PlaceControlOnElement(win.skin.get(), QStringLiteral("List"), &list, false,
                                                    QelRgb(0, 200, 0), QelRgb(0, 0, 200)));
    // "List" at (150, 10) plus the image at (10, 20) gives (160, 30). Non-edit controls keep the
    // full 100 x 80 with no vertical centring.
    EXPECT_EQ(list.geometry(), QRect(160, 30, 100, 80));
    EXPECT_EQ(TextColorOf(list), QelRgb(0, 200, 0));
    EXPECT_EQ(BaseColorOf(list), QelRgb(0, 0, 200));
}

TEST_F(PlacementTest, WithoutAFontProviderTheSkinFontServes)
{
    win.services->SetFontNameProvider(nullptr);
    // With no provider, this skin font family is the one the placed control must get.
    win.skin->SetFont(QStringLiteral("DejaVu Serif"), 1, false);
    QListWidget list(win.window.get());
    ASSERT_TRUE(win.services->PlaceControlOnElement(win.skin.get(), QStringLiteral("List"), &list, false,
                                                    QEL_NO_COLOR, QEL_NO_COLOR));
    EXPECT_EQ(list.font().family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(PlacementTest, BackgroundColourComesFromTheNormalImageAtTheOffset)
{
    // A picture whose one pixel at element (20, 30) + (5, 6) stands out.
    auto normal = skinfix::Solid(300, 200, skinfix::NORMAL);
    // (25, 36) is the element's corner (20, 30) plus the offset (5, 6) passed below.
    normal->SetPixel(25, 36, QelRgb(0x12, 0x34, 0x56));
    win.folder.Bmp(QStringLiteral("n.bmp"), *normal);
    // OpenFolder replaces the window, skin and services with the image at (0, 0). The caption,
    // back colour and provider from SetUp no longer apply, and only the new picture matters.
    ASSERT_TRUE(win.OpenFolder());
    QListWidget list(win.window.get());
    ASSERT_TRUE(win.services->PlaceControlOnElementBackground(win.skin.get(), QStringLiteral("Name"), &list, 5, 6,
                                                              false));
    EXPECT_EQ(BaseColorOf(list), QelRgb(0x12, 0x34, 0x56));
}

TEST_F(PlacementTest, PlaceControlTurnsATrackBarAlongTheLongerSideAndKeepsUnsetColours)
{
    ColorTrackBar bar(win.window.get());
    // Taken before placing, so the check after it proves a QEL_NO_COLOR back colour leaves the
    // palette alone.
    const QelColor before = BaseColorOf(bar);
    win.services->PlaceControl(QRect(0, 0, 100, 10), &bar, false, QEL_NO_COLOR, QEL_NO_COLOR);
    EXPECT_EQ(bar.Orientation(), Qt::Horizontal);
    EXPECT_EQ(BaseColorOf(bar), before);
    EXPECT_FALSE(bar.isHidden());
    // 10 wide by 100 high is taller than wide, so the bar turns vertical; the back colour given
    // this time is applied.
    win.services->PlaceControl(QRect(0, 0, 10, 100), &bar, false, QEL_NO_COLOR, QelRgb(1, 1, 1));
    EXPECT_EQ(bar.Orientation(), Qt::Vertical);
    EXPECT_EQ(BaseColorOf(bar), QelRgb(1, 1, 1));
    // Width equal to height takes the vertical branch.
    win.services->PlaceControl(QRect(0, 0, 10, 10), &bar, false, QEL_NO_COLOR, QEL_NO_COLOR);
    EXPECT_EQ(bar.Orientation(), Qt::Vertical); // a square is not wider than high
}

// Painting: which state image each area of the work bitmap shows after
// state changes, slanted rows, partner areas, colour boxes and overlays.
#include "skin_fixture.h"

#include <gtest/gtest.h>

using namespace skinfix;

namespace {

// Btn covers (10,10)-(40,30); the rest of the 120 x 60 picture is background.
class SkinPaint : public testing::Test {
protected:
    // Builds the 120 x 60 skin, by default with the one element Btn. When states is false, only
    // the normal image is written, which is what the fallback test relies on. extra is passed on
    // with the skin description, for example a ColorMask line.
    void Open(const QStringList& buttons = {QStringLiteral("Btn,10,10,30,20")}, bool states = true,
              const QString& extra = QString())
    {
        folder.StateSkin(120, 60, buttons, extra, states);
        ASSERT_TRUE(h.Open(folder));
    }
    SkinFolder folder;
    Harness h;
};

TEST_F(SkinPaint, ElementShowsTheImageOfItsState)
{
    Open();
    const QString btn = QStringLiteral("Btn");
    // Reads the pixel again on every call, so each check sees the state after the step before it.
    const auto at = [&] { return h.Pixel(20, 20); };
    EXPECT_EQ(at(), NORMAL);
    h.Move(20, 20);
    EXPECT_EQ(at(), OVER);
    h.Press(20, 20);
    EXPECT_EQ(at(), DOWN);
    // While the element is captured, moving off it with the button held shows its normal look.
    h.Move(60, 40); // off it with the button held
    EXPECT_EQ(at(), NORMAL);
    h.Release(60, 40);
    // After the release, checking the element in code shows it down.
    h.skin->SetButtonDown(btn, true);
    EXPECT_EQ(at(), DOWN);
    h.skin->SetButtonEnabled(btn, false);
    EXPECT_EQ(at(), DOWN) << "the check state wins over disabled";
    h.skin->SetButtonDown(btn, false);
    // Unchecked and disabled shows the disabled image.
    EXPECT_EQ(at(), DISABLE);
    h.Move(20, 20);
    EXPECT_EQ(at(), DISABLE) << "disabled elements take no hover";
    h.skin->SetButtonEnabled(btn, true);
    // Moving to (21,20), a new point, makes the harness send a move. The element is enabled again,
    // so it shows hover.
    h.Move(21, 20);
    EXPECT_EQ(at(), OVER);
    h.skin->SetButtonVisible(btn, false);
    EXPECT_EQ(at(), HIDE);
    // Moves off and back on do not change the look of a hidden element.
    h.Move(60, 40);
    h.Move(20, 20);
    EXPECT_EQ(at(), HIDE);
    h.skin->SetButtonVisible(btn, true);
    EXPECT_EQ(at(), NORMAL) << "shown again with its own look (the mouse is not over it yet)";
    // Only the element's own area ever changes.
    EXPECT_EQ(h.Pixel(9, 20), NORMAL);
    EXPECT_EQ(h.Pixel(40, 20), NORMAL);
    EXPECT_EQ(h.Pixel(20, 30), NORMAL);
    EXPECT_EQ(h.Pixel(39, 29), NORMAL);
}

TEST_F(SkinPaint, MissingStateImagesFallBackToNormal)
{
    // With only the normal image written, hover, press, disabled and hidden all draw the normal
    // image.
    Open({QStringLiteral("Btn,10,10,30,20")}, false);
    h.Move(20, 20);
    h.Press(20, 20);
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
    h.skin->SetButtonEnabled(QStringLiteral("Btn"), false);
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
    h.skin->SetButtonVisible(QStringLiteral("Btn"), false);
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
}

TEST_F(SkinPaint, PaintHiddenElementsKeepBeingPainted)
{
    Open({QStringLiteral("Btn,10,10,30,20"), QStringLiteral("Ph,50,10,30,20")});
    // Ph is paint-hidden. Both elements are hidden and then checked, and both still show the
    // hidden image before and after a full Redraw.
    h.skin->SetButtonPaintHidden(QStringLiteral("Ph"), true);
    h.skin->SetButtonVisible(QStringLiteral("Ph"), false);
    h.skin->SetButtonVisible(QStringLiteral("Btn"), false);
    h.skin->SetButtonDown(QStringLiteral("Ph"), true);
    h.skin->SetButtonDown(QStringLiteral("Btn"), true);
    EXPECT_EQ(h.Pixel(60, 20), HIDE);
    EXPECT_EQ(h.Pixel(20, 20), HIDE);
    // The paint-hidden one is repainted (still hidden), the other is not touched.
    h.skin->Redraw();
    EXPECT_EQ(h.Pixel(60, 20), HIDE);
    EXPECT_EQ(h.Pixel(20, 20), HIDE);
}

TEST_F(SkinPaint, SlantedElementsArePaintedRowByRow)
{
    // Top-left and top-right slant 10 over a height of 20: the top row is
    // shifted by the full slant, the bottom row by one twentieth of it.
    Open({QStringLiteral("Tab,10,10,40,20,10")});
    // Hovering the tab paints its area in the hover colour, so its outline stands out against the
    // normal image.
    h.Move(40, 20);
    ASSERT_EQ(h.Pixel(40, 20), OVER);
    const struct {
        int y, firstIn, lastIn;
    } rows[] = {{10, 20, 59}, {19, 16, 55}, {20, 15, 54}, {29, 11, 50}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(h.Pixel(r.firstIn - 1, r.y), NORMAL);
        EXPECT_EQ(h.Pixel(r.firstIn, r.y), OVER);
        EXPECT_EQ(h.Pixel(r.lastIn, r.y), OVER);
        EXPECT_EQ(h.Pixel(r.lastIn + 1, r.y), NORMAL);
    }
}

TEST_F(SkinPaint, PartnerAreaFollowsTheLinkedElement)
{
    Open({QStringLiteral("Btn,10,10,30,20"), QStringLiteral("Icon,60,10,20,20")});
    // Once linked, Icon's area at (70,20) shows Btn's hover, press, normal and checked states in
    // turn.
    h.skin->LinkButtons(QStringLiteral("Btn"), QStringLiteral("Icon"), false, true, false);
    const auto icon = [&] { return h.Pixel(70, 20); };
    h.Move(20, 20);
    EXPECT_EQ(icon(), OVER);
    h.Press(20, 20);
    EXPECT_EQ(icon(), DOWN);
    h.Release(20, 20);
    EXPECT_EQ(h.clicks, 1);
    h.Move(100, 50);
    EXPECT_EQ(icon(), NORMAL);
    h.skin->SetButtonDown(QStringLiteral("Btn"), true);
    EXPECT_EQ(icon(), DOWN);
    // The hidden partner never reacts by itself, but its area clicks the element.
    h.Click(70, 20);
    // A click on Icon's area is reported as a click on Btn.
    EXPECT_EQ(h.clicks, 2);
    EXPECT_EQ(h.clicked.back(), QStringLiteral("Btn"));

    // A partner without down look shows the element's check state as normal.
    h.skin->LinkButtons(QStringLiteral("Btn"), QStringLiteral("Icon"), false, false, true);
    h.Move(100, 50);
    h.skin->Redraw(QStringLiteral("Btn"));
    EXPECT_EQ(icon(), NORMAL);
    EXPECT_EQ(h.Pixel(20, 20), DOWN);
    h.Click(70, 20);
    EXPECT_EQ(h.clicks, 2) << "not clickable any more";
}

TEST_F(SkinPaint, ColourOverlayTintsDarkPixelsWithoutAKeyImage)
{
    // Left half of the element dark (tinted), right half light (left alone).
    folder.StateSkin(120, 60, {QStringLiteral("Ov,10,10,40,20")});
    // The background is (0x30,0x32,0x10). x 30..49 is (0x33,0x10,0x10). The element spans x
    // 10..49, so its left part has red 0x30 and its right part red 0x33.
    auto normal = Solid(120, 60, QelRgb(0x30, 0x32, 0x10));
    normal->FillRect(QRect(30, 10, 20, 20), QelRgb(0x33, 0x10, 0x10));
    folder.Bmp(QStringLiteral("n.bmp"), *normal);
    ASSERT_TRUE(h.Open(folder));
    // A key colour and value of zero with no ColorMask file: the tint falls back to the dark-pixel
    // rule.
    h.skin->MakeColorMask(QStringLiteral("Ov"), 0, 0);
    h.skin->SetButtonColor(QStringLiteral("Ov"), QelRgb(0xFF, 0x80, 0x00), 0x180, true); // alpha: low byte 0x80
    constexpr int a = 0x80;
    const auto tint = [](int c, int p) { return (a * c + (255 - a) * p) >> 8; };
    // Worked through with a = 128: red is (128*255 + 127*48) >> 8 = 151, green (128*128 + 127*50)
    // >> 8 = 88, blue (127*16) >> 8 = 7.
    EXPECT_EQ(h.Pixel(15, 15), QelRgb(tint(0xFF, 0x30), tint(0x80, 0x32), tint(0, 0x10)));
    // Pixels with red 0x30 are tinted and those with red 0x33 are not, so the threshold lies
    // between them.
    EXPECT_EQ(h.Pixel(35, 15), QelRgb(0x33, 0x10, 0x10)) << "red above 0x32";
    EXPECT_EQ(h.Pixel(5, 5), QelRgb(0x30, 0x32, 0x10)) << "outside the element";
    // Repainting starts from the skin again: no tint on tint.
    const QelColor once = h.Pixel(15, 15);
    // A repaint gives the same value, so tinting always starts from the skin image, not from the
    // tinted result.
    h.skin->Redraw(QStringLiteral("Ov"));
    EXPECT_EQ(h.Pixel(15, 15), once);
}

TEST_F(SkinPaint, ColourOverlayFollowsTheKeyImageAlsoWhenHidden)
{
    // The key image is black except for (1,2,3) at x 10..19, inside Ov's area.
    auto key = Solid(120, 60, QelRgb(0, 0, 0));
    key->FillRect(QRect(10, 10, 10, 20), QelRgb(1, 2, 3));
    folder.Bmp(QStringLiteral("cm.bmp"), *key);
    Open({QStringLiteral("Ov,10,10,40,20"), QStringLiteral("Part,70,10,20,20")}, true,
         QStringLiteral("ColorMask=cm.bmp\n"));
    // The file is changed and written again after the skin has opened, this time also marking part
    // of the Part element.
    key->FillRect(QRect(70, 10, 5, 20), QelRgb(1, 2, 3));
    folder.Bmp(QStringLiteral("cm.bmp"), *key);
    h.skin->MakeColorMask(QStringLiteral("Ov"), QelRgb(1, 2, 3), 255);
    h.skin->SetButtonColor(QStringLiteral("Ov"), QelRgb(0, 0, 0xFF), 255, true);
    // With alpha 255, blue is (255*255) >> 8 = 254 and red (0x10*0) >> 8 = 0, matching the
    // expected pixel.
    EXPECT_EQ(h.Pixel(12, 15), QelRgb((0x10 * 0) >> 8, 0, (255 * 255) >> 8));
    EXPECT_EQ(h.Pixel(25, 15), NORMAL) << "key image has another colour here";
    h.skin->SetButtonVisible(QStringLiteral("Ov"), false);
    // Once hidden, the keyed pixels are still tinted while the rest of the area shows the hidden
    // image.
    EXPECT_EQ(h.Pixel(12, 15), QelRgb(0, 0, 254)) << "hidden overlays still tint";
    EXPECT_EQ(h.Pixel(25, 15), HIDE);
    // No tint at all while the colour is "none".
    h.skin->SetButtonColor(QStringLiteral("Ov"), QEL_NO_COLOR, 255, true);
    EXPECT_EQ(h.Pixel(12, 15), HIDE);
}

TEST_F(SkinPaint, ColourOverlayIgnoresAKeyImageSmallerThanTheSkin)
{
    // The 60 x 60 key image is smaller than the 120 x 60 skin, so it is ignored. The key colour
    // passed, (9,9,9), plays no part.
    folder.Bmp(QStringLiteral("cm.bmp"), 60, 60, QelRgb(1, 2, 3));
    Open({QStringLiteral("Ov,10,10,40,20")}, true, QStringLiteral("ColorMask=cm.bmp\n"));
    h.skin->MakeColorMask(QStringLiteral("Ov"), QelRgb(9, 9, 9), 255);
    h.skin->SetButtonColor(QStringLiteral("Ov"), QelRgb(0xFF, 0, 0), 255, true);
    // Full tint over a dark pixel: red (255*255) >> 8 = 254; green and blue come out as 0.
    EXPECT_EQ(h.Pixel(15, 15), QelRgb(254, 0, 0)) << "NORMAL is dark: the dark-pixel rule applies";
}

TEST_F(SkinPaint, ColourBoxFillsTintsOrShowsASpectrum)
{
    // Box (10,10)-(106,30): 96 columns.
    auto normal = Solid(120, 60, NORMAL);
    normal->SetPixel(20, 20, QelRgb(255, 255, 255));
    normal->SetPixel(21, 20, QelRgb(230, 230, 230));
    normal->SetPixel(22, 20, QelRgb(229, 255, 255));
    folder.StateSkin(120, 60, {QStringLiteral("Box,10,10,96,20")});
    folder.Bmp(QStringLiteral("n.bmp"), *normal);
    ASSERT_TRUE(h.Open(folder));
    const QString box = QStringLiteral("Box");
    const QelColor c = QelRgb(0x11, 0x99, 0x55);

    // Without the light-pixel mode, the box fills its whole area (x 10..105, y 10..29) with the
    // colour. x 106 is outside it.
    h.skin->MakeColorBox(box, false);
    h.skin->SetButtonColor(box, c, 0, true);
    EXPECT_EQ(h.Pixel(10, 10), c);
    EXPECT_EQ(h.Pixel(105, 29), c);
    EXPECT_EQ(h.Pixel(106, 29), NORMAL);
    h.skin->SetButtonColor(box, QEL_NO_COLOR, 0, true);
    EXPECT_EQ(h.Pixel(10, 10), NORMAL) << "no colour: the bare skin";

    // In light-pixel mode only pixels whose three channels are all at least 230 take the colour.
    // (229,255,255) fails on red and keeps its value, and so does the background.
    h.skin->MakeColorBox(box, true);
    h.skin->SetButtonColor(box, c, 0, true);
    EXPECT_EQ(h.Pixel(20, 20), c);
    EXPECT_EQ(h.Pixel(21, 20), c);
    EXPECT_EQ(h.Pixel(22, 20), QelRgb(229, 255, 255)) << "one channel below 230";
    EXPECT_EQ(h.Pixel(15, 15), NORMAL);

    // The hue ramp runs red, blue, green over the width, the same on every row.
    h.skin->SetColorBoxSpectrum(box, true);
    for (int y : {10, 29}) {
        EXPECT_EQ(h.Pixel(10, y), QelRgb(255, 0, 0));
        const QelColor blue = h.Pixel(10 + 32, y);
        EXPECT_EQ(QelRed(blue), 0);
        EXPECT_GE(QelBlue(blue), 250);
        const QelColor green = h.Pixel(10 + 64, y);
        EXPECT_EQ(QelBlue(green), 0);
        EXPECT_GE(QelGreen(green), 250);
        const QelColor back = h.Pixel(105, y);
        EXPECT_GE(QelRed(back), 230);
        EXPECT_LE(QelGreen(back), 10);
        EXPECT_EQ(QelBlue(back), 0);
    }
    // Setting a colour turns the ramp off.
    h.skin->SetButtonColor(box, c, 0, true);
    // Setting a colour clears the Spectrum flag, so the light-pixel mode applies again: (20,20)
    // takes the colour and (10,10) is normal.
    EXPECT_FALSE(h.Button(box)->Spectrum);
    EXPECT_EQ(h.Pixel(20, 20), c);
    EXPECT_EQ(h.Pixel(10, 10), NORMAL);
}

TEST_F(SkinPaint, PresentShowsTheWorkBitmapWithoutCopying)
{
    Open();
    // The view holds the same bitmap object as the skin's work bitmap, compared as pointers.
    EXPECT_EQ(h.skin->Image()->Bitmap(), h.skin->WorkBitmap());
    EXPECT_EQ(h.skin->Image()->size(), QSize(120, 60));
    h.Move(20, 20);
    // What the view paints is the work bitmap's pixels.
    const QImage shown = h.skin->Image()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0x10, 0x20, 0x30));
}

} // namespace

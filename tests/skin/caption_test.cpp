// Captions: alignment with side insets, vertical centring, ellipsis and
// truncation, word wrap, auto size, the caption setters and fonts.
#include "skin_fixture.h"

#include <gtest/gtest.h>

using namespace skinfix;

namespace {

// The text colour for most captions here. Ink looks for pixels that differ from the background,
// and the colour searches look for this exact value.
constexpr QelColor WHITE = 0xFFFFFF;

// Each test gets a fresh 160 x 110 skin with three elements. It is opened through the Harness, so
// pixels, clicks and pointer moves can be read back.
class SkinCaption : public testing::Test {
protected:
    void SetUp() override
    {
        // Cap (10,10)-(110,30), Wrap (10,40)-(70,100), Other (120,10)-(150,30).
        folder.StateSkin(160, 110, {QStringLiteral("Cap,10,10,100,20"), QStringLiteral("Wrap,10,40,60,60"),
                                    QStringLiteral("Other,120,10,30,20")});
        // An ASSERT in SetUp ends the test before its body runs if the skin does not open.
        ASSERT_TRUE(h.Open(folder));
    }

    // Bounds of the pixels in `area` that differ from `back` (empty: none).
    QRect Ink(const QRect& area, QelColor back) const
    {
        // This is the union of 1 x 1 rectangles, so it becomes the bounding box of every differing
        // pixel. For example, pixels at (14,15) and (20,25) give (14,15)-(20,25). With no
        // differing pixel it stays a null, empty QRect.
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (h.Pixel(x, y) != back)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }
    // The whole picture. Checking it proves that text never spills outside its own element.
    QRect Whole() const { return QRect(0, 0, 160, 110); }

    // Align -1, 0 and 1 give left, centred and right as the tests use them. Size is 8 and colour
    // white. An empty rect means no separate text rectangle.
    void Caption(const QString& text, int align, bool wordWrap = false, bool autoSize = false,
                 const QString& name = QStringLiteral("Cap"), const SkinRect& rect = {})
    {
        // This always uses size 8 and white.
        h.skin->SetCaption(name, text, align, 8, WHITE, 0, false, wordWrap, autoSize, rect);
    }

    SkinFolder folder;
    Harness h;
};

TEST_F(SkinCaption, AlignmentKeepsFourPixelsFromTheAlignedSide)
{
    // Left-aligned: the element starts at x=10, so a 4-pixel inset puts the first glyph column at
    // 14. The glyph's side bearing may push it up to 17.
    Caption(QStringLiteral("Hi"), -1);
    QRect ink = Ink(Whole(), NORMAL);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 14);
    EXPECT_LT(ink.left(), 18);
    // The element covers rows 10 to 29, so centred ink has its middle near 19.5.
    EXPECT_TRUE(QRect(10, 10, 100, 20).contains(ink));
    // Vertically centred.
    EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, 19.5, 3);

    // Right-aligned: the right edge 110 minus the 4-pixel inset leaves the last inked column at
    // 105 or less.
    Caption(QStringLiteral("Hi"), 1);
    ink = Ink(Whole(), NORMAL);
    EXPECT_LE(ink.right(), 105);
    EXPECT_GT(ink.right(), 100);

    Caption(QStringLiteral("Hi"), 0);
    ink = Ink(Whole(), NORMAL);
    // Centred: the element covers columns 10 to 109, whose middle is 59.5.
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 59.5, 2);
}

TEST_F(SkinCaption, LongSingleLineIsCutWithEllipsisAndMarkedTruncated)
{
    // At size 8, this text is far wider than the 100 pixels of Cap.
    const QString longText = QStringLiteral("A caption that runs on far beyond one hundred pixels of room");
    Caption(longText, -1);
    const TSkinButton* b = h.Button(QStringLiteral("Cap"));
    EXPECT_TRUE(b->Truncated);
    const QRect ink = Ink(Whole(), NORMAL);
    EXPECT_TRUE(QRect(10, 10, 100, 20).contains(ink)) << "clipped to the caption rectangle";
    // The cut text, ellipsis included, stays inside the right inset: 110 - 4 = 106.
    EXPECT_LE(ink.right(), 106);

    Caption(QStringLiteral("Fits"), -1);
    EXPECT_FALSE(b->Truncated);
    // With no hint and HintWhenTruncated off, the text is not measured. Truncated therefore keeps
    // its last value, false, even for longer text.
    h.skin->SetButtonHint(QStringLiteral("Cap"), QString(), false, false);
    h.Button(QStringLiteral("Cap"))->HintWhenTruncated = false;
    h.skin->SetButtonText(QStringLiteral("Cap"), longText + QStringLiteral("!"));
    EXPECT_FALSE(b->Truncated) << "only measured when it would show as a hint";
}

TEST_F(SkinCaption, WordWrapBreaksLinesAndCentresThemVertically)
{
    // Wrap is 60 pixels wide at (10,40), too narrow to hold all four words on one line.
    Caption(QStringLiteral("one two three four"), 0, true, false, QStringLiteral("Wrap"));
    const QRect ink = Ink(QRect(10, 40, 60, 60), NORMAL);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 20) << "more than one line";
    // Wrap covers rows 40 to 99. The room above is top - 40 and the room below is 99 - bottom;
    // they must agree within 6 pixels.
    EXPECT_NEAR(ink.top() - 40, 100 - 1 - ink.bottom(), 6) << "as much room above as below";
    EXPECT_FALSE(h.Button(QStringLiteral("Wrap"))->Truncated);

    // A word longer than a line is broken too, and too many lines are truncated.
    Caption(QStringLiteral("Supercalifragilistic ") + QStringLiteral("word ").repeated(30), -1, true, false,
            QStringLiteral("Wrap"));
    EXPECT_TRUE(h.Button(QStringLiteral("Wrap"))->Truncated);
    EXPECT_TRUE(QRect(10, 40, 60, 60).contains(Ink(Whole(), NORMAL)));
}

TEST_F(SkinCaption, AutoSizeMakesOnlyTheTextClickable)
{
    Caption(QStringLiteral("Hi"), -1, false, true);
    const TSkinButton* b = h.Button(QStringLiteral("Cap"));
    const SkinRect main = b->MainPart.rect;
    // With auto size on, the clickable part starts at the element's left edge 10 and ends just
    // past the text, between 15 and 40.
    EXPECT_EQ(main.left, 10) << "reaches back to the element's left edge";
    EXPECT_GT(main.right, 15);
    EXPECT_LT(main.right, 40);
    EXPECT_GE(main.top, 10);
    EXPECT_LE(main.bottom, 30);
    // (80,20) is inside the element but outside the shrunk clickable part, so no click is counted.
    h.Click(80, 20);
    EXPECT_EQ(h.clicks, 0);
    h.Click(12, 20);
    EXPECT_EQ(h.clicks, 1);

    Caption(QStringLiteral("Hi"), 1, false, true);
    // Right-aligned: the clickable part ends at the element's right edge 110 and begins past 80.
    EXPECT_EQ(b->MainPart.rect.right, 110);
    EXPECT_GT(b->MainPart.rect.left, 80);

    Caption(QString(), 0, false, true);
    EXPECT_TRUE(b->MainPart.rect.IsNull()) << "no text: nothing to click";
    // No text, with a text rectangle from 40 to 110, gives the strip from the element's left 10 to
    // the rectangle's left 40. That strip keeps the rectangle's rows 12 to 28.
    Caption(QString(), -1, false, true, QStringLiteral("Cap"), SkinRect{40, 12, 110, 28});
    EXPECT_EQ(b->MainPart.rect, (SkinRect{10, 12, 40, 28})) << "the strip left of the caption";
    // Right-aligned, the strip runs instead from the rectangle's right 80 to the element's right
    // 110.
    Caption(QString(), 1, false, true, QStringLiteral("Cap"), SkinRect{10, 12, 80, 28});
    EXPECT_EQ(b->MainPart.rect, (SkinRect{80, 12, 110, 28}));

    Caption(QStringLiteral("Hi"), -1, false, false);
    EXPECT_EQ(b->MainPart.rect, b->BaseRect) << "without auto size the whole element";
}

TEST_F(SkinCaption, FontsFollowTheStateAndKeepColoursGivenAsNone)
{
    const QString cap = QStringLiteral("Cap");
    // The three colours go to Normal, Over and Down, and the Disabled font takes the Normal
    // colour.
    h.skin->SetCaption3Colors(cap, QStringLiteral("Text"), 0, 9, QelRgb(255, 0, 0), QelRgb(0, 255, 0),
                              QelRgb(0, 0, 255), SKIN_STYLE_BOLD, false, false, false);
    const TSkinButton* b = h.Button(cap);
    EXPECT_EQ(b->Fonts[SKIN_FONT_DISABLED].color, QelRgb(255, 0, 0)) << "three colours: disabled as normal";
    EXPECT_EQ(b->Fonts[SKIN_FONT_OVER].style, SKIN_STYLE_BOLD);
    // QEL_NO_COLOR leaves the Over, Down and Disabled colours as the previous call set them. Only
    // Normal becomes white.
    h.skin->SetCaption4Colors(cap, QStringLiteral("Text"), 0, 10, WHITE, QEL_NO_COLOR, QEL_NO_COLOR, QEL_NO_COLOR, 0,
                              false, false, false);
    EXPECT_EQ(b->Fonts[SKIN_FONT_NORMAL].color, WHITE);
    EXPECT_EQ(b->Fonts[SKIN_FONT_OVER].color, QelRgb(0, 255, 0));
    EXPECT_EQ(b->Fonts[SKIN_FONT_DOWN].color, QelRgb(0, 0, 255));
    EXPECT_EQ(b->Fonts[SKIN_FONT_OVER].size, 10) << "sizes and styles always replace";
    EXPECT_EQ(b->Fonts[SKIN_FONT_OVER].style, 0);

    // The drawn text takes the colour of the state's font.
    const auto hasPixel = [&](QelColor c) {
        // This looks for an exact colour match anywhere in Cap's 100 x 20 area.
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 110; ++x)
                if (h.Pixel(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasPixel(WHITE));
    // The pointer over the element switches to the Over font: green text and no white left.
    h.Move(60, 20);
    EXPECT_TRUE(hasPixel(QelRgb(0, 255, 0)));
    EXPECT_FALSE(hasPixel(WHITE));
    // Pressing switches to the Down font's blue.
    h.Press(60, 20);
    EXPECT_TRUE(hasPixel(QelRgb(0, 0, 255)));

    const SkinFontState big{14, SKIN_STYLE_ITALIC, WHITE};
    // One state is given for all four fonts, and the whole struct is compared.
    h.skin->SetCaptionFonts(cap, QStringLiteral("Text"), 0, big, big, big, big, false, false, false);
    EXPECT_EQ(b->Fonts[SKIN_FONT_DISABLED], big);
}

TEST_F(SkinCaption, DisabledCaptionMakesAStaticLabel)
{
    const QString cap = QStringLiteral("Cap");
    // The true after the style makes Cap a disabled label. Its fourth colour, white, is the
    // Disabled font's colour.
    h.skin->SetCaption4Colors(cap, QStringLiteral("Label"), 0, 8, 0, 0, 0, WHITE, 0, true, false, false);
    const TSkinButton* b = h.Button(cap);
    EXPECT_FALSE(b->Enabled);
    // (11,11) sits inside the element's corner, away from the text, so it shows the DISABLE
    // picture.
    EXPECT_EQ(h.Pixel(11, 11), DISABLE);
    const QRect ink = Ink(QRect(10, 10, 100, 20), DISABLE);
    ASSERT_FALSE(ink.isEmpty());
    bool white = false;
    for (int x = ink.left(); x <= ink.right(); ++x)
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            white = white || h.Pixel(x, y) == WHITE;
    EXPECT_TRUE(white) << "drawn with the disabled font";
    // A disabled label takes no click and keeps its disabled look.
    h.Click(60, 20);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(h.Pixel(11, 11), DISABLE);

    // The same call with the flag false enables the element again, and it is repainted from the
    // NORMAL picture.
    h.skin->SetCaption4Colors(cap, QStringLiteral("Label"), 0, 8, 0, 0, 0, WHITE, 0, false, false, false);
    EXPECT_TRUE(b->Enabled);
    EXPECT_EQ(h.Pixel(11, 11), NORMAL);
}

TEST_F(SkinCaption, TextChangesRepaintAndHiddenElementsShowNoText)
{
    // SetButtonText returns true only when it changes something. The same text again gives false,
    // and so does an unknown name.
    EXPECT_TRUE(h.skin->SetButtonText(QStringLiteral("Cap"), QStringLiteral("One")));
    EXPECT_FALSE(h.skin->SetButtonText(QStringLiteral("Cap"), QStringLiteral("One")));
    EXPECT_FALSE(h.skin->SetButtonText(QStringLiteral("Nope"), QStringLiteral("One")));
    EXPECT_FALSE(Ink(QRect(10, 10, 100, 20), NORMAL).isEmpty());
    h.skin->SetButtonText(QStringLiteral("Cap"), QString());
    EXPECT_TRUE(Ink(QRect(10, 10, 100, 20), NORMAL).isEmpty());
    h.skin->SetButtonText(QStringLiteral("Cap"), QStringLiteral("One"));
    // Hidden, the Cap area must match the HIDE picture with no text on it.
    h.skin->SetButtonVisible(QStringLiteral("Cap"), false);
    EXPECT_TRUE(Ink(QRect(10, 10, 100, 20), HIDE).isEmpty());
}

TEST_F(SkinCaption, PartnerCaptionIsDrawnWithTheLinkedElementsState)
{
    h.skin->SetCaption3Colors(QStringLiteral("Other"), QStringLiteral("HH"), 0, 8, QelRgb(255, 0, 0),
                              QelRgb(0, 255, 0), QelRgb(0, 0, 255), 0, false, false, false);
    // After the link, Other is drawn in the state of Cap.
    h.skin->LinkButtons(QStringLiteral("Cap"), QStringLiteral("Other"), false, false, false);
    // Small glyphs are smoothed into the background: look for a pixel
    // clearly of the font's colour.
    const auto partnerHas = [&](QelColor c) {
        for (int y = 10; y < 30; ++y)
            for (int x = 120; x < 150; ++x) {
                const QelColor p = h.Pixel(x, y);
                // Each channel of the pixel is paired with the same channel of the wanted colour.
                // A pixel counts when all three differ by less than 100.
                const int channels[3][2] = {{QelRed(p), QelRed(c)}, {QelGreen(p), QelGreen(c)}, {QelBlue(p), QelBlue(c)}};
                bool near = true;
                for (const auto& ch : channels)
                    near = near && std::abs(ch[0] - ch[1]) < 100;
                if (near)
                    return true;
            }
        return false;
    };
    // Hovering at (60,20), which is on Cap and not on Other, still puts Other in the Over look: an
    // OVER background and green text.
    h.Move(60, 20);
    EXPECT_EQ(h.Pixel(121, 11), OVER);
    EXPECT_TRUE(partnerHas(QelRgb(0, 255, 0)));
    EXPECT_FALSE(partnerHas(QelRgb(0, 0, 255)));
    // Pressing Cap moves Other to Down: blue text and no green.
    h.Press(60, 20);
    EXPECT_TRUE(partnerHas(QelRgb(0, 0, 255)));
    EXPECT_FALSE(partnerHas(QelRgb(0, 255, 0)));
}

TEST_F(SkinCaption, FontNameAndCharsetAreKeptAndRelayoutAutoSizedCaptions)
{
    EXPECT_EQ(h.skin->FontName(), QStringLiteral("WenQuanYi Micro Hei"));
    // Auto size is on, so the clickable right edge depends on how wide the text measures in the
    // current font.
    h.skin->SetCaption(QStringLiteral("Cap"), QStringLiteral("Wide text"), -1, 8, WHITE, 0, false, false, true);
    const int before = h.Button(QStringLiteral("Cap"))->MainPart.rect.right;
    // The second argument is stored as the charset and read back unchanged.
    h.skin->SetFont(QStringLiteral("DejaVu Sans Mono"), 134);
    EXPECT_EQ(h.skin->FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(h.skin->Charset(), 134);
    EXPECT_NE(h.Button(QStringLiteral("Cap"))->MainPart.rect.right, before) << "laid out again with the new font";
    // An empty name leaves the font as it is, but the charset is still replaced.
    h.skin->SetFont(QString(), 1);
    EXPECT_EQ(h.skin->FontName(), QStringLiteral("DejaVu Sans Mono")) << "an empty name keeps the font";
    EXPECT_EQ(h.skin->Charset(), 1);
}

} // namespace

// The element on its own: hit test with slants and partner areas, and the
// part state machine.
#include "tests/support/qt_print.h"
#include "skin/t_skin_button.h"

#include <gtest/gtest.h>

namespace {

// The part is (10,10)-(50,30) and both slants are 10, so each edge moves right by 10 × (30 − y) /
// 20. At y = 20 that is 5, giving the half-open row 15..55. At y = 29 it is 0.5, so 11 and 50 hit
// while 10 and 51 miss.
TEST(SkinElement, SlantedHitTestFollowsTheRowEdges)
{
    // (10,10)-(50,30), both top corners shifted 10 to the right.
    TSkinButton b(QStringLiteral("Tab"), SkinRect{10, 10, 50, 30});
    b.SlantLeft = 10;
    b.SlantRight = 10;
    // Each case is a point and whether HitTest should report it inside the slanted main part; the
    // streamed coordinates name any failing case.
    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        {19, 10, false}, {20, 10, true}, {59, 10, true}, {60, 10, false}, // top row: full slant
        {10, 29, false}, {11, 29, true}, {50, 29, true}, {51, 29, false}, // bottom row: 1/20 of it
        {15, 20, true},  {14, 20, false}, {54, 20, true}, {55, 20, false}, // d = 10: half
        {30, 9, false},  {30, 30, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.HitTest(b.MainPart, c.x, c.y), c.hit) << c.x << "," << c.y;

    // Leaning the other way.
    b.SlantLeft = -6;
    b.SlantRight = -6;
    // A slant of −6 moves the top row left to 4..44, half-open, so 4 and 43 hit while 3 and 44
    // miss.
    EXPECT_TRUE(b.HitTest(b.MainPart, 4, 10));
    EXPECT_FALSE(b.HitTest(b.MainPart, 44, 10));
    EXPECT_TRUE(b.HitTest(b.MainPart, 43, 10));
    EXPECT_FALSE(b.HitTest(b.MainPart, 3, 10));
}

TEST(SkinElement, EmptyPartsAreNeverHitAndPartnersOnlyForTheElementItself)
{
    TSkinButton b(QStringLiteral("Btn"), SkinRect{10, 10, 30, 30});
    // A default part given a rectangle with left equal to right has zero width, so no point lies
    // in it.
    SkinPart empty;
    empty.rect = SkinRect{5, 5, 5, 40};
    EXPECT_FALSE(b.HitTest(empty, 5, 10));

    // Without a partner object, the partner rectangle counts only once PartnerClickable is set,
    // and then only for the main part.
    b.PartnerRect = SkinRect{50, 10, 70, 30};
    EXPECT_FALSE(b.HitTest(b.MainPart, 60, 20)) << "not clickable";
    b.PartnerClickable = true;
    EXPECT_TRUE(b.HitTest(b.MainPart, 60, 20));
    SkinPart arrow;
    arrow.rect = SkinRect{20, 10, 30, 30};
    EXPECT_FALSE(b.HitTest(arrow, 60, 20)) << "a spin arrow is not clicked through the partner";

    // With a partner object, its current main part decides.
    TSkinButton partner(QStringLiteral("Icon"), SkinRect{50, 10, 70, 30});
    // Once Partner points to an object, its main part (50..55) decides rather than PartnerRect
    // (50..70), so 52 hits and 60 misses.
    partner.MainPart.rect = SkinRect{50, 10, 55, 30};
    b.Partner = &partner;
    EXPECT_TRUE(b.HitTest(b.MainPart, 52, 20));
    EXPECT_FALSE(b.HitTest(b.MainPart, 60, 20));
}

TEST(SkinElement, PartFlagsMoveWithTheMouse)
{
    TSkinButton b(QStringLiteral("Btn"), SkinRect{10, 10, 30, 30});
    SkinPart& m = b.MainPart;
    // The arguments are x, y, whether the button is held, and whether the window has the mouse;
    // the result and Changed both report a visible change.
    EXPECT_TRUE(b.Update(20, 20, false, true));
    EXPECT_TRUE(m.hovered);
    EXPECT_TRUE(b.Changed);
    EXPECT_FALSE(b.Update(21, 20, false, true)) << "nothing visible changed";
    EXPECT_FALSE(b.Changed);
    EXPECT_TRUE(b.Update(21, 20, true, true));
    EXPECT_TRUE(m.pressed && m.armed);
    // Leaving the part while held clears pressed and hover but keeps armed.
    EXPECT_TRUE(b.Update(50, 20, true, true));
    EXPECT_FALSE(m.pressed || m.hovered);
    EXPECT_TRUE(m.armed) << "still held";
    // Passing false as the last argument disarms the part even though the button is still held.
    b.Update(50, 20, true, false);
    EXPECT_FALSE(m.armed) << "the window lost the mouse";
    // Pressing again inside and then releasing there completes a click.
    b.Update(20, 20, true, true);
    b.Update(20, 20, false, true);
    EXPECT_TRUE(m.clicked);
    EXPECT_FALSE(m.pressed || m.armed);

    // Unusable elements take hover only to show a truncated caption.
    TSkinButton label(QStringLiteral("Lbl"), SkinRect{0, 0, 10, 10});
    // A disabled element ignores hover unless its caption is truncated; even then a press does not
    // set pressed.
    label.Enabled = false;
    EXPECT_FALSE(label.Update(5, 5, false, true));
    label.Truncated = true;
    EXPECT_TRUE(label.Update(5, 5, true, true));
    EXPECT_TRUE(label.MainPart.hovered);
    EXPECT_FALSE(label.MainPart.pressed);
    // Ready being false is enough to make the element unusable, even when enabled.
    label.OneShot = true;
    label.Enabled = true;
    label.Ready = false;
    EXPECT_FALSE(label.IsUsable());
}

TEST(SkinElement, LookAndFontFollowTheState)
{
    TSkinButton b(QStringLiteral("Btn"), SkinRect{0, 0, 10, 10});
    EXPECT_EQ(b.ChooseLook(), SkinLook::Normal);
    EXPECT_EQ(b.ChooseFont(), SKIN_FONT_NORMAL);
    b.MainPart.hovered = true;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Over);
    EXPECT_EQ(b.ChooseFont(), SKIN_FONT_OVER);
    b.MainPart.pressed = true;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Down);
    EXPECT_EQ(b.ChooseFont(), SKIN_FONT_DOWN);
    b.MainPart.pressed = false;
    // For a check element, NoHoverLook keeps hover from giving the over look, and the Down flag
    // gives the down look.
    b.Kind = SKIN_KIND_CHECK;
    b.NoHoverLook = true;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Normal);
    b.Down = true;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Down);
    b.NoDownLook = true;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Normal);
    EXPECT_EQ(b.ChooseFont(), SKIN_FONT_DOWN) << "the font follows the check state regardless";
    // Disabled outranks Down, and hidden outranks Disabled.
    b.Enabled = false;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Disable);
    EXPECT_EQ(b.ChooseFont(), SKIN_FONT_DISABLED);
    b.Visible = false;
    EXPECT_EQ(b.ChooseLook(), SkinLook::Hide);
}

} // namespace

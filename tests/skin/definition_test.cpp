// Reading skin definition files: element lines, [SCREEN] keys, paths and images.
#include "skin/skin_definition.h"
#include "skin/skin_dump.h"
#include "skin_fixture.h"
#include "skin/t_skin.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>

using namespace skinfix;

namespace {

// p5 and p6 read NOT_GIVEN when the line stops before them. p7 and p8 read -1 instead, as the
// cases show.
constexpr int NG = SkinButtonLine::NOT_GIVEN;

// One element line together with the fields ScanButtonLine is expected to produce.
struct ScanCase {
    const char* value;
    const char* name;
    const char* flags;
    int x, y, w, h, p5, p6, p7, p8;
};

TEST(SkinDefinition, ScansButtonLinesLikeTheScanFormat)
{
    const ScanCase cases[] = {
        {"Apply,620,540,96,28", "Apply", "", 620, 540, 96, 28, NG, NG, -1, -1},
        {"Apply,ONCE,620,540,96,28", "Apply", "ONCE,", 620, 540, 96, 28, NG, NG, -1, -1},
        {"Tab1,10,40,120,30,12,0", "Tab1", "", 10, 40, 120, 30, 12, 0, -1, -1},
        {"Led,100,100,40,40,104,110,32,20", "Led", "", 100, 100, 40, 40, 104, 110, 32, 20},
        // A minus sign before x belongs to the flags.
        {"Btn,-5,20,30,40", "Btn", "-", 5, 20, 30, 40, NG, NG, -1, -1},
        // Later numbers may be negative and may have blanks before them.
        {"Btn,10, 20,30,40,5,-3", "Btn", "", 10, 20, 30, 40, 5, -3, -1, -1},
        // The scan stops at the first field that does not match.
        {"Btn,10,20,abc,40", "Btn", "", 10, 20, 0, 0, NG, NG, -1, -1},
        {"Btn,10 ,20,30,40", "Btn", "", 10, 0, 0, 0, NG, NG, -1, -1},
        {"Btn,10,20,30,40,6,x", "Btn", "", 10, 20, 30, 40, 6, NG, -1, -1},
        {"Btn", "Btn", "", 0, 0, 0, 0, NG, NG, -1, -1},
        {",10,20,30,40", "", "", 0, 0, 0, 0, NG, NG, -1, -1},
        // Values beyond int saturate rather than wrap.
        {"Big,1,1,99999999999,5", "Big", "", 1, 1, 2147483647, 5, NG, NG, -1, -1},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.value);
        // Each line is scanned alone. Fields after the first mismatch keep their defaults: 0 for x
        // to h, NOT_GIVEN for p5 and p6, and -1 for p7 and p8.
        const SkinButtonLine l = ScanButtonLine(QString::fromLatin1(c.value));
        EXPECT_EQ(l.name, QString::fromLatin1(c.name));
        EXPECT_EQ(l.flags, QString::fromLatin1(c.flags));
        // All eight numbers are compared as one array, so a failure prints both arrays side by
        // side.
        EXPECT_EQ((std::array{l.x, l.y, l.w, l.h, l.p5, l.p6, l.p7, l.p8}),
                  (std::array{c.x, c.y, c.w, c.h, c.p5, c.p6, c.p7, c.p8}));
    }
}

// rect and caption are left, top, right, bottom. made tells whether an element is expected at all.
struct SpecCase {
    const char* value;
    int offsetX, offsetY;
    bool made;
    SkinRect rect, caption;
    int slantLeft, slantRight;
    bool once;
};

// Right is x + w and bottom is y + h, so "Btn,10,20,30,40" gives (10,20)-(40,60). Only upper-case
// ONCE sets oneShot. A zero width, a negative height or an empty name produces no element.
TEST(SkinDefinition, PlacesElementsOnTheNormalImage)
{
    // The Normal image is 200 x 100.
    const SpecCase cases[] = {
        {"Btn,ONCE,10,20,30,40", 0, 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, 0, 0, true},
        {"Btn,10,20,30,40", 0, 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, 0, 0, false},
        {"Btn,once,10,20,30,40", 0, 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, 0, 0, false},
        {"Btn,10,20,0,40", 0, 0, false, {}, {}, 0, 0, false},
        {"Btn,10,20,30,-4", 0, 0, false, {}, {}, 0, 0, false},
        {",10,20,30,40", 0, 0, false, {}, {}, 0, 0, false},
        // Reaching the image's edge leaves its last column and row out.
        {"Btn,170,60,30,40", 0, 0, true, {170, 60, 199, 99}, {170, 60, 199, 99}, 0, 0, false},
        {"Btn,150,70,80,50", 0, 0, true, {150, 70, 199, 99}, {150, 70, 199, 99}, 0, 0, false},
        {"Btn,169,59,30,40", 0, 0, true, {169, 59, 199, 99}, {169, 59, 199, 99}, 0, 0, false},
        // Offsets move the element; a text rectangle is compared unshifted,
        // each axis on its own.
        {"Btn,10,20,30,40", 5, 0, true, {15, 20, 45, 60}, {15, 20, 45, 60}, 0, 0, false},
        {"Btn,10,20,30,40,12,22,10,10", 5, 0, true, {15, 20, 45, 60}, {15, 22, 45, 32}, 0, 0, false},
        {"Btn,10,20,30,40", 0, -5, true, {10, 15, 40, 55}, {10, 15, 40, 55}, 0, 0, false},
        {"Led,100,60,40,30,104,65,32,20", 0, 0, true, {100, 60, 140, 90}, {104, 65, 136, 85}, 0, 0, false},
        {"Btn,10,20,30,40,12,0,10,10", 0, 0, true, {10, 20, 40, 60}, {12, 20, 22, 60}, 0, 0, false},
        {"Btn,10,20,30,40,12,22,10", 0, 0, true, {10, 20, 40, 60}, {12, 20, 22, 60}, 0, 0, false},
        {"Btn,10,20,30,40,12,22,40,10", 0, 0, true, {10, 20, 40, 60}, {10, 22, 40, 32}, 0, 0, false},
        // Slant mode: one number serves both top corners.
        {"Btn,10,20,30,40,6", 0, 0, true, {10, 20, 40, 60}, {16, 20, 40, 60}, 6, 6, false},
        {"Tab1,10,40,120,30,12,0", 0, 0, true, {10, 40, 130, 70}, {22, 40, 130, 70}, 12, 0, false},
        {"Btn,10,20,30,40,5,-3", 0, 0, true, {10, 20, 40, 60}, {15, 20, 37, 60}, 5, -3, false},
        {"Btn,10,20,30,40,-4,4", 0, 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, -4, 4, false},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " offset " << c.offsetX << "," << c.offsetY);
        // The Normal image is 200 x 100. An edge at 200 or 100 is pulled back to 199 or 99: 170 +
        // 30 = 200 becomes 199.
        const auto e = MakeElementSpec(ScanButtonLine(QString::fromLatin1(c.value)), c.offsetX, c.offsetY, 200, 100);
        // An ASSERT here means e is dereferenced below only when it was expected to exist.
        ASSERT_EQ(e.has_value(), c.made);
        if (!e)
            continue;
        EXPECT_EQ(e->rect, c.rect);
        // Each caption axis is kept only if, unshifted, it lies inside the shifted element;
        // otherwise it takes the element's span. With offset 5 the element spans 15 to 45, and
        // caption columns 12 to 22 fall outside it, so it spans 15 to 45. A p8 of -1 drops the
        // vertical axis.
        EXPECT_EQ(e->captionRect, c.caption);
        // One slant number serves both corners. The caption's left moves in by a positive left
        // slant and its right by a negative right slant: "5,-3" gives columns 15 to 37.
        EXPECT_EQ(e->slantLeft, c.slantLeft);
        EXPECT_EQ(e->slantRight, c.slantRight);
        EXPECT_EQ(e->oneShot, c.once);
    }
    // Without a Normal image nothing is placed.
    EXPECT_FALSE(MakeElementSpec(ScanButtonLine(QStringLiteral("Btn,1,1,5,5")), 0, 0, 0, 0));
}

TEST(SkinDefinition, TransparentColourNeedsThreeNumbersInRange)
{
    const struct {
        const char* value;
        std::optional<QelColor> color;
    } cases[] = {
        {"255,0,255", QelRgb(255, 0, 255)},
        {"1, 2, 3", QelRgb(1, 2, 3)},
        {"1,2,3,4", QelRgb(1, 2, 3)},
        {"0,0,0", QelRgb(0, 0, 0)},
        {"255,0", std::nullopt},
        {"256,0,0", std::nullopt},
        {"0,-1,0", std::nullopt},
        {"1 ,2,3", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ParseTransparentColor(QString::fromLatin1(c.value)), c.color);
    }
}

TEST(SkinDefinition, PathsTakeBackslashesAsFolderSeparators)
{
    // Backslashes in both the folder and the file name become '/'. The second call shows that a
    // '/' is added when the folder lacks one.
    EXPECT_EQ(SkinJoinPath(QStringLiteral("/s/skins\\"), QStringLiteral("V618\\skin_keyboard.ini")),
              QStringLiteral("/s/skins/V618/skin_keyboard.ini"));
    EXPECT_EQ(SkinJoinPath(QStringLiteral("/s/skins"), QStringLiteral("a.ini")), QStringLiteral("/s/skins/a.ini"));
    // The folder keeps its trailing '/'.
    EXPECT_EQ(SkinFolderOf(QStringLiteral("/s/skins/V618/k.ini")), QStringLiteral("/s/skins/V618/"));

    SkinFolder f;
    f.Bmp(QStringLiteral("V618/img/n.bmp"), 40, 30, NORMAL);
    f.Bmp(QStringLiteral("V618/img/o.bmp"), 40, 30, OVER);
    // The image paths use backslashes and are relative to the ini's own folder. Mask names a file
    // that is never written, and Hide is not given.
    f.Text(QStringLiteral("V618/k.ini"), QStringLiteral("[SCREEN]\nNormal=img\\n.bmp\nOver=img\\o.bmp\nMask=img\\m.bmp\n"
                                                       "[BUTTONPOS]\nA=Btn,1,2,10,10\n"));
    const SkinDefinitionFile def = ReadSkinDefinitionFile(f.Root(), QStringLiteral("V618\\k.ini"));
    ASSERT_TRUE(def.exists);
    // Images resolve against V618/, the folder of the ini, not against the skins root.
    EXPECT_EQ(def.imageFolder, f.Path(QStringLiteral("V618/")));
    EXPECT_EQ(def.normal, f.Path(QStringLiteral("V618/img/n.bmp")));
    EXPECT_EQ(def.mask, f.Path(QStringLiteral("V618/img/m.bmp")));
    // A key that is not given leaves an empty path.
    EXPECT_TRUE(def.hide.isEmpty());

    Harness h;
    ASSERT_TRUE(h.Open(f, QStringLiteral("V618\\k.ini")));
    // The Over picture is loaded through its backslashed path.
    EXPECT_EQ(h.skin->Images().State(SkinLook::Over)->Pixel(0, 0), OVER);
    // The Mask path is kept even though m.bmp does not exist.
    EXPECT_EQ(h.skin->MaskPath(), f.Path(QStringLiteral("V618/img/m.bmp")));
}

TEST(SkinDefinition, NoSkinWithoutDefinitionOrNormalImage)
{
    const struct {
        const char* what;
        const char* ini; // null: no definition file
        bool normalFile;
        bool emptyNormalFile;
    } cases[] = {
        {"no definition file", nullptr, true, false},
        {"no Normal key", "[SCREEN]\nOver=n.bmp\n[BUTTONPOS]\nA=Btn,1,1,5,5\n", true, false},
        {"empty Normal value", "[SCREEN]\nNormal=\n", true, false},
        {"Normal file missing", "[SCREEN]\nNormal=n.bmp\n", false, false},
        {"Normal file empty", "[SCREEN]\nNormal=n.bmp\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so files from one case never reach another.
        SkinFolder f;
        if (c.normalFile)
            f.Bmp(QStringLiteral("n.bmp"), 20, 20, NORMAL);
        if (c.emptyNormalFile)
            f.WriteBytes(QStringLiteral("n.bmp"), QByteArray());
        if (c.ini)
            f.Text(QStringLiteral("skin.ini"), QString::fromLatin1(c.ini));
        QWidget owner;
        TSkin* skin = TSkin::CreateOnForm(f.Root(), QStringLiteral("skin.ini"), &owner, nullptr);
        EXPECT_EQ(skin, nullptr);
        // delete on a null pointer does nothing. If the expectation above fails, this still frees
        // the skin.
        delete skin;
        // A failed skin leaves no view behind on its owner.
        EXPECT_TRUE(owner.findChildren<QWidget*>().isEmpty());
    }
}

TEST(SkinDefinition, ElementsKeepFileOrderAndDuplicateNames)
{
    SkinFolder f;
    // "Bad" has zero width and is dropped, so three of the four lines become elements.
    f.StateSkin(100, 60, {QStringLiteral("Btn,10,10,20,20"), QStringLiteral("Other,40,10,20,20"),
                          QStringLiteral("Btn,70,10,20,20"), QStringLiteral("Bad,1,1,0,5")});
    Harness h;
    ASSERT_TRUE(h.Open(f));
    const auto& buttons = h.skin->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->Name, QStringLiteral("Btn"));
    EXPECT_EQ(buttons[1]->Name, QStringLiteral("Other"));
    EXPECT_EQ(buttons[2]->Name, QStringLiteral("Btn"));
    // A duplicate name finds the first element with that name.
    EXPECT_EQ(h.Button(QStringLiteral("Btn")), buttons[0].get());
    EXPECT_EQ(h.Button(QStringLiteral("btn")), nullptr); // names are exact
    // SkinIndexOf gives the name's position in the list, or -1 when it is absent.
    EXPECT_EQ(SkinIndexOf(QStringLiteral("Other"), {QStringLiteral("Btn"), QStringLiteral("Other")}), 1);
    EXPECT_EQ(SkinIndexOf(QStringLiteral("None"), {QStringLiteral("Btn")}), -1);
}

TEST(SkinDefinition, ScreenKeysOffsetsAndCaptionColours)
{
    SkinFolder f;
    auto normal = Solid(100, 60, NORMAL);
    // Btn at x=5 with OffsetX=5 spans columns 10 to 40 and rows 10 to 30. Its centre, (25,20),
    // gets the marked pixel.
    normal->SetPixel(25, 20, QelRgb(0x12, 0x34, 0x56)); // the centre of (10,10)-(40,30)
    f.Bmp(QStringLiteral("n.bmp"), *normal);
    // OffsetY=junk reads as 0. The [other] section adds no element: only one element is found,
    // from [BUTTONPOS].
    f.Text(QStringLiteral("skin.ini"), QStringLiteral("[SCREEN]\nNormal=n.bmp\nOffsetX=5\nOffsetY=junk\n"
                                                      "TransparentColor=255,0,255\n[other]\nA=Nope,1,1,5,5\n"
                                                      "[BUTTONPOS]\nA=Btn,5,10,30,20\n"));
    Harness h;
    ASSERT_TRUE(h.Open(f));
    ASSERT_EQ(h.skin->Buttons().size(), 1u);
    const TSkinButton* b = h.Button(QStringLiteral("Btn"));
    EXPECT_EQ(b->BaseRect, (SkinRect{10, 10, 40, 30})); // OffsetY unreadable: 0
    // BackColor is sampled at the element's centre pixel.
    EXPECT_EQ(b->BackColor, QelRgb(0x12, 0x34, 0x56));
    // TextColor is each channel of BackColor subtracted from 255: 0x12 gives 0xED, 0x34 gives 0xCB
    // and 0x56 gives 0xA9.
    EXPECT_EQ(b->TextColor, QelRgb(0xED, 0xCB, 0xA9));
    for (const SkinFontState& font : b->Fonts) {
        EXPECT_EQ(font.color, b->TextColor);
        EXPECT_EQ(font.size, 8);
    }
    EXPECT_EQ(h.skin->TransparentColor(), QelRgb(255, 0, 255));
    // The work bitmap starts as the Normal image.
    EXPECT_EQ(h.Pixel(25, 20), QelRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(h.Pixel(0, 0), NORMAL);

    // Without an owner the transparent colour is not taken.
    TSkin* ownerless = TSkin::CreateOnForm(f.Root(), QStringLiteral("skin.ini"), nullptr, nullptr);
    ASSERT_NE(ownerless, nullptr);
    EXPECT_FALSE(ownerless->TransparentColor());
    delete ownerless;
}

TEST(SkinDefinition, ClipSizeCutsStateImagesButNotThumbs)
{
    SkinFolder f;
    f.StateSkin(100, 60, {QStringLiteral("Btn,40,10,30,30")});
    f.Bmp(QStringLiteral("scroll_arrow_up.bmp"), 80, 70, NORMAL);
    QWidget owner;
    std::unique_ptr<TSkin> skin(
        TSkin::CreateOnForm(f.Root(), QStringLiteral("skin.ini"), &owner, nullptr, QPoint(3, 4), QSize(50, 30)));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->WorkBitmap()->Width(), 50);
    EXPECT_EQ(skin->WorkBitmap()->Height(), 30);
    EXPECT_EQ(skin->Images().State(SkinLook::Over)->Width(), 50);
    // The 80-pixel-wide thumb image keeps its full width under the clip.
    EXPECT_EQ(skin->Images().Thumb(0, 0)->Width(), 80);
    // Elements are clamped to the clipped picture.
    EXPECT_EQ(skin->FindButton(QStringLiteral("Btn"))->BaseRect, (SkinRect{40, 10, 49, 29}));
    EXPECT_EQ(skin->Image()->geometry(), QRect(3, 4, 50, 30));
}

TEST(SkinDefinition, ThumbImagesCarryTheirProbeColours)
{
    SkinFolder f;
    f.StateSkin(100, 60, {});
    const QStringList names = {QStringLiteral("scroll_arrow_up.bmp"), QStringLiteral("scroll_arrow_down.bmp"),
                               QStringLiteral("scroll_arrow_left.bmp"), QStringLiteral("scroll_arrow_right.bmp")};
    // Each of the four pictures gets its own colour at its own probe point. The rest of each
    // picture is (1,2,3), so only the probe yields the marked colour.
    const QPoint probes[4] = {{0, 3}, {8, 3}, {4, 0}, {4, 6}}; // for 9 x 7 pictures
    for (int i = 0; i < 4; ++i) {
        auto thumb = Solid(9, 7, QelRgb(1, 2, 3));
        thumb->SetPixel(probes[i].x(), probes[i].y(), QelRgb(200, 10 * i, 7));
        f.Bmp(names[i], *thumb);
    }
    // Only the left direction has a _dis picture, held at second index 1. A solid picture gives
    // the same colour at any probe.
    f.Bmp(QStringLiteral("scroll_arrow_left_dis.bmp"), 9, 7, QelRgb(9, 9, 9));
    Harness h;
    ASSERT_TRUE(h.Open(f));
    const SkinImages& im = h.skin->Images();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(im.Thumb(i, 0));
        EXPECT_EQ(im.ThumbColor(i, 0), QelRgb(200, 10 * i, 7));
    }
    EXPECT_TRUE(im.Thumb(2, 1));
    EXPECT_EQ(im.ThumbColor(2, 1), QelRgb(9, 9, 9));
    EXPECT_FALSE(im.Thumb(0, 1));
    // A missing thumb reports colour 0.
    EXPECT_EQ(im.ThumbColor(0, 1), 0u);
}

TEST(SkinDefinition, UpperCaseJpgExtensionLoadsAsJpeg)
{
    SkinFolder f;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    // JPEG at quality 95 is lossy, so the colour checks below allow 6 per channel.
    ASSERT_TRUE(picture.save(f.Path(QStringLiteral("back.JPG")), "JPG", 95));
    f.Text(QStringLiteral("skin.ini"), QStringLiteral("[SCREEN]\nNormal=back.JPG\n[BUTTONPOS]\nA=Btn,1,1,5,5\n"));
    Harness h;
    ASSERT_TRUE(h.Open(f));
    const QelColor c = h.Pixel(16, 12);
    EXPECT_NEAR(QelRed(c), 200, 6);
    EXPECT_NEAR(QelGreen(c), 40, 6);
    EXPECT_NEAR(QelBlue(c), 40, 6);
}

TEST(SkinDefinition, DumpShowsWhatTheToolkitRead)
{
    SkinFolder f;
    f.StateSkin(100, 60, {QStringLiteral("Apply,ONCE,10,10,30,40"), QStringLiteral("Tab,5,5,40,10,4"),
                          QStringLiteral("Gone,1,1,0,1")},
                QStringLiteral("TransparentColor=255,0,255\nMask=m.bmp\nColorMask=cm.bmp\n"));
    const QString dump = DumpSkinDefinition(f.Root(), QStringLiteral("skin.ini"));
    const QStringList lines = dump.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    // Apply: 10 + 30 = 40 and 10 + 40 = 50. The caption equals the rect, and upper-case ONCE shows
    // as once=yes.
    EXPECT_EQ(lines[0], QStringLiteral("Apply rect=10,10,40,50 caption=10,10,40,50 slant=0,0 once=yes"));
    // Tab's single slant 4 serves both corners, so the caption starts at 5 + 4 = 9.
    EXPECT_EQ(lines[1], QStringLiteral("Tab rect=5,5,45,15 caption=9,5,45,15 slant=4,4 once=no"));
    // Gone has zero width, leaving 2 elements from 3 lines.
    EXPECT_EQ(lines[2], QStringLiteral("elements=2 of 3 lines"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Normal=%1 (100x60)").arg(f.Path(QStringLiteral("n.bmp")))));
    EXPECT_TRUE(lines.contains(QStringLiteral("ColorMask=%1 (missing)").arg(f.Path(QStringLiteral("cm.bmp")))));
    EXPECT_TRUE(lines.contains(QStringLiteral("Mask=%1 (missing)").arg(f.Path(QStringLiteral("m.bmp")))));
    EXPECT_TRUE(lines.contains(QStringLiteral("TransparentColor=255,0,255")));

    // A definition file that does not exist gives a dump beginning with "error:".
    EXPECT_TRUE(DumpSkinDefinition(f.Root(), QStringLiteral("none.ini")).startsWith(QStringLiteral("error:")));
}

// Numbers near the ends of int in a skin line: every edge is computed without
// wrapping, and a caption never leaves its element.
TEST(SkinDefinition, NumbersNearTheLimitsNeitherWrapNorLeaveTheElement)
{
    constexpr int MAX = INT_MAX;
    constexpr int MIN = INT_MIN;
    const SpecCase cases[] = {
        // A top-left slant wider than the element: the caption is empty at its right edge.
        {"Btn,10,20,30,40,2147483647", 0, 0, true, {10, 20, 40, 60}, {40, 20, 40, 60}, MAX, MAX, false},
        {"Btn,10,20,30,40,5,-2147483648", -100, 0, true, {-90, 20, -60, 60}, {-85, 20, -90, 60}, 5, MIN, false},
        {"Btn,10,20,30,40,5,-2147483648", 0, 0, true, {10, 20, 40, 60}, {15, 20, 10, 60}, 5, MIN, false},
        // Edges beyond int are held at its ends.
        {"Btn,2147483647,-2147483647,30,2147483647", 10, -10, true, {MAX, MIN, 199, -10}, {MAX, MIN, 199, -10}, 0, 0,
         false},
        {"Btn,10,-2147483647,30,2147483647,7", 0, 0, true, {10, -2147483647, 40, 0}, {17, -2147483647, 40, 0}, 7, 7,
         false},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " offset " << c.offsetX << "," << c.offsetY);
        const auto e = MakeElementSpec(ScanButtonLine(QString::fromLatin1(c.value)), c.offsetX, c.offsetY, 200, 100);
        ASSERT_EQ(e.has_value(), c.made);
        // Every case here is expected to be made, so e is always present.
        EXPECT_EQ(e->rect, c.rect);
        EXPECT_EQ(e->captionRect, c.caption);
        EXPECT_EQ(e->slantLeft, c.slantLeft);
        EXPECT_EQ(e->slantRight, c.slantRight);
    }

    const struct {
        SkinRect r;
        QPoint centre;
    } centres[] = {
        {{MAX - 10, MAX - 20, MAX, MAX}, {MAX - 5, MAX - 10}},
        {{MIN, MIN, MIN + 10, MIN + 4}, {MIN + 5, MIN + 2}},
        {{MIN, MIN, MAX, MAX}, {0, 0}},
    };
    for (const auto& c : centres)
        EXPECT_EQ(c.r.Centre(), c.centre) << c.r.left << "," << c.r.top;
}

// The edges of a slanted row that lie beyond int are held at its ends.
TEST(SkinDefinition, SlantedRowsOfHugeSlantsStayInRange)
{
    // Each case is a rectangle, the two slants and row y, and the left and right edges expected
    // for that row.
    const struct {
        SkinRect r;
        int slantLeft, slantRight, y;
        int left, right;
    } cases[] = {
        {{10, 10, 50, 30}, INT_MAX, INT_MAX, 10, INT_MAX, INT_MAX},
        {{-100, 10, -60, 30}, INT_MIN, INT_MIN, 10, INT_MIN, INT_MIN},
        {{10, 10, 50, 30}, 10, 10, 20, 15, 55}, // ordinary slants as before
    };
    for (const auto& c : cases) {
        int left = 0, right = 0;
        // The row edges come back through the out-parameters, which start at 0.
        SkinSlantRow(c.r, c.slantLeft, c.slantRight, c.y, &left, &right);
        EXPECT_EQ(left, c.left) << c.slantLeft;
        EXPECT_EQ(right, c.right) << c.slantRight;
    }
}

// A slanted element that reaches far beyond the picture is drawn, hit and
// found without overflowing and without walking rows that are not there.
TEST(SkinDefinition, ElementsFarBeyondThePictureStillWork)
{
    SkinFolder folder;
    // Tall covers nearly the whole int range vertically, with opposite extreme slants. Wide starts
    // at x = INT_MAX with a slant of INT_MAX.
    folder.StateSkin(120, 60,
                     {QStringLiteral("Tall,10,-2147483647,30,2147483647,7,-2147483648"),
                      QStringLiteral("Wide,2147483647,10,30,20,2147483647")});
    Harness h;
    ASSERT_TRUE(h.Open(folder));
    TSkinButton* tall = h.skin->FindButton(QStringLiteral("Tall"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->BaseRect.top, -2147483647);
    // Redraw and the pointer move must both return even with these extreme elements present.
    h.skin->Redraw();
    h.Move(20, 0);
    // Points at the far ends of int on row -5 lie outside Tall's slanted shape.
    EXPECT_FALSE(tall->HitTest(tall->MainPart, INT_MAX, -5));
    EXPECT_FALSE(tall->HitTest(tall->MainPart, INT_MIN, -5));
    TSkinButton* wide = h.skin->FindButton(QStringLiteral("Wide"));
    ASSERT_NE(wide, nullptr);
    // Wide begins at INT_MAX, so neither column 0 nor INT_MAX itself hits it.
    EXPECT_FALSE(wide->HitTest(wide->MainPart, 0, 15));
    EXPECT_FALSE(wide->HitTest(wide->MainPart, INT_MAX, 10));
}

} // namespace

// State images and thumbs are decoded when first drawn with, once; thumbs
// once per process; and what a skin presents in parts reaches the screen
// exactly as it stands in its work bitmap.
#include "skin_fixture.h"

#include "skin/skin_images.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace skinfix;

namespace {

// A skin with four state images and a colour mask, and the eight thumbs.
void WriteSkinWithThumbs(const SkinFolder& f)
{
    f.StateSkin(60, 40, {QStringLiteral("Zone,4,4,20,12"), QStringLiteral("Track,4,20,56,36")},
                QStringLiteral("ColorMask=m.bmp\n"));
    f.Bmp(QStringLiteral("m.bmp"), 60, 40, QelRgb(1, 2, 3));
    for (const auto& pair : SkinImages::ThumbFileNames())
        for (const char* name : pair)
            f.Bmp(QString::fromLatin1(name), 8, 8, QelRgb(200, 0, 0));
}

} // namespace

TEST(LazySkinImages, OnlyTheNormalImageIsDecodedWhenASkinIsBuilt)
{
    SkinFolder f;
    WriteSkinWithThumbs(f);
    const int before = SkinImages::DecodeCount();
    Harness h;
    ASSERT_TRUE(h.Open(f));
    EXPECT_EQ(SkinImages::DecodeCount() - before, 0); // the normal image is not counted: it is always needed

    const SkinImages& im = h.skin->Images();
    struct Case {
        SkinLook look;
        QelColor color;
    };
    for (const Case& c : {Case{SkinLook::Over, OVER}, Case{SkinLook::Down, DOWN}, Case{SkinLook::Disable, DISABLE},
                          Case{SkinLook::Hide, HIDE}}) {
        const int n = SkinImages::DecodeCount();
        ASSERT_NE(im.State(c.look), nullptr);
        EXPECT_EQ(im.Look(c.look)->Pixel(1, 1), c.color);
        EXPECT_EQ(SkinImages::DecodeCount() - n, 1) << "decoded once, when first asked for";
    }
    const int n = SkinImages::DecodeCount();
    ASSERT_NE(im.ColorMask(), nullptr);
    EXPECT_EQ(im.ColorMask()->Pixel(0, 0), QelRgb(1, 2, 3));
    EXPECT_EQ(SkinImages::DecodeCount() - n, 1);
}

TEST(LazySkinImages, AMissingStateFallsBackToNormalAndIsLookedForOnce)
{
    SkinFolder f;
    f.StateSkin(30, 20, {QStringLiteral("A,2,2,10,10")}, QString(), false);
    Harness h;
    ASSERT_TRUE(h.Open(f));
    SkinImages& im = h.skin->Images();
    EXPECT_EQ(im.State(SkinLook::Over), nullptr);
    EXPECT_EQ(im.Look(SkinLook::Over), im.normal.get());
    // A per-element picture needs somewhere to go: a copy of the normal image.
    QelBitmap* over = im.Writable(SkinLook::Over);
    ASSERT_NE(over, nullptr);
    EXPECT_NE(over, im.normal.get());
    EXPECT_EQ(im.Look(SkinLook::Over), over);
    EXPECT_EQ(over->Pixel(5, 5), NORMAL);
}

TEST(LazySkinImages, ThumbsAreDecodedOnceForAllSkins)
{
    SkinFolder f;
    WriteSkinWithThumbs(f);
    Harness a;
    Harness b;
    ASSERT_TRUE(a.Open(f));
    ASSERT_TRUE(b.Open(f));
    const int before = SkinImages::DecodeCount();
    const QelBitmap* first = a.skin->Images().Thumb(1, 0);
    const QelBitmap* second = b.skin->Images().Thumb(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(SkinImages::DecodeCount() - before, 1);
    EXPECT_EQ(b.skin->Images().ThumbColor(1, 0), QelRgb(200, 0, 0));
    EXPECT_EQ(a.skin->Images().Thumb(4, 0), nullptr);
    EXPECT_EQ(a.skin->Images().Thumb(0, 2), nullptr);
}

TEST(SkinPresent, PartialPresentsShowTheWorkBitmapExactly)
{
    SkinFolder f;
    WriteSkinWithThumbs(f);
    Harness h;
    ASSERT_TRUE(h.Open(f));
    h.skin->MakeColorMask(QStringLiteral("Zone"), QelRgb(1, 2, 3), 200);
    h.skin->MakeTrackBar(QStringLiteral("Track"), 0, 10, 3, false, true, false, SkinRect{}, false);
    h.owner->show();
    const auto shown = [&] { return h.skin->Image()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto matches = [&](const QImage& image) {
        const QelBitmap& work = *h.skin->WorkBitmap();
        for (int y = 0; y < work.Height(); ++y)
            for (int x = 0; x < work.Width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (QelRgb(qRed(p), qGreen(p), qBlue(p)) != work.Pixel(x, y))
                    return testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(matches(shown()));
    // Colour changes present only their zone; a slider repaints anywhere.
    for (QelColor c : {QelRgb(255, 0, 0), QelRgb(0, 255, 0), QelRgb(0, 0, 255)}) {
        h.skin->SetButtonColor(QStringLiteral("Zone"), c, 128, true);
        EXPECT_TRUE(matches(shown()));
    }
    h.skin->SetTrackPosition(QStringLiteral("Track"), 8);
    h.skin->Present();
    EXPECT_TRUE(matches(shown()));
}

// A per-element picture for a look nothing shows yet waits for that look's
// image instead of having it decoded; once decoded the picture is on it, in
// the order the pictures were given, also where the skin has no such image.
TEST(LazySkinImages, PerElementPicturesWaitForTheirStateImage)
{
    for (const bool hasOverImage : {true, false}) {
        SCOPED_TRACE(hasOverImage ? "with an over image" : "without one");
        SkinFolder f;
        f.StateSkin(30, 20, {QStringLiteral("A,2,2,10,10")}, QString(), hasOverImage);
        f.Bmp(QStringLiteral("first.bmp"), 10, 10, QelRgb(9, 9, 9));
        f.Bmp(QStringLiteral("second.bmp"), 10, 10, QelRgb(7, 7, 7));
        Harness h;
        ASSERT_TRUE(h.Open(f));
        const int before = SkinImages::DecodeCount();
        ASSERT_TRUE(h.skin->SetButtonImages(QStringLiteral("A"), f.Root(), QString(), QStringLiteral("first.bmp"),
                                            QString(), QString(), false));
        ASSERT_TRUE(h.skin->SetButtonImages(QStringLiteral("A"), f.Root(), QString(), QStringLiteral("second.bmp"),
                                            QString(), QString(), false));
        EXPECT_EQ(SkinImages::DecodeCount(), before) << "no state image decoded for the pictures";

        const QelBitmap* over = h.skin->Images().Look(SkinLook::Over);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->Pixel(5, 5), QelRgb(7, 7, 7)) << "the later picture wins";
        EXPECT_EQ(over->Pixel(20, 15), hasOverImage ? OVER : NORMAL) << "the rest is the state image";
        EXPECT_EQ(h.skin->Images().Look(SkinLook::Normal)->Pixel(5, 5), NORMAL);
    }
}

// What a view shows is its bitmap pixel for pixel, whatever the width and
// left edge of the area brought up to date (the rows are converted several
// pixels at a time, with a rest).
TEST(SkinPresent, TheViewShowsEveryPixelOfItsBitmapInPlace)
{
    auto bmp = QelBitmap::Create(13, 3);
    ASSERT_NE(bmp, nullptr);
    const auto paint = [&](int left, int width, int round) {
        for (int y = 0; y < 3; ++y)
            for (int x = left; x < left + width; ++x)
                bmp->SetPixel(x, y, QelRgb(17 * x + round, 80 * y + 3 * round, 255 - 11 * x - round));
    };
    paint(0, 13, 0);
    SkinView view;
    view.ShowBitmap(bmp.get());
    const auto differences = [&] {
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) {
                const QRgb p = shown.pixel(x, y);
                n += QelRgb(qRed(p), qGreen(p), qBlue(p)) != bmp->Pixel(x, y);
            }
        return n;
    };
    EXPECT_EQ(differences(), 0);
    int round = 0;
    for (int left = 0; left < 5; ++left)
        for (int width = 1; width <= 13 - left; ++width) {
            paint(left, width, ++round);
            view.ShowBitmapArea(QRect(left, 0, width, 3));
            EXPECT_EQ(differences(), 0) << "left " << left << ", width " << width;
        }
}

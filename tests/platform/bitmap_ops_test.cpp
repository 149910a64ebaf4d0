/*
 * Checks the blend and box-blur operations on QelBitmap against values worked out by hand. Each
 * case builds fresh bitmaps, either uniform ones from Filled or with pixels set one by one, then
 * runs one operation and reads pixels back, so no case sees another's output. The blend tests also
 * show which argument combinations leave the destination as it was. The blur tests show how
 * out-of-range weights and radii are treated.
 */
#include "platform/qel_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns a w by h bitmap with every pixel set to c; QelNewBitmap gives null for a size of zero or
// below, so callers pass positive sizes.
std::unique_ptr<QelBitmap> Filled(int w, int h, QelColor c)
{
    auto b = QelNewBitmap(w, h);
    b->Fill(c);
    return b;
}

} // namespace

TEST(BlendBitmaps, ChannelsFollowTheAlphaFormula)
{
    // The two colours differ in both directions so the weighting shows in every channel: at alpha
    // 64 red is (64*100 + 192*0) >> 8 = 25 and blue is (64*40 + 192*240) >> 8 = 190.
    const QelColor d = QelRgb(100, 200, 40);
    const QelColor s = QelRgb(0, 100, 240);
    // (alpha * d + (256 - alpha) * s) >> 8, per channel, worked by hand.
    const struct {
        int alpha;
        QelColor want;
    } cases[] = {
        {-5, s},
        {0, s},
        {1, QelRgb(0, 100, 239)},
        {64, QelRgb(25, 125, 190)},
        {255, QelRgb(99, 199, 40)},
        {256, d},
        {1000, d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha);
        auto dst = Filled(3, 2, d);
        auto src = Filled(3, 2, s);
        // Alpha behaves as if clamped to 0..256: -5 yields s just as 0 does, and 1000 yields d
        // just as 256 does.
        QelBlendBitmaps(dst.get(), src.get(), c.alpha);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(dst->Pixel(x, y), c.want) << x << "," << y;
        // The source is only read, so its last pixel keeps its colour.
        EXPECT_EQ(src->Pixel(2, 1), s);
    }
}

TEST(BlendBitmaps, MismatchedOrSharedBitmapsAreLeftAlone)
{
    auto dst = Filled(3, 2, QelRgb(100, 100, 100));
    auto wider = Filled(4, 2, QelRgb(0, 0, 0));
    auto taller = Filled(3, 3, QelRgb(0, 0, 0));
    QelBlendBitmaps(dst.get(), wider.get(), 0);
    QelBlendBitmaps(dst.get(), taller.get(), 0);
    // A bitmap blended with itself, a size mismatch in either direction and a null on either side
    // must all return without writing, even at alpha 0, which would otherwise copy the source over
    // the destination.
    QelBlendBitmaps(dst.get(), dst.get(), 64);
    QelBlendBitmaps(dst.get(), nullptr, 0);
    QelBlendBitmaps(nullptr, dst.get(), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst->Pixel(x, y), QelRgb(100, 100, 100));
}

TEST(BlurBitmap, ImpulseSpreadsOverTheClippedSquare)
{
    // A single pixel (red 90, blue 180) in the corner of a black 4x4 picture.
    // Each result is the sum over the square around the pixel, clipped to
    // the picture, divided by the number of pixels summed plus the weight.
    const struct {
        int weight;
        QPoint at;
        QelColor want;
    } cases[] = {
        {0, {0, 0}, QelRgb(22, 0, 45)},  // 4 pixels
        {0, {1, 0}, QelRgb(15, 0, 30)},  // 6 pixels
        {0, {0, 1}, QelRgb(15, 0, 30)},  // 6 pixels
        {0, {1, 1}, QelRgb(10, 0, 20)},  // 9 pixels
        {0, {2, 2}, QelRgb(0, 0, 0)},    // out of reach
        {3, {0, 0}, QelRgb(51, 0, 102)}, // (3*90 + 90) / 7, (3*180 + 180) / 7
        {3, {1, 1}, QelRgb(7, 0, 15)},   // 90 / 12, 180 / 12
        {-4, {0, 0}, QelRgb(22, 0, 45)}, // a negative weight counts as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << " at " << c.at.x() << "," << c.at.y());
        auto b = QelNewBitmap(4, 4);
        b->SetPixel(0, 0, QelRgb(90, 0, 180));
        // Radius 1 sums the 3x3 square. The weight adds that many extra copies of the centre pixel
        // and the same count to the divisor, with integer division. At (1,1) with weight 3 the
        // centre is black, so only 90 / (9 + 3) = 7 remains.
        QelBlurBitmap(b.get(), 1, c.weight);
        EXPECT_EQ(b->Pixel(c.at.x(), c.at.y()), c.want);
    }
}

TEST(BlurBitmap, RampIn3x3)
{
    // Red 10 * (x + 3y): 0..80.
    const struct {
        int weight;
        QPoint at;
        int red;
    } cases[] = {
        {0, {1, 1}, 40}, // 360 / 9
        {0, {0, 0}, 20}, // (0 + 10 + 30 + 40) / 4
        {0, {2, 2}, 60}, // (40 + 50 + 70 + 80) / 4
        {0, {1, 0}, 25}, // (0 + 10 + 20 + 30 + 40 + 50) / 6
        {2, {1, 1}, 40}, // (2*40 + 360) / 11
        {2, {0, 0}, 13}, // (0 + 80) / 6
        {2, {2, 2}, 66}, // (160 + 240) / 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << " at " << c.at.x() << "," << c.at.y());
        auto b = QelNewBitmap(3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                b->SetPixel(x, y, QelRgb(10 * (x + 3 * y), 0, 0));
        // With weight 2 the centre counts three times: at (0,0) the sum is 0 + 10 + 30 + 40 plus 2
        // * 0, over 4 + 2 pixels, so 80 / 6 truncates to 13.
        QelBlurBitmap(b.get(), 1, c.weight);
        EXPECT_EQ(b->Pixel(c.at.x(), c.at.y()), QelRgb(c.red, 0, 0));
    }
}

TEST(BlurBitmap, RadiusLimits)
{
    auto ramp = [] {
        auto b = QelNewBitmap(60, 1);
        for (int x = 0; x < 60; ++x)
            b->SetPixel(x, 0, QelRgb(4 * x, 0, 0));
        return b;
    };
    // Radius 30 counts as 25: pixel 0 averages x = 0..25, 4 * 12.5 = 50
    // (radius 30 would give 60).
    auto wide = ramp();
    // A radius above 25 is treated as 25, so the whole row must match the blur with radius 25 byte
    // for byte.
    QelBlurBitmap(wide.get(), 30, 0);
    EXPECT_EQ(wide->Pixel(0, 0), QelRgb(50, 0, 0));
    auto capped = ramp();
    QelBlurBitmap(capped.get(), 25, 0);
    // The bitmap is one row high, so Stride bytes cover all of its pixels.
    EXPECT_EQ(std::memcmp(wide->Bits(), capped->Bits(), static_cast<size_t>(wide->Stride())), 0);

    for (int radius : {0, -3}) {
        SCOPED_TRACE(radius);
        auto b = ramp();
        // A radius of zero or below must leave every byte as it was.
        QelBlurBitmap(b.get(), radius, 0);
        const auto untouched = ramp();
        EXPECT_EQ(std::memcmp(b->Bits(), untouched->Bits(), static_cast<size_t>(b->Stride())), 0);
    }
    QelBlurBitmap(nullptr, 3, 0); // no crash
}

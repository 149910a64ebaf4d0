#include "platform/qel_bitmap.h"

#include <gtest/gtest.h>

TEST(Bitmap, SizesAndPixels)
{
    EXPECT_EQ(QelNewBitmap(0, 5), nullptr);
    EXPECT_EQ(QelNewBitmap(5, -1), nullptr);
    auto b = QelNewBitmap(3, 2);
    ASSERT_NE(b, nullptr);
    b->SetPixel(2, 1, QelRgb(1, 2, 3));
    EXPECT_EQ(b->Pixel(2, 1), 0x030201u);
    const uint8_t* p = b->ScanLine(1) + 6;
    EXPECT_EQ(p[0], 3); // blue first in memory
    EXPECT_EQ(p[2], 1);
}

// A decoder's bitmap is not cleared first, but its size checks are those of
// Create and the row padding is defined: a whole-buffer comparison or a
// checksum of two equal pictures must agree.
TEST(Bitmap, BitmapsForOverwriteHaveCreatesLimitsAndClearPadding)
{
    EXPECT_EQ(QelBitmap::CreateForOverwrite(0, 5), nullptr);
    EXPECT_EQ(QelBitmap::CreateForOverwrite(5, -1), nullptr);
    EXPECT_EQ(QelBitmap::CreateForOverwrite(QelBitmap::MAX_PIXELS / 2 + 1, 2), nullptr);
    for (int width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(width);
        auto b = QelBitmap::CreateForOverwrite(width, 3);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Stride() % 4, 0);
        for (int y = 0; y < 3; ++y)
            for (int i = width * 3; i < b->Stride(); ++i)
                EXPECT_EQ(b->ScanLine(y)[i], 0) << "row " << y << " byte " << i;
    }
}

TEST(Bitmap, ClipKeepsTheTopLeftPixelsAndClearsPadding)
{
    auto b = QelBitmap::Create(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            b->SetPixel(x, y, QelRgb(x * 40, y * 60, 7));
    b->Clip(3, 2);
    ASSERT_EQ(b->Width(), 3);
    ASSERT_EQ(b->Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b->Pixel(x, y), QelRgb(x * 40, y * 60, 7));
        for (int i = 9; i < b->Stride(); ++i)
            EXPECT_EQ(b->ScanLine(y)[i], 0);
    }
}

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

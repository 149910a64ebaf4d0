/*
 * Checks the start value of each 16-bit checksum, that each one adds the plain byte sum to it, and
 * that carries out of 16 or 8 bits are dropped.
 */
#include "platform/checksums.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Checksums, StartValuesAndWrapAround)
{
    const uint8_t bytes[] = {0x01, 0xFF, 0x80};
    // With no bytes the result is the start value; the three bytes add 0x01 + 0xFF + 0x80 = 0x180.
    EXPECT_EQ(Sum16(bytes, 0), 0x8B81);
    EXPECT_EQ(Sum16(bytes, 3), 0x8B81 + 0x180);
    EXPECT_EQ(DongleSum16(bytes, 3), 0x3EF6 + 0x180);
    EXPECT_EQ(LightSyncSum16(bytes, 3), 0x5678 + 0x180);
    EXPECT_EQ(MacroLibrarySum16(bytes, 3), 0xDBDB + 0x180);
    EXPECT_EQ(MacroFileSum16(bytes, 3), 0x9999 + 0x180);
    EXPECT_EQ(Sum8(bytes, 3), 0x80);

    // 0x9999 + 300 * 0xFF = 0x1C46D: the carry is dropped.
    const std::vector<uint8_t> full(300, 0xFF);
    EXPECT_EQ(MacroFileSum16(full.data(), full.size()), 0xC46D);
}

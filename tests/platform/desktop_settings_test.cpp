/*
 * Checks the keyboard repeat conversions between the setting indices and milliseconds or repeats
 * per second in both directions, including clamping of out-of-range inputs.
 */
#include "platform/desktop_settings.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DesktopSettings, RepeatScalesMapBothWays)
{
    EXPECT_EQ(RepeatDelayMs(0), 250);
    EXPECT_EQ(RepeatDelayMs(3), 1000);
    EXPECT_DOUBLE_EQ(RepeatRatePerSecond(0), 2.5);
    EXPECT_DOUBLE_EQ(RepeatRatePerSecond(31), 30.0);
    for (int d = 0; d <= 3; ++d)
        EXPECT_EQ(RepeatDelayFromMs(RepeatDelayMs(d)), d);
    // The server keeps whole milliseconds between repeats: every rate must
    // survive that rounding.
    for (int s = 0; s <= 31; ++s) {
        // E.g. index 31 is 30 per second, stored as a 33 ms interval; 1000/33 is about 30.3 per
        // second, which must still map back to 31.
        const long interval = std::lround(1000.0 / RepeatRatePerSecond(s));
        EXPECT_EQ(RepeatRateFromPerSecond(1000.0 / interval), s) << s;
    }
    // Inputs beyond either end clamp: 5000 ms gives the top delay index 3, and 0.1 per second
    // gives speed 0.
    EXPECT_EQ(RepeatDelayFromMs(5000), 3);
    EXPECT_EQ(RepeatRateFromPerSecond(0.1), 0);
}

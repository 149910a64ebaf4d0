// Picking a colour for a keyboard that shows only eight.
#include "devices/keyboard_effects.h"

#include <gtest/gtest.h>

TEST(BasicColors, ACloseColourBecomesTheNearestBasicOne)
{
    const struct {
        QelColor picked;
        int expected;
    } cases[] = {
        {QelRgb(255, 0, 0), 0},     {QelRgb(250, 10, 5), 0},    {QelRgb(255, 90, 10), 1},
        {QelRgb(230, 240, 20), 2},  {QelRgb(0, 0, 200), 5},     {QelRgb(40, 60, 255), 5},
        {QelRgb(240, 240, 240), 7}, {QelRgb(200, 30, 220), 6},  {QelRgb(10, 250, 240), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestBasicColor(c.picked), c.expected)
            << QelRed(c.picked) << "," << QelGreen(c.picked) << "," << QelBlue(c.picked);
    for (int i = 0; i < BASIC_COLOR_COUNT; ++i)
        EXPECT_EQ(NearestBasicColor(BasicColor(i)), i);
}

// A channel's spin arrow must always move somewhere when it can: the step
// goes to the nearest basic colour that lies that way on the channel.
TEST(BasicColors, SteppingAChannelReachesAnotherColourOrNone)
{
    const struct {
        int from, channel, direction, expected;
    } cases[] = {
        {0, 1, +1, 1},  // red, green up: orange
        {1, 1, +1, 2},  // orange, green up: yellow
        {2, 1, -1, 1},  // yellow, green down: orange
        {5, 0, +1, 6},  // blue, red up: magenta
        {0, 0, +1, -1}, // red is at full red already
        {5, 0, -1, -1}, // blue has no red to lose
        {7, 2, -1, 2},  // white, blue down: yellow
        {0, 3, +1, -1}, // no such channel
        {0, 1, 0, -1},  // no direction
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepBasicColor(c.from, c.channel, c.direction), c.expected)
            << "from " << c.from << " channel " << c.channel << " direction " << c.direction;
}

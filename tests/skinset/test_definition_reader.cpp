// The tests read the generated definition files with their own small reader;
// these cases pin it to the toolkit's rules so that the other tests see the
// elements the program will see.
#include "definition_reader.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* value;
    int offsetX;
    bool built;
    Edges rect;
    Edges caption;
    bool oneShot;
    int slantLeft, slantRight;
};

constexpr int kWidth = 200, kHeight = 100;

const LineCase kCases[] = {
    {"Btn,ONCE,10,20,30,40", 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, true, 0, 0},
    {"Btn,10,20,30,40", 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, false, 0, 0},
    {"Btn,10,20,0,40", 0, false, {}, {}, false, 0, 0},
    {",10,20,30,40", 0, false, {}, {}, false, 0, 0},
    {"Btn", 0, false, {}, {}, false, 0, 0},
    // Reaching the picture's edge leaves the last column and row out.
    {"Btn,170,60,30,40", 0, true, {170, 60, 199, 99}, {170, 60, 199, 99}, false, 0, 0},
    {"Btn,10,20,30,40", 5, true, {15, 20, 45, 60}, {15, 20, 45, 60}, false, 0, 0},
    // The text rectangle is compared unshifted: its x span (12..22) starts
    // left of the shifted element, so only its y span is taken.
    {"Btn,10,20,30,40,12,22,10,10", 5, true, {15, 20, 45, 60}, {15, 22, 45, 32}, false, 0, 0},
    {"Btn,10,20,30,40,14,24,20,30", 0, true, {10, 20, 40, 60}, {14, 24, 34, 54}, false, 0, 0},
    {"Btn,10,20,30,40,6", 0, true, {10, 20, 40, 60}, {16, 20, 40, 60}, false, 6, 6},
    {"Tab,10,40,120,30,12,-12", 0, true, {10, 40, 130, 70}, {22, 40, 118, 70}, false, 12, -12},
    // Numbers that stop early keep the defaults for the rest.
    {"Btn,10,20,30,40,x", 0, true, {10, 20, 40, 60}, {10, 20, 40, 60}, false, 0, 0},
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.value << " (offset x " << c.offsetX << ")";
}

class ButtonLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ButtonLineTest, BuildsTheToolkitsElement)
{
    const LineCase& c = GetParam();
    const auto e = ReadButtonLine(QString::fromLatin1(c.value), c.offsetX, 0, kWidth, kHeight);
    ASSERT_EQ(e.has_value(), c.built) << c.value;
    if (!e)
        return;
    EXPECT_EQ(e->rect, c.rect) << c.value;
    EXPECT_EQ(e->caption, c.caption) << c.value;
    EXPECT_EQ(e->oneShot, c.oneShot) << c.value;
    EXPECT_EQ(e->slantLeft, c.slantLeft) << c.value;
    EXPECT_EQ(e->slantRight, c.slantRight) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Lines, ButtonLineTest, testing::ValuesIn(kCases));

} // namespace

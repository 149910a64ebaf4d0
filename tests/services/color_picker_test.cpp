/*
 * Tests the colour picker that MainServices builds: a ColorPanel, a ColorTrackBar and numeric
 * TCenterEdit fields whose callbacks the fixture records. ClampColorNumberText is tested on its
 * own first. The setters change the HSV colour shared by the panel and the bar without any report.
 * A user click reports the full colour, with the part that was clicked as its source, and the
 * other part follows silently.
 */
#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_picker.h"
#include "skin/color_track_bar.h"
#include "app/services/main_services.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct ClampCase {
    const char* text;
    const char* clamped;
};

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first callback records each colour the user picks along with its source widget, the
        // second is passed as null, and the third records the index and text of an edit on each
        // change.
        ASSERT_TRUE(services.CreatePooledColorPicker(
            &picker, [&](QWidget* source, QelColor c) { colours.emplace_back(source, c); }, nullptr,
            [&](TCenterEdit* edit, int index) { numbers.emplace_back(index, edit->text()); }));
        form.resize(400, 300);
        // The panel is 360 by 256 and the bar 256 wide, so each pixel is one step of hue,
        // saturation or value.
        picker->Panel()->setGeometry(0, 0, 360, 256);
        picker->TrackBar()->setGeometry(0, 260, 256, 12);
    }

    QWidget form;
    MainServices services{&form};
    QPointer<ColorPicker> picker;
    std::vector<std::pair<QWidget*, QelColor>> colours;
    std::vector<std::pair<int, QString>> numbers;
};

} // namespace

TEST(ColorNumberClamp, OutOfRangeAndNonNumbersAreReplaced)
{
    // Non-numbers, exponent text among them, become "0", negative values become 0 and values above
    // 255 become 255.
    const ClampCase cases[] = {
        {"", "0"},     {"abc", "0"},   {"-1", "0"},     {"-300", "0"}, {"0", "0"},     {"7", "7"},
        {"255", "255"}, {"256", "255"}, {"300", "255"}, {"999", "255"}, {"1e3", "0"},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(ClampColorNumberText(QString::fromUtf8(c.text)), QString::fromUtf8(c.clamped)) << c.text;
}

TEST_F(ColorPickerTest, TypedNumbersAreClampedBeforeTheCallbackSeesThem)
{
    TCenterEdit* red = picker->Edit(0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->maxLength(), 3);
    // Typing "300" passes through "3", "30" and "300". The last is clamped to "255" before the
    // callback runs, so three reports arrive and none of them holds "300".
    QTest::keyClicks(red, QStringLiteral("300"));
    EXPECT_EQ(red->text(), QStringLiteral("255"));
    // Once per change, and never with the unclamped text.
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2], std::make_pair(0, QStringLiteral("255")));
    EXPECT_EQ(numbers[1].second, QStringLiteral("30"));

    numbers.clear();
    // setText goes through the same clamp and callback, and the reports arrive in call order.
    picker->Edit(2)->setText(QStringLiteral("-5"));
    picker->Edit(1)->setText(QStringLiteral("x"));
    EXPECT_EQ(picker->Edit(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(picker->Edit(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(numbers, (std::vector<std::pair<int, QString>>{{2, "0"}, {1, "0"}}));
    // Only the indexes 0 to 2 exist.
    EXPECT_EQ(picker->Edit(3), nullptr);
}

TEST_F(ColorPickerTest, PartsStartHiddenWithoutTabStopsAndTheCrossColourOnBoth)
{
    for (QWidget* w : std::initializer_list<QWidget*>{picker->Panel(), picker->TrackBar(), picker->Edit(0)}) {
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->parent(), &form);
    }
    EXPECT_EQ(picker->Panel()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(picker->TrackBar()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(picker->Panel()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(picker->Panel()->CrossColor(), QelRgb(255, 255, 255));
    // The bar draws its arrows in the panel's cross colour and keeps a pointer to the panel it
    // follows.
    EXPECT_EQ(picker->TrackBar()->ArrowColor(), picker->Panel()->CrossColor());
    EXPECT_EQ(picker->TrackBar()->ArrowWidth(), 5);
    EXPECT_EQ(picker->TrackBar()->Panel(), picker->Panel());
}

TEST_F(ColorPickerTest, SettersMoveBothPartsWithoutReporting)
{
    picker->Panel()->SetColor(QelRgb(0, 0, 255)); // blue: hue 240, full saturation and value
    EXPECT_TRUE(colours.empty());
    EXPECT_EQ(picker->Panel()->Color(), QelRgb(0, 0, 255));
    // The bar shows the V of HSV: 255 for pure blue.
    EXPECT_EQ(picker->TrackBar()->Value(), 255);
    EXPECT_EQ(picker->TrackBar()->Hsv().hue, 240);

    // Greys and black keep the hue (and black the saturation) they had.
    picker->Panel()->SetColor(QelRgb(0, 0, 0));
    EXPECT_EQ(picker->Panel()->Hsv().hue, 240);
    EXPECT_EQ(picker->Panel()->Hsv().saturation, 255);
    EXPECT_EQ(picker->TrackBar()->Value(), 0);
    EXPECT_TRUE(colours.empty());
}

TEST_F(ColorPickerTest, UserPicksReportTheFullColourFromTheirOwnPart)
{
    ColorPanel* panel = picker->Panel();
    ColorTrackBar* bar = picker->TrackBar();
    panel->SetColor(QelRgb(255, 255, 255));
    // Both axes run from their maximum: the top-left corner is hue 359 at
    // full saturation, the right edge hue 0.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->PointOf({0, 255, 0}));
    // PointOf gives the pixel for hue 0 at full saturation. The value 255 kept from white makes
    // the reported colour pure red, with the panel as its source.
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].first, panel);
    EXPECT_EQ(colours[0].second, QelRgb(255, 0, 0));
    EXPECT_EQ(bar->Hsv().hue, 0); // the bar follows without reporting
    EXPECT_EQ(bar->Hsv().saturation, 255);
    EXPECT_EQ(panel->HsvAt(QPoint(0, 0)).hue, 359);
    EXPECT_EQ(panel->HsvAt(QPoint(0, 255)).saturation, 0);

    // Half way along the bar: half the value, reported by the bar alone.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(128, 6));
    // On the 256-wide bar, x = 128 gives value 128. Hue and saturation stay as the panel click
    // left them, so the colour is (128, 0, 0).
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1].first, bar);
    EXPECT_EQ(colours[1].second, QelRgb(128, 0, 0));
    EXPECT_EQ(panel->Hsv().value, 128);
    EXPECT_EQ(panel->Color(), QelRgb(128, 0, 0));
}

TEST_F(ColorPickerTest, AVerticalBarGrowsUpwards)
{
    ColorTrackBar* bar = picker->TrackBar();
    bar->setGeometry(0, 0, 12, 256);
    bar->SetOrientation(Qt::Vertical);
    // In vertical orientation the value counts up from the bottom: the top row is 255.
    EXPECT_EQ(bar->ValueAt(QPoint(6, 0)), 255);
    EXPECT_EQ(bar->ValueAt(QPoint(6, 255)), 0);
    EXPECT_EQ(bar->ValueAt(QPoint(6, 999)), 0); // clamped to the bar
}

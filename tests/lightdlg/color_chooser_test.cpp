// The colour chooser's rules for the user colour slots and the read-out.
#include "dialogs/color_chooser.h"

#include <gtest/gtest.h>

namespace {

// Each slot i gets the grey QelRgb(i, i, i), so every slot is filled and holds a different value;
// a test can tell slot 3 from slot 4 by colour alone and empties only the slots it needs with
// USER_COLOR_EMPTY.
ColorChooserState Full()
{
    ColorChooserState s;
    for (int i = 0; i < USER_COLOR_SLOTS; ++i)
        s.UserColors[static_cast<size_t>(i)] = QelRgb(i, i, i);
    return s;
}

} // namespace

TEST(ColorChooser, RgbTextIsRedGreenBlue)
{
    // Each row pairs a stored colour with its read-out. Red is the lowest byte and blue the third,
    // so 0x00563412 reads as red 12, green 34, blue 56, giving "123456".
    const struct {
        QelColor color;
        const char* text;
    } cases[] = {
        {0x000000FF, "FF0000"}, // red sits in the low byte of a colour
        {0x0000FF00, "00FF00"},
        {0x00FF0000, "0000FF"},
        {0x00563412, "123456"},
        {0x00000000, "000000"},
    };
    for (const auto& c : cases) {
        ColorChooserState s;
        s.Current = c.color;
        EXPECT_EQ(s.RgbText(), QString(c.text)) << std::hex << c.color;
    }
}

TEST(ColorChooser, ChannelsAreClampedAndIndependent)
{
    ColorChooserState s;
    s.Current = QelRgb(10, 20, 30);
    // SetChannel clamps its value into 0..255, so 300 becomes 255 and -4 becomes 0. An unknown
    // channel index changes nothing, and the other two channels keep their values each time.
    s.SetChannel(CHANNEL_GREEN, 300);
    EXPECT_EQ(s.Current, QelRgb(10, 255, 30));
    s.SetChannel(CHANNEL_RED, -4);
    EXPECT_EQ(s.Current, QelRgb(0, 255, 30));
    s.SetChannel(7, 99); // no such channel
    EXPECT_EQ(s.Current, QelRgb(0, 255, 30));
    EXPECT_EQ(s.Channel(CHANNEL_BLUE), 30);
}

TEST(ColorChooser, PickingAUserBox)
{
    ColorChooserState s = Full();
    s.UserColors[4] = USER_COLOR_EMPTY;
    s.Current = 0x00ABCDEF;

    // Ctrl stores the current colour and keeps it; nothing gets marked.
    EXPECT_FALSE(s.ClickUserSlot(2, true));
    EXPECT_EQ(s.UserColors[2], 0x00ABCDEFu);
    EXPECT_EQ(s.Current, 0x00ABCDEFu);
    EXPECT_EQ(s.Marked, -1);

    // A plain click takes the slot's colour and marks it; an empty one is black.
    EXPECT_TRUE(s.ClickUserSlot(3, false));
    EXPECT_EQ(s.Current, QelRgb(3, 3, 3));
    EXPECT_EQ(s.Marked, 3);
    EXPECT_TRUE(s.ClickUserSlot(4, false));
    EXPECT_EQ(s.Current, 0u);
    EXPECT_EQ(s.UserColors[4], USER_COLOR_EMPTY);

    // USER_COLOR_SLOTS is one past the last slot. The click returns false, Current is not changed
    // and the mark stays on slot 4 from the click before.
    EXPECT_FALSE(s.ClickUserSlot(USER_COLOR_SLOTS, false));
    EXPECT_EQ(s.Marked, 4);
}

TEST(ColorChooser, AppendToUser)
{
    const QelColor colour = 0x00102030;
    const struct {
        const char* name;
        int emptySlot; // -1: every slot filled
        int marked;
        int written;    // slot written, -1 none
        bool enabledAfter;
    } cases[] = {
        {"marked slot is overwritten", 6, 2, 2, true},
        {"nothing marked: first empty slot, which gets marked", 6, -1, 6, true},
        {"nothing marked, all filled: switched off", -1, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from all slots filled, then empties at most one slot, so the first empty
        // slot is known.
        ColorChooserState s = Full();
        if (c.emptySlot >= 0)
            s.UserColors[static_cast<size_t>(c.emptySlot)] = USER_COLOR_EMPTY;
        s.Marked = c.marked;
        s.Current = colour;
        // The whole array is copied so that the check below proves that only the written slot
        // changed.
        const auto before = s.UserColors;
        EXPECT_EQ(s.AppendToUser(), c.written);
        EXPECT_EQ(s.AppendEnabled, c.enabledAfter);
        auto expected = before;
        if (c.written >= 0) {
            expected[static_cast<size_t>(c.written)] = colour;
            EXPECT_EQ(s.Marked, c.written);
        }
        EXPECT_EQ(s.UserColors, expected);
        EXPECT_EQ(s.Current, colour);
    }

    // Picking a box switches appending on again.
    ColorChooserState s = Full();
    s.AppendToUser();
    ASSERT_FALSE(s.AppendEnabled);
    s.ClickUserSlot(1, false);
    EXPECT_TRUE(s.AppendEnabled);
}

TEST(ColorChooser, SlotsShowOnlyTheirColourBytes)
{
    EXPECT_EQ(ColorChooserState::SlotColor(USER_COLOR_EMPTY), 0u);
    // SlotColor keeps only the low three colour bytes, so 0x7F00FF00 shows as 0x0000FF00.
    // USER_COLOR_EMPTY shows as 0, which is black.
    EXPECT_EQ(ColorChooserState::SlotColor(0x7F00FF00), 0x0000FF00u);
    EXPECT_EQ(ColorChooserState::SlotColor(0x00FFFFFF), 0x00FFFFFFu);
}

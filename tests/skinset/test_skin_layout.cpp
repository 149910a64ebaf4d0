// How the skins fit together and what the element kinds need of their
// pictures: pages inside the main window's bay, the keyboard picture on its
// pages, check buttons with a checked look, sliders that take their thumbs,
// and the keyboard's lighting zones in its ColorMask.
#include "skin/names/skin_names.h"
#include "skin_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace skin_names;

bool Intersect(const Edges& a, const Edges& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Edges& inner, const Edges& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(SkinLayout, DevicePagesFitThePageBayOfTheMainWindow)
{
    const auto main = ReadSkin(main_window::FILE_NAME);
    ASSERT_TRUE(main);
    const DefinitionElement* bay = main->Find(Q(main_window::PAGE_POS));
    ASSERT_NE(bay, nullptr);
    for (const Name page : {v618_performance::FILE_NAME, v618_backlight::FILE_NAME, v618_assignment::FILE_NAME,
                            r27qd_performance::FILE_NAME, r27qd_assignment::FILE_NAME}) {
        const auto skin = ReadSkin(page);
        ASSERT_TRUE(skin);
        EXPECT_LE(skin->normalWidth, bay->rect.Width()) << page;
        EXPECT_LE(skin->normalHeight, bay->rect.Height()) << page;
    }
}

// The keyboard picture goes to "Keyboard Pos" of the backlight page and stays
// in front on all three keyboard pages: it must fill that place, and no
// element of any keyboard page may lie under it.
TEST(SkinLayout, KeyboardPictureFillsItsPlaceOnEveryKeyboardPage)
{
    const auto backlight = ReadSkin(v618_backlight::FILE_NAME);
    const auto keyboard = ReadSkin(v618_keyboard::FILE_NAME);
    ASSERT_TRUE(backlight && keyboard);
    const DefinitionElement* place = backlight->Find(Q(v618_backlight::KEYBOARD_POS));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rect.Width(), keyboard->normalWidth);
    EXPECT_EQ(place->rect.Height(), keyboard->normalHeight);
    for (const Name page : {v618_performance::FILE_NAME, v618_backlight::FILE_NAME, v618_assignment::FILE_NAME}) {
        const auto skin = ReadSkin(page);
        ASSERT_TRUE(skin);
        EXPECT_TRUE(Inside(place->rect, {0, 0, skin->normalWidth, skin->normalHeight})) << page;
        for (const DefinitionElement& e : skin->elements) {
            if (e.name != Q(v618_backlight::KEYBOARD_POS)) {
                EXPECT_FALSE(Intersect(e.rect, place->rect)) << page << ": \"" << qPrintable(e.name)
                                                             << "\" lies under the keyboard picture";
            }
        }
    }
}

TEST(SkinLayout, InsertPagesFitTheirBayInTheMacroManager)
{
    const auto manager = ReadSkin(macro_manager::FILE_NAME);
    ASSERT_TRUE(manager);
    const DefinitionElement* bay = manager->Find(Q(macro_manager::PAGE_INSERT_OPTION));
    ASSERT_NE(bay, nullptr);
    for (const Name page : {macro_insert::FILE_NAME, macro_insert_delay::FILE_NAME}) {
        const auto skin = ReadSkin(page);
        ASSERT_TRUE(skin);
        EXPECT_LE(skin->normalWidth, bay->rect.Width()) << page;
        EXPECT_LE(skin->normalHeight, bay->rect.Height()) << page;
    }
    // The bay is an area of its own: a sub-page laid over live elements would
    // hide them.
    for (const DefinitionElement& e : manager->elements) {
        if (e.name != Q(macro_manager::PAGE_INSERT_OPTION)) {
            EXPECT_FALSE(Intersect(e.rect, bay->rect)) << qPrintable(e.name);
        }
    }
}

struct NamedElements {
    Name file;
    std::vector<Name> names;
};

// Check buttons and radio groups show their checked state with the Down image.
const NamedElements kCheckButtons[] = {
    {main_window::FILE_NAME, {main_window::PAGE1, main_window::PAGE2, main_window::PAGE3, main_window::PAGE4}},
    {v618_performance::FILE_NAME, {v618_performance::KEY_STD_MODE, v618_performance::KEY_GAME_MODE}},
    {v618_backlight::FILE_NAME,
     {v618_backlight::LIGHTEFFECT, v618_backlight::LIGHTEFFECT_USERMODE, v618_backlight::LIGHTEFFECT_BREATHMODE,
      v618_backlight::BASIC_COLOR1, v618_backlight::BASIC_COLOR8}},
    {v618_assignment::FILE_NAME,
     {v618_assignment::G_MODE_ON, v618_assignment::G_MODE_OFF, v618_assignment::G_MODE_OPTION_DIS_ALT_TAB,
      v618_assignment::G_MODE_OPTION_DIS_ALT_F4, v618_assignment::G_MODE_OPTION_DIS_SHIFT_TAB,
      v618_assignment::G_MODE_OPTION_DIS_WIN, v618_assignment::G_MODE_OPTION_SWAP_WASD}},
    {r27qd_performance::FILE_NAME,
     {r27qd_performance::DPI1_MODE, r27qd_performance::DPI6_MODE, r27qd_performance::CURSOR_ACCELERATION}},
    {macro_manager::FILE_NAME,
     {macro_manager::BUTTON_START_RECORD, macro_manager::BUTTON_LOOPTIMES, macro_manager::BUTTON_LOOPTIMES_UNTIL_PRESS,
      macro_manager::BUTTON_LOOPTIMES_UNTIL_RELEASE, macro_manager::BUTTON_DELAY_ON, macro_manager::BUTTON_DELAY_OFF,
      macro_manager::BUTTON_DELAY_ON_FIXED, macro_manager::BUTTON_DELAY_ON_OFF, macro_manager::RECORD_AFTER,
      macro_manager::RECORD_BEFORE, macro_manager::MACRO_ITEM_INSERT}},
    {macro_insert::FILE_NAME,
     {macro_insert::BUTTON_START_RECORD, macro_insert::BUTTON_DELAY_ON, macro_insert::BUTTON_DELAY_OFF,
      macro_insert::BUTTON_DELAY_ON_FIXED, macro_insert::BUTTON_DELAY_ON_OFF}},
    {shortcut::FILE_NAME, {shortcut::NONE, shortcut::CTRL, shortcut::SHIFT, shortcut::ALT, shortcut::WIN_PLUS}},
    {select_macro::FILE_NAME, {select_macro::REPEAT_TIMES, select_macro::REPEAT_ALWAYS, select_macro::REPEAT_BREAK}},
    {synchronize::FILE_NAME,
     {synchronize::DEVICE_ICON_KEYBOARD, synchronize::DEVICE_ICON_HUB, synchronize::LED_RGB_MODE,
      synchronize::LED_SINGLE_MODE}},
    {profile_manager::FILE_NAME, {profile_manager::PROFILE1, profile_manager::PROFILE1_1, profile_manager::PROFILE5}},
    {update_hint::FILE_NAME, {update_hint::DEVICESEL1, update_hint::DEVICESEL10}},
};

TEST(SkinLayout, CheckButtonsHaveACheckedLook)
{
    for (const NamedElements& set : kCheckButtons) {
        const auto skin = ReadSkin(set.file);
        ASSERT_TRUE(skin);
        const auto normal = LoadPicture(skin->ImagePath(QStringLiteral("Normal")));
        const auto down = LoadPicture(skin->ImagePath(QStringLiteral("Down")));
        ASSERT_TRUE(normal && down) << set.file;
        for (const Name name : set.names) {
            const DefinitionElement* e = skin->Find(Q(name));
            ASSERT_NE(e, nullptr) << set.file << ": " << name;
            EXPECT_FALSE(SameRegion(*normal, *down, e->rect)) << set.file << ": \"" << name << "\" looks the same checked";
        }
    }
}

// Horizontal sliders take thumb variant 0 ("scroll_arrow_up.bmp"); the
// toolkit drops the thumb picture when it does not fit the track.
const NamedElements kSliders[] = {
    {v618_performance::FILE_NAME, {v618_performance::REPEAT_DELAY, v618_performance::REPEAT_SPEED}},
    {v618_backlight::FILE_NAME, {v618_backlight::BRIGHTNESS, v618_backlight::SPEED}},
    {r27qd_performance::FILE_NAME,
     {r27qd_performance::CLICK_TRACKBAR, r27qd_performance::CURSOR_SPEED_TRACKBAR,
      r27qd_performance::REPORT_RATE_TRACKBAR}},
    {synchronize::FILE_NAME,
     {synchronize::LIGHT_SPEED_TRACKBAR, synchronize::LIGHT_BRIGHT_TRACKBAR, synchronize::RED, synchronize::GREEN,
      synchronize::BLUE}},
    {color_choice::FILE_NAME, {color_choice::RED, color_choice::GREEN, color_choice::BLUE}},
};

TEST(SkinLayout, SlidersTakeTheirThumbs)
{
    for (const int variant : {0, 1}) {
        const auto thumb = LoadPicture(SkinsFolder() + Q(images::THUMBS[variant * 2]));
        ASSERT_TRUE(thumb);
        for (const NamedElements& set : kSliders) {
            const auto skin = ReadSkin(set.file);
            ASSERT_TRUE(skin);
            for (const Name name : set.names) {
                const DefinitionElement* e = skin->Find(Q(name));
                ASSERT_NE(e, nullptr) << set.file << ": " << name;
                EXPECT_GT(e->rect.Width(), e->rect.Height()) << name << " is not a horizontal slider";
                EXPECT_LE(thumb->Width(), e->rect.Width()) << name;
                EXPECT_LE(thumb->Height(), e->rect.Height()) << name;
                // Room for the thumb to travel over every position.
                EXPECT_GE(e->rect.Width() - thumb->Width(), 3 * thumb->Width()) << name;
            }
        }
    }
}

// A slider's minimum is at its left end. The captions at its ends must say
// what that end does: the shortest repeat delay (0.25 s) makes keys repeat
// soonest, so "fast" belongs at the left of the delay track, while the
// lowest repeat rate is the slow end of the rate track.
TEST(SkinLayout, SliderEndCaptionsMatchWhatEachEndDoes)
{
    const struct {
        Name file, slider, leftCaption, rightCaption;
    } cases[] = {
        {v618_performance::FILE_NAME, v618_performance::REPEAT_DELAY, v618_performance::FAST_CAPTION,
         v618_performance::SLOW_CAPTION},
        {v618_performance::FILE_NAME, v618_performance::REPEAT_SPEED, v618_performance::REPEAT_SPEED_SLOW_CAPTION,
         v618_performance::REPEAT_SPEED_FAST_CAPTION},
    };
    for (const auto& c : cases) {
        const auto skin = ReadSkin(c.file);
        ASSERT_TRUE(skin);
        const DefinitionElement* slider = skin->Find(Q(c.slider));
        const DefinitionElement* left = skin->Find(Q(c.leftCaption));
        const DefinitionElement* right = skin->Find(Q(c.rightCaption));
        ASSERT_TRUE(slider && left && right) << c.slider;
        const int middle = (slider->rect.left + slider->rect.right) / 2;
        EXPECT_LT((left->rect.left + left->rect.right) / 2, middle) << c.leftCaption << " under " << c.slider;
        EXPECT_GT((right->rect.left + right->rect.right) / 2, middle) << c.rightCaption << " under " << c.slider;
    }
}

// The sidebar and footer buttons carry grey captions (0x808080) at rest;
// their plates must be dark enough to read them: large bold text needs 3:1
// at the least, and these buttons are the main window's controls, so 4:1
// (the plates of old gave 3.6). Two-line captions need a margin above and
// below.
TEST(SkinLayout, MainButtonsAreReadable)
{
    const auto luminance = [](QelColor c) {
        const auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(QelRed(c)) + 0.7152 * lin(QelGreen(c)) + 0.0722 * lin(QelBlue(c));
    };
    const auto main = ReadSkin(main_window::FILE_NAME);
    ASSERT_TRUE(main);
    const auto normal = LoadPicture(main->ImagePath(QStringLiteral("normal")));
    ASSERT_TRUE(normal);
    const double text = luminance(0x808080);
    for (const Name name : {main_window::PROFILE_MANAGEMENT, main_window::IMPORT, main_window::EXPORT,
                            main_window::RESET_DEFAULT, main_window::LIGHT_SYNC, main_window::OK, main_window::APPLY,
                            main_window::CANCEL, main_window::RESET}) {
        const DefinitionElement* e = main->Find(Q(name));
        ASSERT_NE(e, nullptr) << name;
        // The plate behind the text: the mean inside the caption area, its
        // border left out.
        double sum = 0;
        int count = 0;
        for (int y = e->caption.top + 3; y < e->caption.bottom - 3; ++y)
            for (int x = e->caption.left + 3; x < e->caption.right - 3; ++x, ++count)
                sum += luminance(normal->Pixel(x, y));
        ASSERT_GT(count, 0) << name;
        const double plate = sum / count;
        EXPECT_GE((text + 0.05) / (plate + 0.05), 4.0) << name;
    }
    for (const Name name : {main_window::PROFILE_MANAGEMENT, main_window::LIGHT_SYNC}) {
        const DefinitionElement* e = main->Find(Q(name));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_GE(e->caption.Height(), 50) << name << ": two lines of 14-point capitals need room";
    }
}

// The keyboard's lighting elements are colour overlays with key colour
// black: the program tints exactly the pixels that are black in the
// ColorMask. Each zone needs such pixels, and none may lie outside the
// zones, where no overlay would ever reach them.
TEST(SkinLayout, KeyboardLightingZonesAreBlackInTheColorMask)
{
    const auto skin = ReadSkin(v618_keyboard::FILE_NAME);
    ASSERT_TRUE(skin);
    const auto mask = LoadPicture(skin->ImagePath(QStringLiteral("ColorMask")));
    ASSERT_TRUE(mask);
    std::vector<Edges> zones;
    for (const Name name : v618_keyboard::ALL_NAMES) {
        const DefinitionElement* e = skin->Find(Q(name));
        ASSERT_NE(e, nullptr) << name;
        const int area = e->rect.Width() * e->rect.Height();
        const int black = CountColor(*mask, e->rect, 0);
        EXPECT_GT(black, area / 8) << name << " has too few lit pixels";
        for (const Edges& other : zones)
            EXPECT_FALSE(Intersect(e->rect, other)) << name << " overlaps another zone";
        zones.push_back(e->rect);
    }
    int stray = 0;
    for (int y = 0; y < mask->Height(); ++y)
        for (int x = 0; x < mask->Width(); ++x)
            if (mask->Pixel(x, y) == 0 &&
                std::none_of(zones.begin(), zones.end(), [&](const Edges& z) {
                    return x >= z.left && x < z.right && y >= z.top && y < z.bottom;
                }))
                ++stray;
    EXPECT_EQ(stray, 0);
    // Hidden overlays are painted from the Hide image: it must show the
    // keyboard, not an empty background.
    const auto hide = LoadPicture(skin->ImagePath(QStringLiteral("Hide")));
    const auto normal = LoadPicture(skin->ImagePath(QStringLiteral("Normal")));
    ASSERT_TRUE(hide && normal);
    for (const Edges& z : zones)
        EXPECT_TRUE(SameRegion(*hide, *normal, z));
}

} // namespace

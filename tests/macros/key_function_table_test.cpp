// The key function templates, the menu's shape and visibility, and how
// blocks read back from a device are mapped to menu functions.
#include "devices/device_r27qd.h"
#include "devices/key_function_table.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

KeyActionBlock Block(uint8_t kind, uint8_t functionId, uint8_t repeat, std::initializer_list<uint16_t> steps)
{
    KeyActionBlock b;
    b.Kind = kind;
    b.FunctionId = functionId;
    b.Repeat = repeat;
    b.StepCount = static_cast<uint8_t>(steps.size());
    size_t i = 0;
    for (uint16_t w : steps)
        b.Steps[i++] = w;
    return b;
}

// An unknown name records a test failure but returns a static default block. The caller's
// comparison therefore runs without dereferencing null and fails on its own.
const KeyActionBlock& Template(const char* name)
{
    const KeyActionBlock* t = FindKeyFunction(name);
    EXPECT_NE(t, nullptr) << name;
    static const KeyActionBlock none;
    return t ? *t : none;
}

} // namespace

TEST(KeyFunctionTable, TemplatesAreWhatTheMenuAssigns)
{
    const auto table = KeyFunctionTable();
    // The table must hold exactly KEY_FUNCTION_TEMPLATE_COUNT entries; if it does not, the whole
    // test stops here.
    ASSERT_EQ(table.size(), static_cast<size_t>(KEY_FUNCTION_TEMPLATE_COUNT));
    std::set<std::string_view> names;
    for (const KeyFunctionTemplate& t : table) {
        SCOPED_TRACE(std::string(t.Name));
        // insert reports false for a name already seen, so a duplicate template name fails under
        // its own trace.
        EXPECT_TRUE(names.insert(t.Name).second);
        // Nothing after the last step, except the idle word 0 of the
        // templates that start empty.
        const int first = t.Block.StepCount == 0 && t.Block.Steps[0] == 0xC00A ? 1 : t.Block.StepCount;
        for (int i = first; i < MAX_ACTION_STEPS; ++i)
            ASSERT_EQ(t.Block.Steps[static_cast<size_t>(i)], 0) << i;
    }

    // Every leaf item assigns a template whose function id is its caption,
    // except the two macro items, which carry the macro function.
    int leaves = 0;
    for (const KeyMenuItem& item : KeyAssignmentMenu()) {
        SCOPED_TRACE(std::string(item.Name));
        // Submenus have no template and return nullptr, so only leaf items are counted and
        // checked.
        const KeyActionBlock* t = MenuItemTemplate(item);
        if (!t)
            continue;
        ++leaves;
        if (item.Name == "MacroSelect" || item.Name == "MacroManagement")
            EXPECT_EQ(t->FunctionId, FUNCTION_MACRO);
        else
            EXPECT_EQ(t->FunctionId, item.CaptionId);
    }
    // Pins the number of assignable menu items, so adding or dropping an item has to be reflected
    // here.
    EXPECT_EQ(leaves, 65);
    // Both macro items resolve to the same template pointer, not merely to equal blocks.
    EXPECT_EQ(MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(FindMenuItem("MacroSelect"))]),
              MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(FindMenuItem("MacroManagement"))]));
}

TEST(KeyFunctionTable, SelectedTemplatesByteForByte)
{
    struct Case {
        const char* name;
        KeyActionBlock expected;
    };
    // The expected macro template: kind 8, function 7, repeat 1, no steps, and the idle word left
    // in Steps[0].
    KeyActionBlock macro = Block(8, 7, 1, {});
    macro.Steps[0] = 0xC00A;
    const Case cases[] = {
        {"MacroSelect", macro},
        {"AssignLaunch", Block(9, 76, 1, {0x3080})},
        {"Mute", Block(5, 27, 0, {0x10E2})},
        {"Copy", Block(6, 36, 0, {0x0100, 0x0006})},
        {"Search", Block(7, 49, 0, {0x0100, 0x0009})},
        {"Max", Block(7, 50, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B})},
        {"MouseBtnLDBClick", Block(0, 16, 2, {0x2001, 0xC014, 0x6001, 0xC014})},
        {"ScrollDown", Block(0, 60, 1, {0x2F00})},
        {"KeyDisabled", Block(7, 77, 1, {})},
        {"AltKey", Block(7, 106, 0, {0x0400})},
        {"CtrlKey", Block(7, 105, 0, {0x0100})},
        {"ShiftKey", Block(7, 107, 0, {0x0200})},
    };
    // The comparison covers the whole block, including every step word past StepCount, so a stray
    // word in a template fails here.
    for (const Case& c : cases)
        EXPECT_EQ(Template(c.name), c.expected) << c.name;
    EXPECT_EQ(MacroTemplate(), macro);
    EXPECT_EQ(KeyDisabledTemplate(), Block(7, 77, 1, {}));
    EXPECT_EQ(FindKeyFunction("NoSuchThing"), nullptr);
}

TEST(KeyFunctionTable, MenuShape)
{
    const auto menu = KeyAssignmentMenu();
    // Items follow their submenu, and only submenus have items.
    for (size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(std::string(menu[i].Name));
        // Top-level items have a negative Parent and need no further check.
        if (menu[i].Parent < 0)
            continue;
        // A parent always comes before its children, so a single forward pass over the menu meets
        // each submenu before its items.
        EXPECT_LT(menu[i].Parent, static_cast<int>(i));
        // A Template of -1 marks a submenu; an item whose parent is a leaf fails here.
        EXPECT_EQ(menu[static_cast<size_t>(menu[i].Parent)].Template, -1);
    }
    // FindMenuItem's result is used as an index unchecked, so only names known to be in the menu
    // may be passed. A top-level item yields an empty string.
    const auto parentOf = [&](const char* name) {
        const int p = menu[static_cast<size_t>(FindMenuItem(name))].Parent;
        return p < 0 ? std::string() : std::string(menu[static_cast<size_t>(p)].Name);
    };
    EXPECT_EQ(parentOf("MacroSelect"), "Macro");
    EXPECT_EQ(parentOf("MacroManagement"), "");
    EXPECT_EQ(parentOf("Search"), "Editor");
    EXPECT_EQ(parentOf("ReportRateDec"), "ReportRate");
    EXPECT_EQ(menu.front().Name, "Macro");
    EXPECT_EQ(menu.back().Name, "KeyDisabled");
    // AltKey has a template (see SelectedTemplatesByteForByte) but no menu item, so a lookup by
    // name gives -1.
    EXPECT_EQ(FindMenuItem("AltKey"), -1); // a default assignment only
}

TEST(KeyFunctionTable, Visibility)
{
    // The fields are filled in declaration order. DongleCapabilities shows the real dongle
    // reporting the same values as this set.
    const MenuCapabilities dongle{true, true, true, false};
    const MenuCapabilities everything{true, true, true, true};
    const MenuCapabilities noMouse{false, true, true, true};
    const MenuCapabilities noDpi{true, false, true, false};
    struct Case {
        const char* item;
        MenuCapabilities caps;
        bool reachable;
    };
    // Reachable means the item and every submenu above it are visible. DpiCycle needs both the
    // first and second flags. Shift is reachable only with all four set, since noMouse also hides
    // it.
    const Case cases[] = {
        {"MouseBtnLeft", dongle, true},
        {"MouseBtnRepeat", dongle, true},
        {"FireButton", noMouse, false},
        {"DpiCycle", dongle, true},
        {"DpiCycle", noDpi, false},
        {"DpiCycle", noMouse, false},
        {"ReportRateInc", noDpi, true},
        {"Shift", dongle, false},
        {"Shift", everything, true},
        {"Shift", noMouse, false},
        {"ProfileUp", everything, false},   // inside a hidden submenu
        {"MacroSelect", everything, false}, // likewise
        {"MacroManagement", noMouse, true},
        {"Execute", everything, false},     // hidden itself
        {"Copy", noMouse, true},
        {"KeyDisabled", noMouse, true},
    };
    const auto menu = KeyAssignmentMenu();
    for (const Case& c : cases) {
        const int index = FindMenuItem(c.item);
        // If the name were missing, the -1 index would be used unchecked below, so the case stops
        // here.
        ASSERT_GE(index, 0) << c.item;
        EXPECT_EQ(IsMenuItemReachable(menu, index, c.caps), c.reachable) << c.item;
    }
    // The item itself is shown even though its submenu is not.
    EXPECT_TRUE(IsMenuItemVisible(menu[static_cast<size_t>(FindMenuItem("ProfileUp"))], everything));
}

TEST(KeyFunctionTable, DongleCapabilities)
{
    SimHost host;
    TClassDeviceR27QD dongle;
    // The capabilities are read from an actual device object, not from a set written in the test.
    const MenuCapabilities caps = MenuCapabilitiesOf(dongle);
    EXPECT_TRUE(caps.Mouse);
    EXPECT_TRUE(caps.Dpi);
    EXPECT_TRUE(caps.ReportRate);
    EXPECT_FALSE(caps.Shift);
}

TEST(KeyFunctionTable, FindMenuFunction)
{
    const auto menu = KeyAssignmentMenu();
    struct Case {
        const char* what;
        KeyActionBlock block;
        const char* expected; // nullptr = no match
    };
    // The word at index 50 lies far past StepCount 2; the case expects matching to ignore it.
    KeyActionBlock withTail = Block(6, 0, 0, {0x0100, 0x0006});
    withTail.Steps[50] = 0x1234;
    // The function id is 0 in every block, so matching goes by kind, repeat and steps. Bit 7 of
    // the kind is masked off (0x86 matches Copy's kind 6), while a different repeat or kind fails.
    // Hidden items still match, any kind-0x88 block maps to MacroSelect whatever its steps, and a
    // template outside the menu never matches.
    const Case cases[] = {
        {"ctrl+c", Block(6, 0, 0, {0x0100, 0x0006}), "Copy"},
        {"words past the steps", withTail, "Copy"},
        {"kind bit 7 ignored", Block(0x86, 0, 0, {0x0100, 0x0006}), "Copy"},
        {"other repeat", Block(6, 0, 1, {0x0100, 0x0006}), nullptr},
        {"other kind", Block(7, 0, 0, {0x0100, 0x0006}), nullptr},
        {"hidden submenu", Block(9, 0, 1, {0x30F2}), "ProfileUp"},
        {"hidden item", Block(0, 0, 1, {0x2100}), "ScrollUp"},
        {"any macro", Block(0x88, 0, 5, {0x0004, 0x4004}), "MacroSelect"},
        {"default-only template", Block(7, 0, 0, {0x0400}), nullptr},
    };
    for (const Case& c : cases) {
        const KeyActionBlock* found = FindMenuFunction(menu, c.block);
        // The pointer must be the very table entry that FindKeyFunction returns, not a copy.
        if (c.expected)
            EXPECT_EQ(found, FindKeyFunction(c.expected)) << c.what;
        else
            EXPECT_EQ(found, nullptr) << c.what;
    }
}

TEST(KeyFunctionTable, NormalizeBlocksReadBack)
{
    struct Case {
        const char* what;
        KeyActionBlock block;
        KeyActionBlock expected;
        bool changed;
    };
    KeyActionBlock idleMacro = Block(8, 0, 1, {});
    idleMacro.Steps[0] = 0xC00A;
    // A zero function id is filled in when the steps match a menu function; with no match the
    // block is replaced whole by KeyDisabledTemplate. Blocks with no steps, macro blocks and
    // blocks that already carry an id are left as they are, and the call returns false for them.
    const Case cases[] = {
        {"ctrl+c gets Copy", Block(6, 0, 0, {0x0100, 0x0006}), Block(6, 36, 0, {0x0100, 0x0006}), true},
        {"dpi up", Block(9, 0, 1, {0x3005}), Block(9, 31, 1, {0x3005}), true},
        {"no match is button off", Block(6, 0, 0, {0x0100, 0x0007}), KeyDisabledTemplate(), true},
        {"no steps untouched", idleMacro, idleMacro, false},
        {"macro keeps its id and steps", Block(0x88, 0, 0, {0x0004, 0xC014, 0x4004}),
         Block(0x88, 0, 0, {0x0004, 0xC014, 0x4004}), false},
        {"an id is kept", Block(6, 99, 0, {0x0100, 0x0007}), Block(6, 99, 0, {0x0100, 0x0007}), false},
    };
    for (const Case& c : cases) {
        // NormalizeKeyBlock changes the block in place, so it works on a copy and the case stays
        // intact for the comparison.
        KeyActionBlock block = c.block;
        EXPECT_EQ(NormalizeKeyBlock(&block), c.changed) << c.what;
        EXPECT_EQ(block, c.expected) << c.what;
    }
}

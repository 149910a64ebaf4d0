/*
 * Builds the templates and the assignment menu from the kMenu rows once, on first use, then
 * answers lookups against them. Each row adds one menu item, whose Parent is the index of its
 * parent row found by name among the items already built, so a parent row must come first. Each
 * non-submenu row also adds a template, unless it shares an earlier item's template. The
 * kDefaultsOnly templates are appended after the menu's. FindMenuFunction walks the menu depth
 * first to match a block read back from a device, and NormalizeKeyBlock uses that match to restore
 * the block's function id.
 */
#include "devices/key_function_table.h"

#include "devices/t_class_device.h"

#include <initializer_list>
#include <vector>

namespace {

// A kind value that no block carries. Rows with it add only a menu item and never reach BlockOf.
constexpr int SUBMENU = -1;
// Word 0 of the templates that start empty: a 10 ms pause that is not a
// step (StepCount is 0). Profiles and device memory hold these blocks byte
// for byte, so a template without it would compare as changed.
constexpr uint16_t IDLE_WORD = 0xC00A;

using V = MenuVisibility;
using R = MenuRule;

// One source line of the menu. Its kind, functionId and repeat become the block's Kind, FunctionId
// and Repeat, and steps become its words and StepCount.
struct Row {
    std::string_view name;
    std::string_view parent; // "" at the top
    int caption;
    V visibility;
    R rule;
    int kind;                // SUBMENU for a submenu
    int functionId;
    int repeat;
    std::initializer_list<uint16_t> steps;
    bool idleWord0 = false;
    std::string_view sharesWith = {}; // an earlier item whose template this item assigns too
};

// clang-format off
const Row kMenu[] = {
    {"Macro",            "",           7,   V::Hidden, R::None,            SUBMENU, 0,   0, {}},
    {"MacroSelect",      "Macro",      55,  V::Shown,  R::None,            8, 7,   1, {}, true},
    {"MacroManagement",  "",           54,  V::Shown,  R::None,            8, 7,   1, {}, true, "MacroSelect"},
    {"AssignLaunch",     "",           76,  V::Shown,  R::None,            9, 76,  1, {0x3080}},
    {"AssignString",     "",           101, V::Shown,  R::None,            9, 101, 1, {0x30C0}},
    {"MultiMedia",       "",           8,   V::Shown,  R::None,            SUBMENU, 0,   0, {}},
    {"MediaCenter",      "MultiMedia", 22,  V::Shown,  R::None,            5, 22,  0, {0x1183}},
    {"PreviousTrack",    "MultiMedia", 23,  V::Shown,  R::None,            5, 23,  0, {0x10B6}},
    {"NextTrack",        "MultiMedia", 24,  V::Shown,  R::None,            5, 24,  0, {0x10B5}},
    {"PlayPause",        "MultiMedia", 25,  V::Shown,  R::None,            5, 25,  0, {0x10CD}},
    {"Stop",             "MultiMedia", 26,  V::Shown,  R::None,            5, 26,  0, {0x10B7}},
    {"Mute",             "MultiMedia", 27,  V::Shown,  R::None,            5, 27,  0, {0x10E2}},
    {"VolInc",           "MultiMedia", 28,  V::Shown,  R::None,            5, 28,  0, {0x10E9}},
    {"VolDec",           "MultiMedia", 29,  V::Shown,  R::None,            5, 29,  0, {0x10EA}},
    {"Profile",          "",           72,  V::Hidden, R::None,            SUBMENU, 0,   0, {}},
    {"ProfileCycle",     "Profile",    73,  V::Shown,  R::None,            9, 73,  1, {0x30F1}},
    {"ProfileUp",        "Profile",    74,  V::Shown,  R::None,            9, 74,  1, {0x30F2}},
    {"ProfileDown",      "Profile",    75,  V::Shown,  R::None,            9, 75,  1, {0x30F3}},
    {"Dpi",              "",           9,   V::Rule,   R::MouseDpi,        SUBMENU, 0,   0, {}},
    {"DpiCycle",         "Dpi",        30,  V::Shown,  R::None,            9, 30,  1, {0x3004}},
    {"DpiInc",           "Dpi",        31,  V::Shown,  R::None,            9, 31,  1, {0x3005}},
    {"DpiDec",           "Dpi",        32,  V::Shown,  R::None,            9, 32,  1, {0x3006}},
    {"ReportRate",       "",           10,  V::Rule,   R::MouseReportRate, SUBMENU, 0,   0, {}},
    {"ReportRateCycle",  "ReportRate", 33,  V::Shown,  R::None,            9, 33,  1, {0x3001}},
    {"ReportRateInc",    "ReportRate", 34,  V::Shown,  R::None,            9, 34,  1, {0x3002}},
    {"ReportRateDec",    "ReportRate", 35,  V::Shown,  R::None,            9, 35,  1, {0x3003}},
    {"Window",           "",           12,  V::Shown,  R::None,            SUBMENU, 0,   0, {}},
    {"Calculator",       "Window",     63,  V::Shown,  R::None,            7, 63,  0, {0x1192}},
    {"Email",            "Window",     64,  V::Shown,  R::None,            7, 64,  0, {0x118A}},
    {"Favorites",        "Window",     65,  V::Shown,  R::None,            7, 65,  0, {0x122A}},
    {"WebForward",       "Window",     66,  V::Shown,  R::None,            7, 66,  0, {0x1225}},
    {"WebBackward",      "Window",     67,  V::Shown,  R::None,            7, 67,  0, {0x1224}},
    {"WebStop",          "Window",     68,  V::Shown,  R::None,            7, 68,  0, {0x1226}},
    {"MyComputer",       "Window",     46,  V::Shown,  R::None,            7, 46,  0, {0x1194}},
    {"WebRefresh",       "Window",     69,  V::Shown,  R::None,            7, 69,  0, {0x1227}},
    {"ACHome",           "Window",     47,  V::Shown,  R::None,            7, 47,  0, {0x1223}},
    {"WebSearch",        "Window",     70,  V::Shown,  R::None,            7, 70,  0, {0x1221}},
    {"Desktop",          "Window",     52,  V::Shown,  R::None,            7, 52,  0, {0x0800, 0x0007}},
    {"Execute",          "Window",     53,  V::Hidden, R::None,            7, 53,  0, {0x0800, 0x0015}},
    {"CloseWindow",      "Window",     48,  V::Hidden, R::None,            7, 48,  1, {0x0400, 0x003D, 0xC00A, 0x403D, 0x4400}},
    {"Max",              "Window",     50,  V::Hidden, R::None,            7, 50,  1,
        {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B}},
    {"Min",              "Window",     51,  V::Hidden, R::None,            7, 51,  1,
        {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x0011, 0xC00A, 0x4011}},
    {"Editor",           "",           11,  V::Shown,  R::None,            SUBMENU, 0,   0, {}},
    {"Cut",              "Editor",     37,  V::Shown,  R::None,            6, 37,  0, {0x0100, 0x001B}},
    {"Copy",             "Editor",     36,  V::Shown,  R::None,            6, 36,  0, {0x0100, 0x0006}},
    {"Paste",            "Editor",     40,  V::Shown,  R::None,            6, 40,  0, {0x0100, 0x0019}},
    {"Cancel",           "Editor",     45,  V::Shown,  R::None,            6, 45,  0, {0x0100, 0x001D}},
    {"Repeat",           "Editor",     42,  V::Hidden, R::None,            6, 42,  0, {0x0100, 0x001C}},
    {"SelectAll",        "Editor",     44,  V::Shown,  R::None,            6, 44,  0, {0x0100, 0x0004}},
    {"Search",           "Editor",     49,  V::Shown,  R::None,            7, 49,  0, {0x0100, 0x0009}},
    {"New",              "Editor",     38,  V::Shown,  R::None,            6, 38,  0, {0x0100, 0x0011}},
    {"Save",             "Editor",     43,  V::Shown,  R::None,            6, 43,  0, {0x0100, 0x0016}},
    {"Open",             "Editor",     39,  V::Shown,  R::None,            6, 39,  0, {0x0100, 0x0012}},
    {"Print",            "Editor",     41,  V::Hidden, R::None,            6, 41,  0, {0x0100, 0x0013}},
    {"MouseBtnLeft",     "",           13,  V::Rule,   R::Mouse,           0, 13,  0, {0x2001}},
    {"MouseBtnRight",    "",           14,  V::Rule,   R::Mouse,           0, 14,  0, {0x2002}},
    {"MouseBtnMid",      "",           15,  V::Rule,   R::Mouse,           0, 15,  0, {0x2004}},
    {"MouseBtn4B",       "",           20,  V::Rule,   R::Mouse,           0, 20,  0, {0x2008}},
    {"MouseBtn5F",       "",           21,  V::Rule,   R::Mouse,           0, 21,  0, {0x2010}},
    {"MouseBtnLDBClick", "",           16,  V::Rule,   R::Mouse,           0, 16,  2, {0x2001, 0xC014, 0x6001, 0xC014}},
    {"FireButton",       "",           61,  V::Rule,   R::Mouse,           0, 61,  0, {0x2001, 0x6001}},
    {"MouseBtnRepeat",   "",           18,  V::Rule,   R::Mouse,           2, 18,  0, {}, true},
    {"KeyboardRepeat",   "",           17,  V::Shown,  R::None,            4, 17,  0, {}, true},
    {"HotKey",           "",           19,  V::Shown,  R::None,            3, 19,  0, {}, true},
    {"ScrollUp",         "",           59,  V::Hidden, R::None,            0, 59,  1, {0x2100}},
    {"ScrollDown",       "",           60,  V::Hidden, R::None,            0, 60,  1, {0x2F00}},
    {"TiltLeft",         "",           57,  V::Hidden, R::None,            0, 57,  0, {0x2080}},
    {"TiltRight",        "",           58,  V::Hidden, R::None,            0, 58,  0, {0x2040}},
    {"WindowsKey",       "",           62,  V::Hidden, R::None,            7, 62,  0, {0x0800}},
    {"Shift",            "",           56,  V::Rule,   R::MouseShift,      9, 56,  1, {0x3007}},
    {"OpenDriver",       "",           71,  V::Hidden, R::None,            9, 71,  1, {0x30F0}},
    {"KeyDisabled",      "",           77,  V::Shown,  R::None,            7, 77,  1, {}},
};

// Default button assignments of the dongle that no menu item offers.
const Row kDefaultsOnly[] = {
    {"AltKey",   "", 106, V::Hidden, R::None, 7, 106, 0, {0x0400}},
    {"CtrlKey",  "", 105, V::Hidden, R::None, 7, 105, 0, {0x0100}},
    {"ShiftKey", "", 107, V::Hidden, R::None, 7, 107, 0, {0x0200}},
};
// clang-format on

KeyActionBlock BlockOf(const Row& row)
{
    KeyActionBlock b;
    b.Kind = static_cast<uint8_t>(row.kind);
    b.FunctionId = static_cast<uint8_t>(row.functionId);
    b.Repeat = static_cast<uint8_t>(row.repeat);
    // The longest steps list has 9 words, well under 125, so both StepCount and the loop stay in
    // range.
    b.StepCount = static_cast<uint8_t>(row.steps.size());
    size_t i = 0;
    for (uint16_t w : row.steps)
        b.Steps[i++] = w;
    // IDLE_WORD is written after the steps. Every row that sets idleWord0 has no steps, so word 0
    // is free and StepCount stays 0.
    if (row.idleWord0)
        b.Steps[0] = IDLE_WORD;
    return b;
}

// Built together because each menu item stores the index of its template in templates.
struct Tables {
    std::vector<KeyFunctionTemplate> templates;
    std::vector<KeyMenuItem> menu;
};

// A linear scan that returns the first item with that name, or -1.
int IndexOfItem(const std::vector<KeyMenuItem>& menu, std::string_view name)
{
    for (size_t i = 0; i < menu.size(); ++i)
        if (menu[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

const Tables& TheTables()
{
    // A function-local static, so the lambda runs once, on the first call.
    static const Tables tables = [] {
        Tables t;
        for (const Row& row : kMenu) {
            int tmpl = -1;
            if (!row.sharesWith.empty()) {
                // The shared item must come earlier in kMenu, because only items already pushed
                // are searched. MacroManagement takes MacroSelect's template index this way and
                // adds no template.
                tmpl = t.menu[static_cast<size_t>(IndexOfItem(t.menu, row.sharesWith))].Template;
            } else if (row.kind != SUBMENU) {
                // The new template's index is the size before the push.
                tmpl = static_cast<int>(t.templates.size());
                t.templates.push_back({row.name, BlockOf(row)});
            }
            const int parent = row.parent.empty() ? -1 : IndexOfItem(t.menu, row.parent);
            t.menu.push_back({row.name, parent, row.caption, row.visibility, row.rule, tmpl});
        }
        // These come after every menu template, so the indices stored in menu items stay valid; no
        // menu item refers to them.
        for (const Row& row : kDefaultsOnly)
            t.templates.push_back({row.name, BlockOf(row)});
        return t;
    }();
    return tables;
}

// Kinds are compared in their low seven bits, so the until-press bit is ignored. A macro block
// matches the macro template whatever its steps, repeat or id. Other blocks need the same Repeat
// and SameSteps. FunctionId is never compared, which lets NormalizeKeyBlock recover it; for
// example, Kind 5, Repeat 0 and the single step 0x10CD match PlayPause.
bool Matches(const KeyActionBlock& tmpl, const KeyActionBlock& block)
{
    if ((tmpl.Kind & 0x7F) != (block.Kind & 0x7F))
        return false;
    if ((tmpl.Kind & 0x7F) == KIND_MACRO)
        return true;
    return tmpl.Repeat == block.Repeat && SameSteps(tmpl, block);
}

// Tries each child of parent in order, searching its subtree before its own template, and returns
// the first hit. Submenu items have no template, so they only recurse. Because the Macro submenu
// comes first, any macro block matches MacroSelect.
const KeyActionBlock* SearchFrom(std::span<const KeyMenuItem> items, int parent, const KeyActionBlock& block)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const KeyMenuItem& item = items[i];
        // A submenu's items follow it, which also keeps a malformed list
        // from recursing forever.
        if (item.Parent != parent || static_cast<int>(i) <= parent)
            continue;
        if (const KeyActionBlock* found = SearchFrom(items, static_cast<int>(i), block))
            return found;
        const KeyActionBlock* tmpl = MenuItemTemplate(item);
        if (tmpl && Matches(*tmpl, block))
            return tmpl;
    }
    return nullptr;
}

} // namespace

std::span<const KeyFunctionTemplate> KeyFunctionTable()
{
    return TheTables().templates;
}

// A linear scan; the first template with that name wins.
const KeyActionBlock* FindKeyFunction(std::string_view name)
{
    for (const KeyFunctionTemplate& t : KeyFunctionTable())
        if (t.Name == name)
            return &t.Block;
    return nullptr;
}

const KeyActionBlock& MacroTemplate()
{
    // Both names exist in kMenu, so the dereference has a target. The reference stays valid
    // because the tables are static.
    static const KeyActionBlock& block = *FindKeyFunction("MacroSelect");
    return block;
}

const KeyActionBlock& KeyDisabledTemplate()
{
    static const KeyActionBlock& block = *FindKeyFunction("KeyDisabled");
    return block;
}

std::span<const KeyMenuItem> KeyAssignmentMenu()
{
    return TheTables().menu;
}

int FindMenuItem(std::string_view name)
{
    return IndexOfItem(TheTables().menu, name);
}

const KeyActionBlock* MenuItemTemplate(const KeyMenuItem& item)
{
    const auto table = KeyFunctionTable();
    // Submenus store -1, which is rejected here along with any index past the table.
    if (item.Template < 0 || item.Template >= static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<size_t>(item.Template)].Block;
}

MenuCapabilities MenuCapabilitiesOf(TClassDevice& device)
{
    const bool mouse = device.SupportsMouseFunctions();
    // The order Mouse, Dpi, ReportRate, Shift follows the field order of MenuCapabilities.
    return {mouse, device.SupportsDpiFunctions(), device.SupportsReportRateFunctions(), device.SupportsShiftFunction()};
}

bool IsMenuItemVisible(const KeyMenuItem& item, const MenuCapabilities& caps)
{
    switch (item.Visibility) {
    case MenuVisibility::Shown: return true;
    case MenuVisibility::Hidden: return false;
    case MenuVisibility::Rule: break;
    }
    // Every rule other than None needs mouse support, and Dpi, ReportRate and Shift each also need
    // their own capability.
    switch (item.Rule) {
    case MenuRule::None: return true;
    case MenuRule::Mouse: return caps.Mouse;
    case MenuRule::MouseDpi: return caps.Mouse && caps.Dpi;
    case MenuRule::MouseReportRate: return caps.Mouse && caps.ReportRate;
    case MenuRule::MouseShift: return caps.Mouse && caps.Shift;
    }
    return false;
}

// Walks up through Parent. Reaching -1 means the item and every submenu above it were visible. For
// example, DpiInc is Shown, but its parent Dpi needs Mouse and Dpi.
bool IsMenuItemReachable(std::span<const KeyMenuItem> items, int index, const MenuCapabilities& caps)
{
    // Bounded by the number of items, so a malformed list with a cycle ends.
    for (size_t hops = 0; hops <= items.size(); ++hops) {
        if (index < 0)
            return true;
        if (index >= static_cast<int>(items.size()))
            return false;
        const KeyMenuItem& item = items[static_cast<size_t>(index)];
        if (!IsMenuItemVisible(item, caps))
            return false;
        index = item.Parent;
    }
    return false;
}

const KeyActionBlock* FindMenuFunction(std::span<const KeyMenuItem> items, const KeyActionBlock& block)
{
    return SearchFrom(items, -1, block);
}

// Only a block with id 0 and at least one step is looked up, and hidden items are searched too. A
// block that matches nothing is replaced whole, including kind and repeat, by the KeyDisabled
// template. A macro match leaves the block untouched. Any other match copies just the function id,
// so Kind 6 with steps {0x0100, 0x0006} gets id 36 from Copy.
bool NormalizeKeyBlock(KeyActionBlock* block)
{
    if (block->FunctionId != 0 || block->Count() == 0)
        return false;
    const KeyActionBlock* match = FindMenuFunction(KeyAssignmentMenu(), *block);
    if (!match) {
        *block = KeyDisabledTemplate();
        return true;
    }
    if ((match->Kind & 0x7F) == KIND_MACRO)
        return false;
    block->FunctionId = match->FunctionId;
    return true;
}

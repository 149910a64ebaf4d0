// The functions a mouse button can be given, as data: the fixed action block
// templates, and the key assignment menu that offers them (order, nesting,
// captions, visibility). The menu of the main window is built from these
// items; the command-line tool and the device code walk them without a menu.
#pragma once

#include "devices/key_action.h"

#include <span>
#include <string_view>

class TClassDevice;

constexpr int KEY_FUNCTION_TEMPLATE_COUNT = 67;

// Caption text ids that a description treats apart.
constexpr int TEXT_ASSIGN_LAUNCH = 76;
constexpr int TEXT_BUTTON_OFF = 77;
constexpr int TEXT_ASSIGN_STRING = 101;

struct KeyFunctionTemplate {
    std::string_view Name; // the menu item that assigns it, or "AltKey", "CtrlKey", "ShiftKey"
    KeyActionBlock Block;  // every word after the last step is 0 unless a word 0 is kept
};

// All templates: those of the menu in menu order, then the three that only
// serve as default button assignments.
std::span<const KeyFunctionTemplate> KeyFunctionTable();
// The template of that name; null for an unknown name.
const KeyActionBlock* FindKeyFunction(std::string_view name);
// The block a new macro starts from (also the macro items' template).
const KeyActionBlock& MacroTemplate();
// "Button off": what a block read back from a device becomes when it
// matches no menu function.
const KeyActionBlock& KeyDisabledTemplate();

// --- The key assignment menu ------------------------------------------------
enum class MenuVisibility : uint8_t { Shown, Hidden, Rule };
// What the active device must support for a Rule item to show.
enum class MenuRule : uint8_t { None, Mouse, MouseDpi, MouseReportRate, MouseShift };

struct KeyMenuItem {
    std::string_view Name;
    int Parent;        // index of the submenu item, -1 at the top
    int CaptionId;     // text id of the caption
    MenuVisibility Visibility;
    MenuRule Rule;
    int Template;      // index into KeyFunctionTable(), -1 for a submenu
};

// Items in menu order, each submenu followed by its items.
std::span<const KeyMenuItem> KeyAssignmentMenu();
// Index of the item of that name in KeyAssignmentMenu(), -1 when unknown.
int FindMenuItem(std::string_view name);
const KeyActionBlock* MenuItemTemplate(const KeyMenuItem& item);

struct MenuCapabilities {
    bool Mouse = false;
    bool Dpi = false;
    bool ReportRate = false;
    bool Shift = false;
};
MenuCapabilities MenuCapabilitiesOf(TClassDevice& device);

// The item's own visibility for a device with these capabilities.
bool IsMenuItemVisible(const KeyMenuItem& item, const MenuCapabilities& caps);
// Visible, and so are all submenus above it.
bool IsMenuItemReachable(std::span<const KeyMenuItem> items, int index, const MenuCapabilities& caps);

// The first template among items (depth first: a submenu's items before the
// submenu's own template; visibility does not matter) whose kind matches the
// block's in its low seven bits and which, unless it is a macro, has the
// same Repeat, StepCount and steps. Null when none matches.
const KeyActionBlock* FindMenuFunction(std::span<const KeyMenuItem> items, const KeyActionBlock& block);

// Gives a block read back from a device the function id of its menu item:
// a block with an id, or without steps, stays as it is; one that matches no
// item becomes "Button off"; a macro keeps its own id. True when the block
// changed.
bool NormalizeKeyBlock(KeyActionBlock* block);

// The element names of every skin file, as the program addresses them.
//
// One namespace per definition file: FILE_NAME is the file's path below the
// skins folder, each constant one element name, ALL_NAMES every name of the
// file that the program uses. Code that talks to a skin takes its names from
// here, and the skin set's test checks that each file defines all of them,
// so renaming an element in a skin (or here) fails a test instead of leaving
// a button dead. Data only: no toolkit code belongs in this header.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace skin_names {

// Plain C strings: Qt takes them wherever it takes a QString.
using Name = const char*;

// The main window.
namespace main_window {
// This file sits directly in the skins folder, unlike the device pages, whose FILE_NAME starts
// with a subfolder. The names below belong to this file only, so an equal text in another
// namespace is a different element of a different file.
inline constexpr Name FILE_NAME = "skin_main.ini";
// Copy each text from the skin file as it is spelt there, spaces and case included; the constants
// hold no other form of the name.
inline constexpr Name MIN = "Min";
inline constexpr Name EXIT = "Exit";
inline constexpr Name OK = "Ok";
inline constexpr Name APPLY = "Apply";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name HELP = "Help";
inline constexpr Name WEB = "Web";
inline constexpr Name PAGE_POS = "Page Pos";
inline constexpr Name LANGUAGE = "Language";
inline constexpr Name PREV_DEVICE_PAGE = "Prev Device Page";
inline constexpr Name NEXT_DEVICE_PAGE = "Next Device Page";
inline constexpr Name PROFILE_SELECT = "Profile Select";
inline constexpr Name PROFILE_MANAGEMENT = "Profile Management";
inline constexpr Name UPDATE_TOOL = "Update Tool";
inline constexpr Name DEVICE_SELECT_POPUP = "Device Select Popup";
// RESET_DEFAULT and RESET are two separate elements whose texts differ in more than case. Both are
// in ALL_NAMES, so the skin must define both.
inline constexpr Name RESET_DEFAULT = "RESET DEFAULT";
inline constexpr Name RESET = "Reset";
inline constexpr Name IMPORT = "Import";
inline constexpr Name EXPORT = "Export";
inline constexpr Name LIGHT_SYNC = "Light Sync";
inline constexpr Name UPDATE_BUTTON = "Update Button";
// PAGE1 to PAGE4 are four separate elements numbered from 1. Another page would need a constant,
// an ALL_NAMES entry and a skin element.
inline constexpr Name PAGE1 = "Page1";
inline constexpr Name PAGE2 = "Page2";
inline constexpr Name PAGE3 = "Page3";
inline constexpr Name PAGE4 = "Page4";
// DEVICE_CAPTION1 and DEVICE_CAPTION on the next line are distinct elements, and both are
// required.
inline constexpr Name DEVICE_CAPTION1 = "Device Caption1";
inline constexpr Name DEVICE_CAPTION = "Device Caption";
inline constexpr Name PAGE_CAPTION = "Page Caption";
// The slash in "SW/FW Version" is part of the element name, not a path. SW_VERSION and HW_VERSION
// are further elements of their own.
inline constexpr Name SW_FW_VERSION = "SW/FW Version";
inline constexpr Name SW_VERSION = "SW Version";
inline constexpr Name HW_VERSION = "HW Version";
inline constexpr Name NOT_SUPPORT_CAPTION = "Not Support Caption";
// This is an element name of this file, not a picture file; the device picture files are named in
// images below.
inline constexpr Name DEVICE_IMAGE = "Device Image";
inline constexpr Name UPDATE_FW_STATE_CAPTION = "Update FW State Caption";
inline constexpr Name UPDATE_FW_PROGRESSBAR = "Update FW ProgressBar";
// Lists all 35 name constants of this namespace and leaves out FILE_NAME. std::array deduces const
// char* elements and the count from the list. A constant missing here is not covered by the skin
// set's test, so each new constant needs an entry. SKIN_FILES views this array through a span.
inline constexpr std::array ALL_NAMES = {
    MIN, EXIT, OK, APPLY, CANCEL, HELP, WEB, PAGE_POS, LANGUAGE, PREV_DEVICE_PAGE, NEXT_DEVICE_PAGE, PROFILE_SELECT,
    PROFILE_MANAGEMENT, UPDATE_TOOL, DEVICE_SELECT_POPUP, RESET_DEFAULT, RESET, IMPORT, EXPORT, LIGHT_SYNC,
    UPDATE_BUTTON, PAGE1, PAGE2, PAGE3, PAGE4, DEVICE_CAPTION1, DEVICE_CAPTION, PAGE_CAPTION, SW_FW_VERSION,
    SW_VERSION, HW_VERSION, NOT_SUPPORT_CAPTION, DEVICE_IMAGE, UPDATE_FW_STATE_CAPTION, UPDATE_FW_PROGRESSBAR,
};
} // namespace main_window

// Question box of the message service (OK and Cancel).
namespace message {
// This file is in the same folder as skin_main.ini. Its texts overlap message_hint's, but each
// namespace names elements of its own file.
inline constexpr Name FILE_NAME = "skin_message.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name CAPTION_MESSAGE = "Caption Message";
inline constexpr Name CAPTION_MESSAGE1 = "Caption Message1";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// Holds all six name constants of this namespace; message_hint's list is this one without CANCEL.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, CAPTION_MESSAGE, CAPTION_MESSAGE1, OK, CANCEL, EXIT,
};
} // namespace message

// Notice box of the message service (OK alone).
namespace message_hint {
// The texts from CAPTION_TITLE to EXIT equal those in message, but they are looked for in this
// file.
inline constexpr Name FILE_NAME = "skin_message_hint.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name CAPTION_MESSAGE = "Caption Message";
inline constexpr Name CAPTION_MESSAGE1 = "Caption Message1";
inline constexpr Name OK = "Ok";
inline constexpr Name EXIT = "Exit";
// Holds every name constant here. There is no CANCEL, so this file needs no Cancel element to pass
// the test.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, CAPTION_MESSAGE, CAPTION_MESSAGE1, OK, EXIT,
};
} // namespace message_hint

// Keyboard page 0: key mode and key repeat.
namespace v618_performance {
// The V618/ prefix puts the file in a subfolder of the skins folder, with the other v618_ files
// and images::V618_DEVICE_IMAGE. The separator is written as '/'.
inline constexpr Name FILE_NAME = "V618/skin_performance.ini";
// KEY_STD_MODE_CAPTION's text is KEY_STD_MODE's text followed by " Caption", and the game mode
// names pair the same way. Each caption is an element of its own that the skin must define.
inline constexpr Name KEY_MODE_CAPTION = "Key Mode Caption";
inline constexpr Name KEY_STD_MODE_CAPTION = "Key Std Mode Caption";
inline constexpr Name KEY_GAME_MODE_CAPTION = "Key Game Mode Caption";
inline constexpr Name KEY_STD_MODE = "Key Std Mode";
inline constexpr Name KEY_GAME_MODE = "Key Game Mode";
// SLOW_CAPTION and FAST_CAPTION have no "Repeat" in their text, while the speed pair does ("Repeat
// Speed Slow Caption"). Keep each text exactly as written.
inline constexpr Name REPEAT_DELAY_CAPTION = "Repeat Delay Caption";
inline constexpr Name SLOW_CAPTION = "Slow Caption";
inline constexpr Name FAST_CAPTION = "Fast Caption";
inline constexpr Name REPEAT_DELAY = "Repeat Delay";
inline constexpr Name REPEAT_SPEED_CAPTION = "Repeat Speed Caption";
inline constexpr Name REPEAT_SPEED_SLOW_CAPTION = "Repeat Speed Slow Caption";
inline constexpr Name REPEAT_SPEED_FAST_CAPTION = "Repeat Speed Fast Caption";
inline constexpr Name REPEAT_SPEED = "Repeat Speed";
// TEST_REPEAT_CAPTION and REPEAT_DELAY_TEST are two separate elements that use the same words in a
// different order.
inline constexpr Name TEST_REPEAT_CAPTION = "Test Repeat Caption";
inline constexpr Name REPEAT_DELAY_TEST = "Repeat Delay Test";
// Holds all fifteen names of this namespace, in declaration order.
inline constexpr std::array ALL_NAMES = {
    KEY_MODE_CAPTION, KEY_STD_MODE_CAPTION, KEY_GAME_MODE_CAPTION, KEY_STD_MODE, KEY_GAME_MODE,
    REPEAT_DELAY_CAPTION, SLOW_CAPTION, FAST_CAPTION, REPEAT_DELAY, REPEAT_SPEED_CAPTION, REPEAT_SPEED_SLOW_CAPTION,
    REPEAT_SPEED_FAST_CAPTION, REPEAT_SPEED, TEST_REPEAT_CAPTION, REPEAT_DELAY_TEST,
};
} // namespace v618_performance

// Keyboard page 1: effect, brightness, speed and colour; "Keyboard Pos" places the keyboard picture.
namespace v618_backlight {
// This file is in the same V618/ subfolder. COLOR_PREVIEW_R_CAPTION here and the equal text in
// synchronize or color_choice are elements of different files.
inline constexpr Name FILE_NAME = "V618/skin_backlight.ini";
inline constexpr Name BACKLIGHT_EFFECT_CAPTION = "Backlight Effect Caption";
// LIGHTEFFECT is one word in its text, while BACKLIGHT_EFFECT below is two words, and the two
// UserMode names differ the same way. Copy the texts rather than a pattern.
inline constexpr Name LIGHTEFFECT = "LightEffect";
inline constexpr Name LIGHTEFFECT_USERMODE = "LightEffect UserMode";
inline constexpr Name LIGHTEFFECT_BREATHMODE = "LightEffect BreathMode";
inline constexpr Name BACKLIGHT_EFFECT_USERMODE = "Backlight Effect UserMode";
inline constexpr Name BACKLIGHT_EFFECT = "Backlight Effect";
inline constexpr Name BASIC_COLOR_CAPTION = "Basic Color Caption";
// BASIC_COLOR1 to BASIC_COLOR8 are eight separate elements numbered from 1.
inline constexpr Name BASIC_COLOR1 = "Basic Color1";
inline constexpr Name BASIC_COLOR2 = "Basic Color2";
inline constexpr Name BASIC_COLOR3 = "Basic Color3";
inline constexpr Name BASIC_COLOR4 = "Basic Color4";
inline constexpr Name BASIC_COLOR5 = "Basic Color5";
inline constexpr Name BASIC_COLOR6 = "Basic Color6";
inline constexpr Name BASIC_COLOR7 = "Basic Color7";
inline constexpr Name BASIC_COLOR8 = "Basic Color8";
// Each of R, G and B appears as a caption here, as a preview (COLOR_PREVIEW_R) and as an edit
// (COLOR_PREVIEW_EDIT_R further down). All of them are required names.
inline constexpr Name COLOR_PREVIEW_R_CAPTION = "Color Preview R Caption";
inline constexpr Name COLOR_PREVIEW_G_CAPTION = "Color Preview G Caption";
inline constexpr Name COLOR_PREVIEW_B_CAPTION = "Color Preview B Caption";
inline constexpr Name COLOR_PREVIEW_CAPTION = "Color Preview Caption";
inline constexpr Name COLOR_PREVIEW = "Color Preview";
inline constexpr Name COLOR_PREVIEW_R = "Color Preview R";
inline constexpr Name COLOR_PREVIEW_G = "Color Preview G";
inline constexpr Name COLOR_PREVIEW_B = "Color Preview B";
inline constexpr Name BRIGHTNESS_CAPTION = "Brightness Caption";
inline constexpr Name BRIGHTNESS_DARK_CAPTION = "Brightness Dark Caption";
inline constexpr Name BRIGHTNESS_LIGHT_CAPTION = "Brightness Light Caption";
inline constexpr Name BRIGHTNESS = "Brightness";
inline constexpr Name SPEED_CAPTION = "Speed Caption";
inline constexpr Name SPEED_SLOW_CAPTION = "Speed Slow Caption";
inline constexpr Name SPEED_FAST_CAPTION = "Speed Fast Caption";
inline constexpr Name SPEED = "Speed";
// COLOR_SELECT_PANEL and COLOR_SELECT_PANEL1 are distinct elements; the unnumbered name is not the
// same as number 1.
inline constexpr Name COLOR_SELECT_PANEL = "Color Select Panel";
inline constexpr Name COLOR_SELECT_PANEL1 = "Color Select Panel1";
inline constexpr Name COLOR_PREVIEW_EDIT_R = "Color Preview Edit R";
inline constexpr Name COLOR_PREVIEW_EDIT_G = "Color Preview Edit G";
inline constexpr Name COLOR_PREVIEW_EDIT_B = "Color Preview Edit B";
inline constexpr Name KEYBOARD_POS = "Keyboard Pos";
// Holds all 37 names of this namespace, FILE_NAME aside.
inline constexpr std::array ALL_NAMES = {
    BACKLIGHT_EFFECT_CAPTION, LIGHTEFFECT, LIGHTEFFECT_USERMODE, LIGHTEFFECT_BREATHMODE, BACKLIGHT_EFFECT_USERMODE,
    BACKLIGHT_EFFECT, BASIC_COLOR_CAPTION, BASIC_COLOR1, BASIC_COLOR2, BASIC_COLOR3, BASIC_COLOR4, BASIC_COLOR5,
    BASIC_COLOR6, BASIC_COLOR7, BASIC_COLOR8, COLOR_PREVIEW_R_CAPTION, COLOR_PREVIEW_G_CAPTION,
    COLOR_PREVIEW_B_CAPTION, COLOR_PREVIEW_CAPTION, COLOR_PREVIEW, COLOR_PREVIEW_R, COLOR_PREVIEW_G,
    COLOR_PREVIEW_B, BRIGHTNESS_CAPTION, BRIGHTNESS_DARK_CAPTION, BRIGHTNESS_LIGHT_CAPTION, BRIGHTNESS,
    SPEED_CAPTION, SPEED_SLOW_CAPTION, SPEED_FAST_CAPTION, SPEED, COLOR_SELECT_PANEL, COLOR_SELECT_PANEL1,
    COLOR_PREVIEW_EDIT_R, COLOR_PREVIEW_EDIT_G, COLOR_PREVIEW_EDIT_B, KEYBOARD_POS,
};
} // namespace v618_backlight

// Keyboard page 2: game mode and its options.
namespace v618_assignment {
// The leaf name skin_assignment.ini is shared with r27qd_assignment; only the subfolder keeps the
// two files apart.
inline constexpr Name FILE_NAME = "V618/skin_assignment.ini";
inline constexpr Name MACRO_BUTTON_CAPTION = "Macro Button Caption";
// G_MODE_ON_CAPTION's text is G_MODE_ON's text followed by " Caption", and the off pair follows
// the same pattern.
inline constexpr Name G_MODE_FUNCTION_CAPTION = "G Mode Function Caption";
inline constexpr Name G_MODE_ON_CAPTION = "G Mode On Caption";
inline constexpr Name G_MODE_OFF_CAPTION = "G Mode Off Caption";
inline constexpr Name G_MODE_ON = "G Mode On";
inline constexpr Name G_MODE_OFF = "G Mode Off";
// The option texts use underscores inside key combinations ("Alt_Tab") and spaces between the
// other words, and "win" is lower case in G_MODE_OPTION_DIS_WIN. Write them exactly so.
inline constexpr Name G_MODE_OPTION_DIS_ALT_TAB = "G Mode Option Dis Alt_Tab";
inline constexpr Name G_MODE_OPTION_DIS_ALT_F4 = "G Mode Option Dis Alt_F4";
inline constexpr Name G_MODE_OPTION_DIS_SHIFT_TAB = "G Mode Option Dis Shift_Tab";
inline constexpr Name G_MODE_OPTION_DIS_WIN = "G Mode Option Dis win";
inline constexpr Name G_MODE_OPTION_SWAP_WASD = "G Mode Option Swap WASD";
// Holds all eleven names; MACRO_BUTTON_CAPTION is the only one outside the G Mode group.
inline constexpr std::array ALL_NAMES = {
    MACRO_BUTTON_CAPTION, G_MODE_FUNCTION_CAPTION, G_MODE_ON_CAPTION, G_MODE_OFF_CAPTION, G_MODE_ON, G_MODE_OFF,
    G_MODE_OPTION_DIS_ALT_TAB, G_MODE_OPTION_DIS_ALT_F4, G_MODE_OPTION_DIS_SHIFT_TAB, G_MODE_OPTION_DIS_WIN,
    G_MODE_OPTION_SWAP_WASD,
};
} // namespace v618_assignment

// The keyboard picture: lighting zones and state LEDs (colour overlays).
namespace v618_keyboard {
// In this file each text is exactly its constant's identifier, all upper case with underscores,
// unlike the other files.
inline constexpr Name FILE_NAME = "V618/skin_keyboard.ini";
// There are three BL_LED names, then BL_EXTn_LED1 to BL_EXTn_LED3 for n from 1 to 3, twelve zone
// names in all.
inline constexpr Name BL_LED1 = "BL_LED1";
inline constexpr Name BL_LED2 = "BL_LED2";
inline constexpr Name BL_LED3 = "BL_LED3";
inline constexpr Name BL_EXT1_LED1 = "BL_EXT1_LED1";
inline constexpr Name BL_EXT1_LED2 = "BL_EXT1_LED2";
inline constexpr Name BL_EXT1_LED3 = "BL_EXT1_LED3";
inline constexpr Name BL_EXT2_LED1 = "BL_EXT2_LED1";
inline constexpr Name BL_EXT2_LED2 = "BL_EXT2_LED2";
inline constexpr Name BL_EXT2_LED3 = "BL_EXT2_LED3";
inline constexpr Name BL_EXT3_LED1 = "BL_EXT3_LED1";
inline constexpr Name BL_EXT3_LED2 = "BL_EXT3_LED2";
inline constexpr Name BL_EXT3_LED3 = "BL_EXT3_LED3";
// Five state names follow the zones. Each is its own element, and all of them are in ALL_NAMES.
inline constexpr Name STATE_LED_NUM_LOCK = "STATE_LED_NUM_LOCK";
inline constexpr Name STATE_LED_CAPS_LOCK = "STATE_LED_CAPS_LOCK";
inline constexpr Name STATE_LED_SCROLL_LOCK = "STATE_LED_SCROLL_LOCK";
inline constexpr Name STATE_LED_WIN_LOCK = "STATE_LED_WIN_LOCK";
inline constexpr Name STATE_LED_BTL = "STATE_LED_BTL";
// Holds all seventeen names: twelve zone names, then five state names.
inline constexpr std::array ALL_NAMES = {
    BL_LED1, BL_LED2, BL_LED3, BL_EXT1_LED1, BL_EXT1_LED2, BL_EXT1_LED3, BL_EXT2_LED1, BL_EXT2_LED2, BL_EXT2_LED3,
    BL_EXT3_LED1, BL_EXT3_LED2, BL_EXT3_LED3, STATE_LED_NUM_LOCK, STATE_LED_CAPS_LOCK, STATE_LED_SCROLL_LOCK,
    STATE_LED_WIN_LOCK, STATE_LED_BTL,
};
} // namespace v618_keyboard

// Dongle page 0: DPI levels, double-click time, cursor speed and acceleration, report rate.
namespace r27qd_performance {
// The R27QD/ subfolder holds this device's files and images::R27QD_DEVICE_IMAGE, just as V618/
// does for the keyboard.
inline constexpr Name FILE_NAME = "R27QD/skin_performance.ini";
inline constexpr Name DPI_CAPTION = "DPI Caption";
// DPI1_MODE to DPI6_MODE are six separate elements numbered from 1.
inline constexpr Name DPI1_MODE = "DPI1 Mode";
inline constexpr Name DPI2_MODE = "DPI2 Mode";
inline constexpr Name DPI3_MODE = "DPI3 Mode";
inline constexpr Name DPI4_MODE = "DPI4 Mode";
inline constexpr Name DPI5_MODE = "DPI5 Mode";
inline constexpr Name DPI6_MODE = "DPI6 Mode";
inline constexpr Name DOUBLE_CLICK_CAPTION = "Double Click Caption";
// Here the fast caption is listed before the slow one, for clicks as for cursor speed; each text
// is an element name of its own.
inline constexpr Name CLICK_FAST_CAPTION = "Click Fast Caption";
inline constexpr Name CLICK_SLOW_CAPTION = "Click Slow Caption";
// The capital B in "TrackBar" is part of the text of all three track bar names in this file.
inline constexpr Name CLICK_TRACKBAR = "Click TrackBar";
inline constexpr Name CURSOR_SPEED_CAPTION = "Cursor Speed Caption";
inline constexpr Name CURSOR_SPEED_FAST_CAPTION = "Cursor Speed Fast Caption";
inline constexpr Name CURSOR_SPEED_SLOW_CAPTION = "Cursor Speed Slow Caption";
inline constexpr Name CURSOR_SPEED_TRACKBAR = "Cursor Speed TrackBar";
inline constexpr Name CURSOR_ACCELERATION = "Cursor Acceleration";
inline constexpr Name REPORT_RATE_CAPTION = "Report Rate Caption";
inline constexpr Name REPORT_RATE_TRACKBAR = "Report Rate TrackBar";
// The rate numbers 125, 250, 500 and 1000 are part of the caption names only; nothing here turns
// them into values.
inline constexpr Name REPORT_RATE_125_CAPTION = "Report Rate 125 Caption";
inline constexpr Name REPORT_RATE_250_CAPTION = "Report Rate 250 Caption";
inline constexpr Name REPORT_RATE_500_CAPTION = "Report Rate 500 Caption";
inline constexpr Name REPORT_RATE_1000_CAPTION = "Report Rate 1000 Caption";
// Holds all 22 names of this namespace.
inline constexpr std::array ALL_NAMES = {
    DPI_CAPTION, DPI1_MODE, DPI2_MODE, DPI3_MODE, DPI4_MODE, DPI5_MODE, DPI6_MODE, DOUBLE_CLICK_CAPTION,
    CLICK_FAST_CAPTION, CLICK_SLOW_CAPTION, CLICK_TRACKBAR, CURSOR_SPEED_CAPTION, CURSOR_SPEED_FAST_CAPTION,
    CURSOR_SPEED_SLOW_CAPTION, CURSOR_SPEED_TRACKBAR, CURSOR_ACCELERATION, REPORT_RATE_CAPTION,
    REPORT_RATE_TRACKBAR, REPORT_RATE_125_CAPTION, REPORT_RATE_250_CAPTION, REPORT_RATE_500_CAPTION,
    REPORT_RATE_1000_CAPTION,
};
} // namespace r27qd_performance

// Dongle page 1: the sixteen mouse buttons.
namespace r27qd_assignment {
// This file has the same leaf name as v618_assignment's, but sits in the R27QD/ subfolder.
inline constexpr Name FILE_NAME = "R27QD/skin_assignment.ini";
inline constexpr Name KEY_CAPTION = "Key Caption";
// BTN1 to BTN16 are sixteen elements numbered from 1, with texts such as "Btn1" that differ in
// case from the identifiers.
inline constexpr Name BTN1 = "Btn1";
inline constexpr Name BTN2 = "Btn2";
inline constexpr Name BTN3 = "Btn3";
inline constexpr Name BTN4 = "Btn4";
inline constexpr Name BTN5 = "Btn5";
inline constexpr Name BTN6 = "Btn6";
inline constexpr Name BTN7 = "Btn7";
inline constexpr Name BTN8 = "Btn8";
inline constexpr Name BTN9 = "Btn9";
inline constexpr Name BTN10 = "Btn10";
inline constexpr Name BTN11 = "Btn11";
inline constexpr Name BTN12 = "Btn12";
inline constexpr Name BTN13 = "Btn13";
inline constexpr Name BTN14 = "Btn14";
inline constexpr Name BTN15 = "Btn15";
inline constexpr Name BTN16 = "Btn16";
// Holds KEY_CAPTION followed by BTN1 to BTN16, seventeen names in all.
inline constexpr std::array ALL_NAMES = {
    KEY_CAPTION, BTN1, BTN2, BTN3, BTN4, BTN5, BTN6, BTN7, BTN8, BTN9, BTN10, BTN11, BTN12, BTN13, BTN14, BTN15,
    BTN16,
};
} // namespace r27qd_assignment

// Macro manager (key function dialog, mode 3).
namespace macro_manager {
// This file is in the skins folder itself, and with 58 names it has the longest list here.
inline constexpr Name FILE_NAME = "skin_macro_manager.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// Many texts here include the "BUTTON_" prefix ("BUTTON_New"), while others, such as "Caption
// Title", have none. Copy each text as it stands.
inline constexpr Name BUTTON_NEW = "BUTTON_New";
inline constexpr Name BUTTON_DELETE = "BUTTON_Delete";
inline constexpr Name BUTTON_COPY = "BUTTON_Copy";
inline constexpr Name BUTTON_EXPORTMACRO = "BUTTON_ExportMacro";
inline constexpr Name BUTTON_IMPORTMACRO = "BUTTON_ImportMacro";
inline constexpr Name BUTTON_LIST_MACRONAME = "BUTTON_List_MacroName";
// This is the list's name followed by " ItemHeight", and it counts as a separate element. It is in
// ALL_NAMES, so the skin must define it on its own.
inline constexpr Name BUTTON_LIST_MACRONAME_ITEMHEIGHT = "BUTTON_List_MacroName ItemHeight";
// The text uses an underscore ("Macro_Select"), whereas select_macro::MACRO_SELECT uses a space.
// CAPTION_MACRO_SELECT has the same text in both files.
inline constexpr Name MACRO_SELECT = "Macro_Select";
inline constexpr Name CAPTION_MACRO_SELECT = "Caption Macro Select";
inline constexpr Name EDIT_MACRO_NAME = "Edit_Macro_Name";
inline constexpr Name CAPTION_MACRO_NAME = "Caption Macro Name";
// BUTTON_START_RECORD and BUTTON_RECORD_START differ only in word order, and both are required.
inline constexpr Name BUTTON_START_RECORD = "BUTTON_Start_Record";
inline constexpr Name BUTTON_RECORD_START = "BUTTON_Record_Start";
inline constexpr Name BUTTON_RECORD_STOP = "BUTTON_Record_Stop";
inline constexpr Name BUTTON_LOOPTIMES = "BUTTON_LoopTimes";
inline constexpr Name BUTTON_LOOPTIMES_UNTIL_PRESS = "BUTTON_LoopTimes_Until_Press";
inline constexpr Name BUTTON_LOOPTIMES_UNTIL_RELEASE = "BUTTON_LoopTimes_Until_Release";
inline constexpr Name CAPTION_EDIT_TIMES = "Caption Edit Times";
inline constexpr Name CAPTION_BUTTON_LOOPTIMES_UNTIL_PRESS = "Caption BUTTON_LoopTimes_Until_Press";
inline constexpr Name CAPTION_BUTTON_LOOPTIMES_UNTIL_RELEASE = "Caption BUTTON_LoopTimes_Until_Release";
inline constexpr Name EDIT_TIMES = "Edit_Times";
inline constexpr Name CAPTION_INSERT_OPTION = "Caption Insert Option";
// The delay group has four button names: ON, OFF, ON_FIXED and ON_OFF. The captions below cover
// only the first three, and write them in mixed case ("Caption Delay On").
inline constexpr Name BUTTON_DELAY_ON = "BUTTON_Delay_ON";
inline constexpr Name BUTTON_DELAY_OFF = "BUTTON_Delay_OFF";
inline constexpr Name BUTTON_DELAY_ON_FIXED = "BUTTON_Delay_ON_FIXED";
inline constexpr Name CAPTION_DELAY_ON = "Caption Delay On";
inline constexpr Name CAPTION_DELAY_OFF = "Caption Delay Off";
inline constexpr Name CAPTION_DELAY_FIXED = "Caption Delay Fixed";
inline constexpr Name BUTTON_DELAY_ON_OFF = "BUTTON_Delay_ON_OFF";
inline constexpr Name CAPTION_DELAY_TIME = "Caption Delay Time";
inline constexpr Name EDIT_FIXED_DELAY = "Edit_Fixed_Delay";
inline constexpr Name CAPTION_EDIT_DELAY = "Caption Edit Delay";
// RECORD_AFTER and RECORD_BEFORE have no prefix; their captions put "Caption " in front of the
// same text.
inline constexpr Name RECORD_AFTER = "Record After";
inline constexpr Name RECORD_BEFORE = "Record Before";
inline constexpr Name CAPTION_RECORD_AFTER = "Caption Record After";
inline constexpr Name CAPTION_RECORD_BEFORE = "Caption Record Before";
inline constexpr Name CAPTION_RECORD_MODE = "Caption Record Mode";
// The step list and its four column names share the prefix "BUTTON_List_key_sequence_ex", with a
// lower-case "key". The column captions use the shorter "Caption Key SeqEx" form, with an
// upper-case "NO".
inline constexpr Name BUTTON_LIST_KEY_SEQUENCE_EX = "BUTTON_List_key_sequence_ex";
inline constexpr Name BUTTON_LIST_KEY_SEQUENCE_EX_NO = "BUTTON_List_key_sequence_ex_No";
inline constexpr Name BUTTON_LIST_KEY_SEQUENCE_EX_DEVICE = "BUTTON_List_key_sequence_ex_Device";
inline constexpr Name BUTTON_LIST_KEY_SEQUENCE_EX_ACTION = "BUTTON_List_key_sequence_ex_Action";
inline constexpr Name BUTTON_LIST_KEY_SEQUENCE_EX_KEY = "BUTTON_List_key_sequence_ex_Key";
inline constexpr Name CAPTION_KEY_SEQEX_NO = "Caption Key SeqEx NO";
inline constexpr Name CAPTION_KEY_SEQEX_DEVICE = "Caption Key SeqEx Device";
inline constexpr Name CAPTION_KEY_SEQEX_ACTION = "Caption Key SeqEx Action";
inline constexpr Name CAPTION_KEY_SEQEX_KEY = "Caption Key SeqEx Key";
inline constexpr Name CAPTION_MACRO_DATA = "Caption Macro Data";
// The step editing names, from Insert_Delay to Macro_Item_Down, use underscores between every
// word.
inline constexpr Name INSERT_DELAY = "Insert_Delay";
inline constexpr Name MACRO_ITEM_DELETE = "Macro_Item_Delete";
inline constexpr Name MACRO_ITEM_DELETE_ALL = "Macro_Item_Delete_All";
inline constexpr Name MACRO_ITEM_INSERT = "Macro_Item_Insert";
inline constexpr Name MACRO_ITEM_UP = "Macro_Item_Up";
inline constexpr Name MACRO_ITEM_DOWN = "Macro_Item_Down";
inline constexpr Name PAGE_INSERT_OPTION = "Page Insert Option";
// Holds all 58 names of this namespace, in declaration order.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, BUTTON_NEW, BUTTON_DELETE, BUTTON_COPY, BUTTON_EXPORTMACRO, BUTTON_IMPORTMACRO,
    BUTTON_LIST_MACRONAME, BUTTON_LIST_MACRONAME_ITEMHEIGHT, MACRO_SELECT, CAPTION_MACRO_SELECT, EDIT_MACRO_NAME,
    CAPTION_MACRO_NAME, BUTTON_START_RECORD, BUTTON_RECORD_START, BUTTON_RECORD_STOP, BUTTON_LOOPTIMES,
    BUTTON_LOOPTIMES_UNTIL_PRESS, BUTTON_LOOPTIMES_UNTIL_RELEASE, CAPTION_EDIT_TIMES,
    CAPTION_BUTTON_LOOPTIMES_UNTIL_PRESS, CAPTION_BUTTON_LOOPTIMES_UNTIL_RELEASE, EDIT_TIMES, CAPTION_INSERT_OPTION,
    BUTTON_DELAY_ON, BUTTON_DELAY_OFF, BUTTON_DELAY_ON_FIXED, CAPTION_DELAY_ON, CAPTION_DELAY_OFF,
    CAPTION_DELAY_FIXED, BUTTON_DELAY_ON_OFF, CAPTION_DELAY_TIME, EDIT_FIXED_DELAY, CAPTION_EDIT_DELAY,
    RECORD_AFTER, RECORD_BEFORE, CAPTION_RECORD_AFTER, CAPTION_RECORD_BEFORE, CAPTION_RECORD_MODE,
    BUTTON_LIST_KEY_SEQUENCE_EX, BUTTON_LIST_KEY_SEQUENCE_EX_NO, BUTTON_LIST_KEY_SEQUENCE_EX_DEVICE,
    BUTTON_LIST_KEY_SEQUENCE_EX_ACTION, BUTTON_LIST_KEY_SEQUENCE_EX_KEY, CAPTION_KEY_SEQEX_NO,
    CAPTION_KEY_SEQEX_DEVICE, CAPTION_KEY_SEQEX_ACTION, CAPTION_KEY_SEQEX_KEY, CAPTION_MACRO_DATA, INSERT_DELAY,
    MACRO_ITEM_DELETE, MACRO_ITEM_DELETE_ALL, MACRO_ITEM_INSERT, MACRO_ITEM_UP, MACRO_ITEM_DOWN, PAGE_INSERT_OPTION,
};
} // namespace macro_manager

// Insert page of the macro manager (on its "Page Insert Option").
namespace macro_insert {
// Most texts repeat macro_manager's, such as "BUTTON_Delay_ON", but here they name elements of
// this file. INSERT_MODE_SELECT is the one name that macro_manager lacks.
inline constexpr Name FILE_NAME = "skin_macro_insert.ini";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name BUTTON_START_RECORD = "BUTTON_Start_Record";
inline constexpr Name INSERT_MODE_SELECT = "Insert Mode Select";
inline constexpr Name BUTTON_DELAY_ON = "BUTTON_Delay_ON";
inline constexpr Name BUTTON_DELAY_OFF = "BUTTON_Delay_OFF";
inline constexpr Name BUTTON_DELAY_ON_FIXED = "BUTTON_Delay_ON_FIXED";
inline constexpr Name CAPTION_DELAY_ON = "Caption Delay On";
inline constexpr Name CAPTION_DELAY_OFF = "Caption Delay Off";
inline constexpr Name CAPTION_DELAY_FIXED = "Caption Delay Fixed";
inline constexpr Name BUTTON_DELAY_ON_OFF = "BUTTON_Delay_ON_OFF";
inline constexpr Name EDIT_FIXED_DELAY = "Edit_Fixed_Delay";
inline constexpr Name CAPTION_EDIT_DELAY = "Caption Edit Delay";
// Holds all thirteen names. There is no CAPTION_TITLE or EXIT, unlike macro_manager.
inline constexpr std::array ALL_NAMES = {
    OK, CANCEL, BUTTON_START_RECORD, INSERT_MODE_SELECT, BUTTON_DELAY_ON, BUTTON_DELAY_OFF, BUTTON_DELAY_ON_FIXED,
    CAPTION_DELAY_ON, CAPTION_DELAY_OFF, CAPTION_DELAY_FIXED, BUTTON_DELAY_ON_OFF, EDIT_FIXED_DELAY,
    CAPTION_EDIT_DELAY,
};
} // namespace macro_insert

// Insert delay page of the macro manager (on its "Page Insert Option").
namespace macro_insert_delay {
// Every name in this namespace also appears, with the same text, in macro_insert.
inline constexpr Name FILE_NAME = "skin_macro_insert_delay.ini";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name INSERT_MODE_SELECT = "Insert Mode Select";
inline constexpr Name CAPTION_DELAY_FIXED = "Caption Delay Fixed";
inline constexpr Name EDIT_FIXED_DELAY = "Edit_Fixed_Delay";
inline constexpr Name CAPTION_EDIT_DELAY = "Caption Edit Delay";
// Holds all six names of this namespace.
inline constexpr std::array ALL_NAMES = {
    OK, CANCEL, INSERT_MODE_SELECT, CAPTION_DELAY_FIXED, EDIT_FIXED_DELAY, CAPTION_EDIT_DELAY,
};
} // namespace macro_insert_delay

// Key combination dialog (mode 0).
namespace shortcut {
inline constexpr Name FILE_NAME = "skin_shortcut.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// NONE, CTRL, SHIFT and ALT are one word each. The '+' in WIN_PLUS's text is part of the element
// name.
inline constexpr Name NONE = "None";
inline constexpr Name CTRL = "Ctrl";
inline constexpr Name SHIFT = "Shift";
inline constexpr Name ALT = "Alt";
inline constexpr Name WIN_PLUS = "Win+";
inline constexpr Name CAPTION_SINGLE_KEY = "Caption Single Key";
inline constexpr Name SINGLE_KEY = "Single Key";
// Holds all eleven names, FILE_NAME aside.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, NONE, CTRL, SHIFT, ALT, WIN_PLUS, CAPTION_SINGLE_KEY, SINGLE_KEY,
};
} // namespace shortcut

// Mouse button auto-fire dialog (mode 1).
namespace fire_button {
// fire_keyboard declares the same constants with the same texts and differs only in FILE_NAME, so
// the two dialogs' skins are checked as separate files.
inline constexpr Name FILE_NAME = "skin_fire_button.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
inline constexpr Name BUTTON_CAPTION = "Button Caption";
inline constexpr Name SPEED_CAPTION = "Speed Caption";
inline constexpr Name TIMES_CAPTION = "Times Caption";
inline constexpr Name SPEED_HINT_CAPTION = "Speed Hint Caption";
inline constexpr Name TIMES_HINT_CAPTION = "Times Hint Caption";
// BTN, SPEED and TIMES are lower case in their texts ("btn"), unlike the caption names above them.
inline constexpr Name BTN = "btn";
inline constexpr Name SPEED = "speed";
inline constexpr Name TIMES = "times";
// Holds all twelve names, in the same order as fire_keyboard's list.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, BUTTON_CAPTION, SPEED_CAPTION, TIMES_CAPTION, SPEED_HINT_CAPTION,
    TIMES_HINT_CAPTION, BTN, SPEED, TIMES,
};
} // namespace fire_button

// Key auto-fire dialog (mode 2).
namespace fire_keyboard {
// This is the only line that differs from fire_button. A name added to one of the two namespaces
// does not appear in the other.
inline constexpr Name FILE_NAME = "skin_fire_keyboard.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
inline constexpr Name BUTTON_CAPTION = "Button Caption";
inline constexpr Name SPEED_CAPTION = "Speed Caption";
inline constexpr Name TIMES_CAPTION = "Times Caption";
inline constexpr Name SPEED_HINT_CAPTION = "Speed Hint Caption";
inline constexpr Name TIMES_HINT_CAPTION = "Times Hint Caption";
inline constexpr Name BTN = "btn";
inline constexpr Name SPEED = "speed";
inline constexpr Name TIMES = "times";
// Holds all twelve names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, BUTTON_CAPTION, SPEED_CAPTION, TIMES_CAPTION, SPEED_HINT_CAPTION,
    TIMES_HINT_CAPTION, BTN, SPEED, TIMES,
};
} // namespace fire_keyboard

// Macro selection dialog (mode 4).
namespace select_macro {
// The names in this file are checked separately from macro_manager's, even where the texts are the
// same.
inline constexpr Name FILE_NAME = "skin_select_macro.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// The text has a space ("Macro Select"), while macro_manager's has an underscore.
inline constexpr Name MACRO_SELECT = "Macro Select";
// REPEAT_TIMES, REPEAT_ALWAYS and REPEAT_BREAK each have a caption name made by putting "Caption "
// in front of the same text.
inline constexpr Name REPEAT_TIMES = "Repeat Times";
inline constexpr Name REPEAT_ALWAYS = "Repeat Always";
inline constexpr Name REPEAT_BREAK = "Repeat Break";
inline constexpr Name CAPTION_MACRO_SELECT = "Caption Macro Select";
inline constexpr Name CAPTION_REPEAT_TIMES = "Caption Repeat Times";
inline constexpr Name CAPTION_REPEAT_ALWAYS = "Caption Repeat Always";
inline constexpr Name CAPTION_REPEAT_BREAK = "Caption Repeat Break";
// Holds all twelve names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, MACRO_SELECT, REPEAT_TIMES, REPEAT_ALWAYS, REPEAT_BREAK, CAPTION_MACRO_SELECT,
    CAPTION_REPEAT_TIMES, CAPTION_REPEAT_ALWAYS, CAPTION_REPEAT_BREAK,
};
} // namespace select_macro

// Light sync editor, with the colour chooser.
namespace synchronize {
// This file holds every name of color_choice with the same text. It adds the device icon, light
// effect, LED mode, speed, brightness, CAPTION_USERDEF and CAPTION_CURRENT_COLOR names. The two
// files are still checked on their own.
inline constexpr Name FILE_NAME = "skin_synchronize.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// These are eight device icon names, each "Device Icon " followed by one word. MousePad has a
// capital P in its text.
inline constexpr Name DEVICE_ICON_KEYBOARD = "Device Icon Keyboard";
inline constexpr Name DEVICE_ICON_MOUSE = "Device Icon Mouse";
inline constexpr Name DEVICE_ICON_MOUSEPAD = "Device Icon MousePad";
inline constexpr Name DEVICE_ICON_HEADSET = "Device Icon Headset";
inline constexpr Name DEVICE_ICON_SPEAKER = "Device Icon Speaker";
inline constexpr Name DEVICE_ICON_CHASSIS = "Device Icon Chassis";
inline constexpr Name DEVICE_ICON_FAN = "Device Icon Fan";
inline constexpr Name DEVICE_ICON_HUB = "Device Icon Hub";
inline constexpr Name LIGHT_EFFECT_CAPTION = "Light Effect Caption";
inline constexpr Name LIGHT_EFFECT_SELECT = "Light Effect Select";
// Both LED mode texts spell "Led" with only its first letter capital.
inline constexpr Name LED_RGB_MODE = "Led RGB Mode";
inline constexpr Name LED_SINGLE_MODE = "Led Single Mode";
inline constexpr Name LIGHT_SPEED_CAPTION = "Light Speed Caption";
inline constexpr Name LIGHT_SPEED_SLOW_CAPTION = "Light Speed Slow Caption";
inline constexpr Name LIGHT_SPEED_FAST_CAPTION = "Light Speed Fast Caption";
// The capital B in "TrackBar" appears in both track bar names here, as in r27qd_performance.
inline constexpr Name LIGHT_SPEED_TRACKBAR = "Light Speed TrackBar";
inline constexpr Name LIGHT_BRIGHT_CAPTION = "Light Bright Caption";
inline constexpr Name LIGHT_BRIGHT_OFF_CAPTION = "Light Bright Off Caption";
// The text repeats "Bright" ("Light Bright Bright Caption"), and the skin must define it spelt so.
inline constexpr Name LIGHT_BRIGHT_BRIGHT_CAPTION = "Light Bright Bright Caption";
inline constexpr Name LIGHT_BRIGHT_TRACKBAR = "Light Bright TrackBar";
inline constexpr Name CAPTION_USERDEF = "Caption UserDef";
inline constexpr Name CAPTION_CURRENT_COLOR = "Caption current color";
// From here on most chooser names are lower case with underscores ("red_edit"). The exceptions are
// "current color", which has a space, the Color Preview captions, and the UserDef and AppendToUser
// names.
inline constexpr Name RED = "red";
inline constexpr Name GREEN = "green";
inline constexpr Name BLUE = "blue";
inline constexpr Name RED_CAPTION = "red_caption";
inline constexpr Name GREEN_CAPTION = "green_caption";
inline constexpr Name BLUE_CAPTION = "blue_caption";
inline constexpr Name RED_EDIT = "red_edit";
inline constexpr Name GREEN_EDIT = "green_edit";
inline constexpr Name BLUE_EDIT = "blue_edit";
inline constexpr Name COLOR_PREVIEW_R_CAPTION = "Color Preview R Caption";
inline constexpr Name COLOR_PREVIEW_G_CAPTION = "Color Preview G Caption";
inline constexpr Name COLOR_PREVIEW_B_CAPTION = "Color Preview B Caption";
inline constexpr Name RGB_EDIT = "rgb_edit";
inline constexpr Name CURRENT_COLOR = "current color";
inline constexpr Name COLOR_SELECT = "color_select";
inline constexpr Name COLOR_SELECT_BAR = "color_select_bar";
// USERDEF1 to USERDEF9 are nine elements numbered from 1, and APPENDTOUSER follows them.
inline constexpr Name USERDEF1 = "UserDef1";
inline constexpr Name USERDEF2 = "UserDef2";
inline constexpr Name USERDEF3 = "UserDef3";
inline constexpr Name USERDEF4 = "UserDef4";
inline constexpr Name USERDEF5 = "UserDef5";
inline constexpr Name USERDEF6 = "UserDef6";
inline constexpr Name USERDEF7 = "UserDef7";
inline constexpr Name USERDEF8 = "UserDef8";
inline constexpr Name USERDEF9 = "UserDef9";
inline constexpr Name APPENDTOUSER = "AppendToUser";
// Holds all 52 names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, DEVICE_ICON_KEYBOARD, DEVICE_ICON_MOUSE, DEVICE_ICON_MOUSEPAD,
    DEVICE_ICON_HEADSET, DEVICE_ICON_SPEAKER, DEVICE_ICON_CHASSIS, DEVICE_ICON_FAN, DEVICE_ICON_HUB,
    LIGHT_EFFECT_CAPTION, LIGHT_EFFECT_SELECT, LED_RGB_MODE, LED_SINGLE_MODE, LIGHT_SPEED_CAPTION,
    LIGHT_SPEED_SLOW_CAPTION, LIGHT_SPEED_FAST_CAPTION, LIGHT_SPEED_TRACKBAR, LIGHT_BRIGHT_CAPTION,
    LIGHT_BRIGHT_OFF_CAPTION, LIGHT_BRIGHT_BRIGHT_CAPTION, LIGHT_BRIGHT_TRACKBAR, CAPTION_USERDEF,
    CAPTION_CURRENT_COLOR, RED, GREEN, BLUE, RED_CAPTION, GREEN_CAPTION, BLUE_CAPTION, RED_EDIT, GREEN_EDIT,
    BLUE_EDIT, COLOR_PREVIEW_R_CAPTION, COLOR_PREVIEW_G_CAPTION, COLOR_PREVIEW_B_CAPTION, RGB_EDIT, CURRENT_COLOR,
    COLOR_SELECT, COLOR_SELECT_BAR, USERDEF1, USERDEF2, USERDEF3, USERDEF4, USERDEF5, USERDEF6, USERDEF7, USERDEF8,
    USERDEF9, APPENDTOUSER,
};
} // namespace synchronize

// The colour chooser as a dialog of its own.
namespace color_choice {
// Every name in this namespace is also a name of synchronize with the same text; FILE_NAME alone
// ties them to this separate dialog file.
inline constexpr Name FILE_NAME = "skin_color_choice.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
inline constexpr Name RED = "red";
inline constexpr Name GREEN = "green";
inline constexpr Name BLUE = "blue";
inline constexpr Name RED_CAPTION = "red_caption";
inline constexpr Name GREEN_CAPTION = "green_caption";
inline constexpr Name BLUE_CAPTION = "blue_caption";
inline constexpr Name RED_EDIT = "red_edit";
inline constexpr Name GREEN_EDIT = "green_edit";
inline constexpr Name BLUE_EDIT = "blue_edit";
inline constexpr Name COLOR_PREVIEW_R_CAPTION = "Color Preview R Caption";
inline constexpr Name COLOR_PREVIEW_G_CAPTION = "Color Preview G Caption";
inline constexpr Name COLOR_PREVIEW_B_CAPTION = "Color Preview B Caption";
inline constexpr Name RGB_EDIT = "rgb_edit";
inline constexpr Name CURRENT_COLOR = "current color";
inline constexpr Name COLOR_SELECT = "color_select";
inline constexpr Name COLOR_SELECT_BAR = "color_select_bar";
inline constexpr Name USERDEF1 = "UserDef1";
inline constexpr Name USERDEF2 = "UserDef2";
inline constexpr Name USERDEF3 = "UserDef3";
inline constexpr Name USERDEF4 = "UserDef4";
inline constexpr Name USERDEF5 = "UserDef5";
inline constexpr Name USERDEF6 = "UserDef6";
inline constexpr Name USERDEF7 = "UserDef7";
inline constexpr Name USERDEF8 = "UserDef8";
inline constexpr Name USERDEF9 = "UserDef9";
inline constexpr Name APPENDTOUSER = "AppendToUser";
// Holds all thirty names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, OK, CANCEL, EXIT, RED, GREEN, BLUE, RED_CAPTION, GREEN_CAPTION, BLUE_CAPTION, RED_EDIT,
    GREEN_EDIT, BLUE_EDIT, COLOR_PREVIEW_R_CAPTION, COLOR_PREVIEW_G_CAPTION, COLOR_PREVIEW_B_CAPTION, RGB_EDIT,
    CURRENT_COLOR, COLOR_SELECT, COLOR_SELECT_BAR, USERDEF1, USERDEF2, USERDEF3, USERDEF4, USERDEF5, USERDEF6,
    USERDEF7, USERDEF8, USERDEF9, APPENDTOUSER,
};
} // namespace color_choice

// Profile manager.
namespace profile_manager {
inline constexpr Name FILE_NAME = "skin_profile_manager.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name CAPTION_PROFILE_LIST = "Caption Profile List";
inline constexpr Name CAPTION_PROFILE_ITEM = "Caption Profile Item";
inline constexpr Name CAPTION_PROFILE_NAME = "Caption Profile Name";
inline constexpr Name CAPTION_HINT_PROFILE_NAME = "Caption Hint Profile Name";
inline constexpr Name CAPTION_PROFILE_PATH = "Caption Profile Path";
// PROFILE1 to PROFILE5 and PROFILE1_1 to PROFILE5_1 below are ten separate elements, all of them
// required.
inline constexpr Name PROFILE1 = "Profile1";
inline constexpr Name PROFILE2 = "Profile2";
inline constexpr Name PROFILE3 = "Profile3";
inline constexpr Name PROFILE4 = "Profile4";
inline constexpr Name PROFILE5 = "Profile5";
inline constexpr Name PROFILE1_1 = "Profile1_1";
inline constexpr Name PROFILE2_1 = "Profile2_1";
inline constexpr Name PROFILE3_1 = "Profile3_1";
inline constexpr Name PROFILE4_1 = "Profile4_1";
inline constexpr Name PROFILE5_1 = "Profile5_1";
// PROFILE_NAME ("Profile name") and CAPTION_PROFILE_NAME ("Caption Profile Name") differ in case
// as well as in prefix.
inline constexpr Name PROFILE_NAME = "Profile name";
// launch_program and send_string use the same text, spelt the same way, and each file must define
// it.
inline constexpr Name GAMING_PATH_TO_EXECUTEABLE = "Gaming path to executeable";
inline constexpr Name BROWSER = "browser";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
inline constexpr Name PROFILE_APPLY = "Profile Apply";
// IMPORT and EXPORT share their texts with main_window's, but they name elements of this file.
inline constexpr Name IMPORT = "Import";
inline constexpr Name EXPORT = "Export";
// Holds all 25 names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, CAPTION_PROFILE_LIST, CAPTION_PROFILE_ITEM, CAPTION_PROFILE_NAME, CAPTION_HINT_PROFILE_NAME,
    CAPTION_PROFILE_PATH, PROFILE1, PROFILE2, PROFILE3, PROFILE4, PROFILE5, PROFILE1_1, PROFILE2_1, PROFILE3_1,
    PROFILE4_1, PROFILE5_1, PROFILE_NAME, GAMING_PATH_TO_EXECUTEABLE, BROWSER, OK, CANCEL, EXIT, PROFILE_APPLY,
    IMPORT, EXPORT,
};
} // namespace profile_manager

// Program entry dialog (the file name is spelt so).
namespace launch_program {
// This text has to match the file on disk as spelt here; the namespace name plays no part in
// finding the file.
inline constexpr Name FILE_NAME = "skin_lanuch_program.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name HINT_CAPTION = "Hint Caption";
inline constexpr Name HINT1_CAPTION = "Hint1 Caption";
inline constexpr Name GAMING_PATH_TO_EXECUTEABLE = "Gaming path to executeable";
inline constexpr Name BROWSER = "browser";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// Holds all eight names; send_string's list is this one without BROWSER.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, HINT_CAPTION, HINT1_CAPTION, GAMING_PATH_TO_EXECUTEABLE, BROWSER, OK, CANCEL, EXIT,
};
} // namespace launch_program

// Text entry dialog.
namespace send_string {
// This file uses every name text of launch_program except BROWSER.
inline constexpr Name FILE_NAME = "skin_send_string.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name HINT_CAPTION = "Hint Caption";
inline constexpr Name HINT1_CAPTION = "Hint1 Caption";
inline constexpr Name GAMING_PATH_TO_EXECUTEABLE = "Gaming path to executeable";
inline constexpr Name OK = "Ok";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// Holds all seven names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, HINT_CAPTION, HINT1_CAPTION, GAMING_PATH_TO_EXECUTEABLE, OK, CANCEL, EXIT,
};
} // namespace send_string

// Firmware update window, list page.
namespace update_hint {
// DEVICESEL1 to DEVICESEL10 are ten elements numbered from 1, with no space in their text
// ("DeviceSel1").
inline constexpr Name FILE_NAME = "skin_update_hint.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name DEVICESEL1 = "DeviceSel1";
inline constexpr Name DEVICESEL2 = "DeviceSel2";
inline constexpr Name DEVICESEL3 = "DeviceSel3";
inline constexpr Name DEVICESEL4 = "DeviceSel4";
inline constexpr Name DEVICESEL5 = "DeviceSel5";
inline constexpr Name DEVICESEL6 = "DeviceSel6";
inline constexpr Name DEVICESEL7 = "DeviceSel7";
inline constexpr Name DEVICESEL8 = "DeviceSel8";
inline constexpr Name DEVICESEL9 = "DeviceSel9";
inline constexpr Name DEVICESEL10 = "DeviceSel10";
// UPDATE and DOWNLOAD are one-word names of this file, separate from main_window's "Update Tool"
// and "Update Button".
inline constexpr Name UPDATE = "Update";
inline constexpr Name DOWNLOAD = "Download";
inline constexpr Name CANCEL = "Cancel";
inline constexpr Name EXIT = "Exit";
// Holds all fifteen names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, DEVICESEL1, DEVICESEL2, DEVICESEL3, DEVICESEL4, DEVICESEL5, DEVICESEL6, DEVICESEL7, DEVICESEL8,
    DEVICESEL9, DEVICESEL10, UPDATE, DOWNLOAD, CANCEL, EXIT,
};
} // namespace update_hint

// Firmware update window, progress page.
namespace update_exe {
// These names mix lower case ("local file name") and joined words ("ProgressBar"), so copy each
// one as written.
inline constexpr Name FILE_NAME = "skin_update_exe.ini";
inline constexpr Name CAPTION_TITLE = "Caption Title";
inline constexpr Name CAPTION_PATH = "Caption Path";
inline constexpr Name LOCAL_FILE_NAME = "local file name";
// The skin file must define the text "Borwse", so change it here and in the skin together.
inline constexpr Name BORWSE = "Borwse";
inline constexpr Name PROGRESSBAR = "ProgressBar";
inline constexpr Name CAPTION_STATE = "Caption State";
inline constexpr Name CAPTION_DOWNLOAD_FILENAME = "Caption Download FileName";
inline constexpr Name CAPTION_HINT = "Caption Hint";
inline constexpr Name CLOSE = "Close";
inline constexpr Name EXIT = "Exit";
// Holds all ten names of this namespace.
inline constexpr std::array ALL_NAMES = {
    CAPTION_TITLE, CAPTION_PATH, LOCAL_FILE_NAME, BORWSE, PROGRESSBAR, CAPTION_STATE, CAPTION_DOWNLOAD_FILENAME,
    CAPTION_HINT, CLOSE, EXIT,
};
} // namespace update_exe

// Pairs a definition file with the names used from it; SKIN_FILES holds one entry for each
// namespace above.
struct SkinFile {
    // This points at the FILE_NAME literal. Compare it by text, for example through
    // std::string_view, because == on two const char* compares addresses.
    Name file;
    // This is a non-owning view of a namespace's ALL_NAMES. It stays valid because those arrays
    // are inline constexpr variables with static storage, and its size comes from the array, so no
    // count is kept anywhere else.
    std::span<const Name> names;
};

// Every definition file the program opens, with the names it uses.
inline constexpr std::array SKIN_FILES = {
    SkinFile{main_window::FILE_NAME, main_window::ALL_NAMES},
    SkinFile{message::FILE_NAME, message::ALL_NAMES},
    SkinFile{message_hint::FILE_NAME, message_hint::ALL_NAMES},
    SkinFile{v618_performance::FILE_NAME, v618_performance::ALL_NAMES},
    SkinFile{v618_backlight::FILE_NAME, v618_backlight::ALL_NAMES},
    SkinFile{v618_assignment::FILE_NAME, v618_assignment::ALL_NAMES},
    SkinFile{v618_keyboard::FILE_NAME, v618_keyboard::ALL_NAMES},
    SkinFile{r27qd_performance::FILE_NAME, r27qd_performance::ALL_NAMES},
    SkinFile{r27qd_assignment::FILE_NAME, r27qd_assignment::ALL_NAMES},
    SkinFile{macro_manager::FILE_NAME, macro_manager::ALL_NAMES},
    SkinFile{macro_insert::FILE_NAME, macro_insert::ALL_NAMES},
    SkinFile{macro_insert_delay::FILE_NAME, macro_insert_delay::ALL_NAMES},
    SkinFile{shortcut::FILE_NAME, shortcut::ALL_NAMES},
    SkinFile{fire_button::FILE_NAME, fire_button::ALL_NAMES},
    SkinFile{fire_keyboard::FILE_NAME, fire_keyboard::ALL_NAMES},
    SkinFile{select_macro::FILE_NAME, select_macro::ALL_NAMES},
    SkinFile{synchronize::FILE_NAME, synchronize::ALL_NAMES},
    SkinFile{color_choice::FILE_NAME, color_choice::ALL_NAMES},
    SkinFile{profile_manager::FILE_NAME, profile_manager::ALL_NAMES},
    SkinFile{launch_program::FILE_NAME, launch_program::ALL_NAMES},
    SkinFile{send_string::FILE_NAME, send_string::ALL_NAMES},
    SkinFile{update_hint::FILE_NAME, update_hint::ALL_NAMES},
    SkinFile{update_exe::FILE_NAME, update_exe::ALL_NAMES},
};

// Pictures beside the definition files that the program or the toolkit
// loads by name.
namespace images {
// Slider thumbs, in the skins folder itself: (normal, disabled) for the
// horizontal variants 0 and 1 and the vertical variants 0 and 1.
inline constexpr std::array THUMBS = {
    Name("scroll_arrow_up.bmp"),    Name("scroll_arrow_up_dis.bmp"),
    Name("scroll_arrow_down.bmp"),  Name("scroll_arrow_down_dis.bmp"),
    Name("scroll_arrow_left.bmp"),  Name("scroll_arrow_left_dis.bmp"),
    Name("scroll_arrow_right.bmp"), Name("scroll_arrow_right_dis.bmp"),
};
// This picture sits in the skins folder itself; its text has no subfolder.
inline constexpr Name SCROLL_BAR = "ScrollBar.bmp";
// This picture sits in V618/ with the v618_ definition files. R27QD_DEVICE_IMAGE has the same leaf
// name in R27QD/, so only the folder tells the two apart.
inline constexpr Name V618_DEVICE_IMAGE = "V618/Device_Image.bmp";
inline constexpr Name R27QD_DEVICE_IMAGE = "R27QD/Device_Image.bmp";
// Base names of the "Update Tool" looks; "_normal.bmp", "_over.bmp" and
// "_down.bmp" follow.
inline constexpr Name UPDATE_TOOL = "Main_UpdateToolButton";
// This is a second base name for the same element. With the suffixes below it gives, for example,
// "Main_UpdateToolButton-1_over.bmp", where UPDATE_TOOL gives "Main_UpdateToolButton_over.bmp".
inline constexpr Name UPDATE_TOOL_PENDING = "Main_UpdateToolButton-1";
// Index 0 is normal, 1 is over and 2 is down. For example, UPDATE_TOOL plus entry 0 gives
// "Main_UpdateToolButton_normal.bmp". Name(...) makes each element a const char*.
inline constexpr std::array UPDATE_TOOL_SUFFIXES = {Name("_normal.bmp"), Name("_over.bmp"), Name("_down.bmp")};
// MACRO_REPEAT_EDIT and MACRO_DELAY_EDIT are single pictures in the skins folder, with no suffixes
// added.
inline constexpr Name MACRO_REPEAT_EDIT = "Macro_RepeatEdit.bmp";
inline constexpr Name MACRO_DELAY_EDIT = "Macro_DelayEdit.bmp";
// The macro manager's step list: pictures of the device column (keyboard,
// mouse, delay) and of the action column (press, release, delay).
inline constexpr std::array MACRO_STEP_DEVICES = {
    Name("Macro_DeviceKeyboard.bmp"), Name("Macro_DeviceMouse.bmp"), Name("Macro_DeviceDelay.bmp")};
// The three entries follow the order in the comment above, and index 2 is the delay picture here
// as in MACRO_STEP_DEVICES. Reordering changes which picture each position names.
inline constexpr std::array MACRO_STEP_ACTIONS = {
    Name("Macro_ActionDown.bmp"), Name("Macro_ActionUp.bmp"), Name("Macro_ActionDelay.bmp")};
// Beside the program, not in the skins folder.
inline constexpr Name TRAY_ICON = "Icon.ico";
// This is a second .ico file, separate from TRAY_ICON; its whole name is given here and no suffix
// is added.
inline constexpr Name TRAY_ICON_UNPLUGGED = "IconUnplug.ico";
} // namespace images

} // namespace skin_names

// Ids of the language table's texts that the macro dialogs show.
#pragma once

namespace setup_text {

// Ids of the language table. A comment with "then" marks the first id of a run of consecutive ids,
// and the ids inside a run have no names of their own here.
constexpr int KEYBOARD_KEYS = 17;
constexpr int MOUSE_CLICK = 18;
constexpr int COMBO_KEY = 19;
constexpr int MACRO_MANAGER = 54;
constexpr int SELECT_A_MACRO = 55;
constexpr int OK = 80;
constexpr int CANCEL = 82;
constexpr int SAVE = 83;
// The run covers 102 to 104, so the next named id, 140, leaves no overlap.
constexpr int LB_CLICK = 102; // then RB, MB
constexpr int SELECT_MACRO_FIRST = 140;
constexpr int CONFIRM_DELETE_MACRO = 141;
constexpr int RECORD_BEFORE = 142;
constexpr int RECORD_AFTER = 143;
constexpr int INSERT_DELAY = 144;
constexpr int INSERT_MOUSE_EVENT = 145;
constexpr int EDIT_DELAY = 146;
constexpr int DELETE = 147;
// The five button texts take 148 to 152, which is why the down, up, click run starts at 153 and
// takes 153 to 155.
constexpr int MOUSE_LEFT = 148; // then right, middle, forward, backward
constexpr int MOUSE_DOWN = 153; // then up, click
constexpr int ASSIGN_MACRO = 158;
constexpr int KEY_COMBINATION = 159;
constexpr int RECORD_DELAY = 160;
constexpr int WITHOUT_DELAY = 161;
constexpr int DELAY = 162;
constexpr int REPEAT = 163;
constexpr int REPEAT_UNTIL_PRESS = 164;
constexpr int REPEAT_UNTIL_RELEASE = 165;
constexpr int BUTTON = 171;
constexpr int SPEED = 172;
constexpr int FREQUENCY = 173;
constexpr int SPEED_HINT = 174;
constexpr int TIMES_HINT = 175;
constexpr int SINGLE_KEY = 177;
constexpr int CONFIRM_DELETE_STEPS = 180;
constexpr int NONE = 181;
constexpr int INSERT = 183;
constexpr int PLAYBACK_OPTION = 184;
constexpr int MACRO_SELECT = 185;
constexpr int DELAY_TIME = 186;
constexpr int RECORD_MODE = 187;
// The four column headers take 188 to 191; 192 is not named here, and the next named id is 193.
constexpr int COLUMN_NUMBER = 188; // then device, action, key
constexpr int SELECT_FROM_LIST = 193;
constexpr int START = 194;
constexpr int STOP = 195;
constexpr int INSERT_DELAY_BEFORE = 196;
constexpr int INSERT_DELAY_AFTER = 197;
constexpr int LIBRARY_NOT_SAVED = 290;

} // namespace setup_text

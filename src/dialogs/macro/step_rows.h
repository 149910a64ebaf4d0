// The rows of the macro manager's step list: which action words get a row,
// the row's type and text, and the number an inline delay edit stands for.
// No widgets here, so that the rules can be checked on their own.
#pragma once

#include "devices/key_action.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A macro holds at most this many steps, and its list at most this many rows.
constexpr int MAX_STEP_ROWS = MAX_ACTION_STEPS;

// The row types, in the order their numbers are stored beside each row.
enum StepRowType : uint8_t {
    STEP_ROW_KEY_PRESS = 0,
    STEP_ROW_KEY_RELEASE = 1,
    STEP_ROW_DELAY = 2,
    STEP_ROW_MOUSE_PRESS = 3,
    STEP_ROW_MOUSE_RELEASE = 4,
};

// The delay an inserted delay row starts with, and what an edit that holds
// no number stands for.
constexpr int INSERTED_DELAY_MS = 20;
constexpr int UNREADABLE_DELAY_MS = 10;
// The pause recorded between the press and the release of a key that sends
// only a press.
constexpr int PRESS_ONLY_KEY_DELAY_MS = 10;

struct StepRow {
    uint16_t word = 0;
    StepRowType type = STEP_ROW_KEY_PRESS;
    QString text;

    // The word and the type in one number: word in the high half.
    uint32_t Object() const { return (static_cast<uint32_t>(word) << 16) | type; }
};

// The row a step is shown as; none for device functions, unused words and
// keys without a name, which the list leaves out (and a saved macro drops).
std::optional<StepRow> StepRowOf(uint16_t word);
// A delay row of ms, clamped to what a delay word holds.
StepRow DelayRow(int ms);
// The rows of a block's valid steps; *hasDelay tells whether any is a delay.
std::vector<StepRow> StepRowsOf(const KeyActionBlock& block, bool* hasDelay = nullptr);

// "Left", "Right", "Middle", "Backward" or "Forward" for a mouse word's
// buttons (joined with "+" when several are pressed at once).
QString MouseButtonText(uint16_t word);

// The delay an edit's text stands for: the part before "ms", trimmed, as a
// number (fallback when it is none), clamped to 1..16383.
int DelayFromText(const QString& text, int fallback);

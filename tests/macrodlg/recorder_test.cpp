// The recorder on its own: which key events count, the pause it measures,
// and the rows each key adds to a list of a given length.
#include "macrodlg_fixture.h"

#include "dialogs/macro/macro_recorder.h"
#include "dialogs/macro/step_rows.h"

namespace {

struct Event {
    int scan;
    bool down;
    uint32_t time;
};

// One recording run: the delay flags and fixed delay handed to Record, the raw key events, and the
// step words the list should hold afterwards.
struct RecordCase {
    const char* what;
    uint8_t delayFlags;
    int32_t fixedDelay;
    std::vector<Event> events;
    std::vector<uint16_t> words;
};

// Records the events into an empty list, as the dialog does.
std::vector<uint16_t> RecordAll(const RecordCase& c)
{
    MacroRecorder recorder;
    recorder.BeginRecording();
    std::vector<uint16_t> words;
    for (const Event& e : c.events) {
        if (const auto key = recorder.Take(KeyEvent(e.scan, e.down, e.time))) {
            // The current list length goes in as the row count, so Record sees how close the list
            // is to full as it grows from empty.
            const auto rows = recorder.Record(*key, c.delayFlags, c.fixedDelay, static_cast<int>(words.size()));
            words.insert(words.end(), rows.words.begin(), rows.words.end());
        }
    }
    const auto releases = recorder.EndRecording();
    words.insert(words.end(), releases.begin(), releases.end());
    return words;
}

constexpr uint8_t DELAYS = DELAY_RECORD;
constexpr uint8_t FIXED = DELAY_RECORD | DELAY_FIXED;

TEST(Recorder, KeysBecomeRows)
{
    // In these words 0x0004 and 0x4004 press and release A, 0x0005 is B, and 0xC000 plus a count
    // is a delay in ms. In the first case the repeats at 1030 and 1060 are dropped, and the
    // release is timed from the first press: 1120 - 1000 = 120 = 0xC078. In the wrap case the
    // unsigned 0x10 - 0xFFFFFFF0 is 0x20, giving 0xC020. A press-only key gets 10 ms (0xC00A)
    // before its added release, not the 20 given as fixed delay.
    const RecordCase cases[] = {
        {"A held 120 ms, auto-repeating", DELAYS, 20,
         {{SCAN_A, true, 1000}, {SCAN_A, true, 1030}, {SCAN_A, true, 1060}, {SCAN_A, false, 1120}},
         {0x0004, 0xC078, 0x4004}},
        {"an 8 s pause is kept as 5 s", DELAYS, 20,
         {{SCAN_A, true, 1000}, {SCAN_A, false, 1010}, {SCAN_B, true, 9010}, {SCAN_B, false, 9020}},
         {0x0004, 0xC00A, 0x4004, 0xC000 | 5000, 0x0005, 0xC00A, 0x4005}},
        {"fixed delay 50 for every pause", FIXED, 50,
         {{SCAN_A, true, 1000}, {SCAN_A, false, 1003}, {SCAN_B, true, 3000}, {SCAN_B, false, 3100}},
         {0x0004, 0xC032, 0x4004, 0xC032, 0x0005, 0xC032, 0x4005}},
        {"a fixed delay of 0 is 1 ms", FIXED, 0, {{SCAN_A, true, 1000}, {SCAN_A, false, 1100}},
         {0x0004, 0xC001, 0x4004}},
        {"without delay", 0, 50, {{SCAN_A, true, 1000}, {SCAN_A, false, 1100}}, {0x0004, 0x4004}},
        {"events at the same time get no delay", DELAYS, 20, {{SCAN_A, true, 1000}, {SCAN_A, false, 1000}},
         {0x0004, 0x4004}},
        {"the event clock wraps", DELAYS, 20, {{SCAN_A, true, 0xFFFFFFF0u}, {SCAN_A, false, 0x10}},
         {0x0004, 0xC020, 0x4004}},
        {"a press-only key gets its release", DELAYS, 20, {{SCAN_HANGUL, true, 1000}}, {0x0090, 0xC00A, 0x4090}},
        {"... without the pause when delays are off", 0, 20, {{SCAN_HANGUL, true, 1000}}, {0x0090, 0x4090}},
        {"... and its own release event is not a second pair", 0, 20,
         {{SCAN_HANGUL, true, 1000}, {SCAN_HANGUL, false, 1050}, {SCAN_HANGUL, true, 1100}},
         {0x0090, 0x4090, 0x0090, 0x4090}},
        {"a key without a scan code is not recorded", DELAYS, 20, {{0, true, 1000}, {SCAN_A, true, 1100}},
         {0x0004, 0x4004}},
        {"a key still held when recording ends is released", DELAYS, 20,
         {{SCAN_A, true, 1000}, {SCAN_B, true, 1050}, {SCAN_A, false, 1100}},
         {0x0004, 0xC032, 0x0005, 0xC032, 0x4004, 0x4005}},
        {"a held key repeating after another key's press", 0, 20,
         {{SCAN_A, true, 1000}, {SCAN_B, true, 1050}, {SCAN_A, true, 1100}, {SCAN_B, false, 1150},
          {SCAN_A, false, 1200}},
         {0x0004, 0x0005, 0x4005, 0x4004}},
    };
    // In the held-key case each pause is 50 ms (0xC032), and B's release, added at the end, has no
    // pause. In the last case A at 1100 is still a repeat although B was pressed in between, so
    // repeats are judged per held key.
    for (const RecordCase& c : cases)
        EXPECT_EQ(RecordAll(c), c.words) << c.what;
}

TEST(Recorder, ForgettingTheLastKeyStartsWithoutADelay)
{
    MacroRecorder recorder;
    ASSERT_TRUE(recorder.Take(KeyEvent(SCAN_A, true, 1000)));
    // After ClearMemory the recorder has no earlier event, so the same key counts as new and its
    // delta is 0 rather than 2000.
    recorder.ClearMemory();
    // The same key again is no repeat now, and the pause before it is unknown.
    const auto again = recorder.Take(KeyEvent(SCAN_A, true, 3000));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->delta, 0u);
}

// Near the end of the list a key goes in only with room for the releases
// still to come; a delay that fits goes in even when its key does not.
TEST(Recorder, AFullListTakesNoPressWhoseReleaseWouldNotFit)
{
    struct Case {
        const char* what;
        int rows;
        std::vector<Event> events;
        std::vector<uint16_t> words;
        bool full;
    };
    // These cases put the limit at 125 rows: 123 rows plus press and release make 125, while 124
    // plus both would make 126. In the first case B's release makes 124, the 30 ms pause before A
    // (0xC01E) takes the last row, and the press is refused with full set.
    const Case cases[] = {
        {"a release to 124 rows, then the delay goes in and the key does not", 123,
         {{SCAN_B, false, 1000}, {SCAN_A, true, 1030}}, {0x4005, 0xC01E}, true},
        {"124 rows: a first press would leave its key down", 124, {{SCAN_A, true, 1000}}, {}, true},
        {"123 rows: press and release fit", 123, {{SCAN_A, true, 1000}, {SCAN_A, false, 1040}},
         {0x0004, 0x4004}, true},
        {"122 rows: the release's delay fits too", 122, {{SCAN_A, true, 1000}, {SCAN_A, false, 1040}},
         {0x0004, 0xC028, 0x4004}, true},
        {"122 rows: a press-only key needs three rows", 122, {{SCAN_HANGUL, true, 1000}},
         {0x0090, 0xC00A, 0x4090}, true},
        {"123 rows: it does not get them", 123, {{SCAN_HANGUL, true, 1000}}, {}, true},
    };
    for (const Case& c : cases) {
        MacroRecorder recorder;
        recorder.BeginRecording();
        std::vector<uint16_t> words;
        bool full = false;
        for (const Event& e : c.events) {
            const auto key = recorder.Take(KeyEvent(e.scan, e.down, e.time));
            ASSERT_TRUE(key) << c.what;
            // The starting row count plus what has been recorded so far is the length Record
            // checks against.
            const auto rows = recorder.Record(*key, DELAY_RECORD, 20, c.rows + static_cast<int>(words.size()));
            words.insert(words.end(), rows.words.begin(), rows.words.end());
            full = rows.full;
            if (full)
                break;
        }
        const auto releases = recorder.EndRecording();
        words.insert(words.end(), releases.begin(), releases.end());
        EXPECT_EQ(words, c.words) << c.what;
        EXPECT_EQ(full, c.full) << c.what;
        // Whatever was refused, no key may still be held after EndRecording, and the total must
        // stay within MAX_STEP_ROWS.
        EXPECT_EQ(recorder.HeldCount(), 0) << c.what;
        EXPECT_LE(c.rows + static_cast<int>(words.size()), MAX_STEP_ROWS) << c.what;
    }
}

TEST(StepRows, EachStepShowsAsItsRowOrNotAtAll)
{
    struct Case {
        uint16_t word;
        bool row;
        StepRowType type;
        const char* text;
    };
    // In these cases 0x2000 marks a mouse press and 0x6000 a mouse release, with 0x02, 0x10 and
    // 0x08 shown as Right, Forward and Backward. A device function, the 0x8000 type and word 0 get
    // no row.
    const Case cases[] = {
        {0x0004, true, STEP_ROW_KEY_PRESS, "A"},
        {0x4004, true, STEP_ROW_KEY_RELEASE, "A"},
        {0xC014, true, STEP_ROW_DELAY, "20 ms"},
        {0x2002, true, STEP_ROW_MOUSE_PRESS, "Right"},
        {0x6010, true, STEP_ROW_MOUSE_RELEASE, "Forward"},
        {0x2008, true, STEP_ROW_MOUSE_PRESS, "Backward"},
        {0x30C1, false, STEP_ROW_KEY_PRESS, ""}, // device function
        {0x8004, false, STEP_ROW_KEY_PRESS, ""}, // unused type
        {0x0000, false, STEP_ROW_KEY_PRESS, ""}, // no key
    };
    for (const Case& c : cases) {
        const auto row = StepRowOf(c.word);
        ASSERT_EQ(row.has_value(), c.row) << std::hex << c.word;
        if (!row)
            continue;
        EXPECT_EQ(row->type, c.type) << std::hex << c.word;
        EXPECT_EQ(row->text, QString::fromLatin1(c.text)) << std::hex << c.word;
        // Object packs the step word into the high 16 bits and the row type into the low 16 bits.
        // For example, 0xC014 becomes (0xC014 << 16) | STEP_ROW_DELAY.
        EXPECT_EQ(row->Object(), (static_cast<uint32_t>(c.word) << 16) | c.type);
    }
}

TEST(StepRows, DelayEditsReadTheNumberBeforeMsAndClampIt)
{
    // Numbers clamp to 1..16383. The 14-digit one clamps to the top rather than counting as
    // unreadable. Empty or non-numeric text gives the fallback passed in, which these cases expect
    // to be 10.
    const std::pair<const char*, int> cases[] = {
        {"0", 1}, {"20000", 16383}, {"35 ms", 35}, {" 35ms", 35}, {"16383", 16383}, {"-4", 1},
        {"", 10}, {"fast", 10}, {"99999999999999", 16383},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(DelayFromText(QString::fromLatin1(text), UNREADABLE_DELAY_MS), ms) << text;
}

} // namespace

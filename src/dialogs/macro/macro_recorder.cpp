#include "dialogs/macro/macro_recorder.h"

#include "devices/key_action.h"
#include "dialogs/macro/step_rows.h"
#include "platform/key_codes.h"

#include <algorithm>

namespace {

// Hangul and Hanja keys: the keyboard reports only their press.
constexpr uint16_t KEY_LANG1 = 0x90;
constexpr uint16_t KEY_LANG2 = 0x91;
// The flags that tell two events of one key apart: extended, injected, up.
constexpr int REPEAT_FLAGS = 0x91;

} // namespace

bool RecorderKey::PressOnly() const
{
    return code == KEY_LANG1 || code == KEY_LANG2;
}

uint16_t RecorderKey::Word() const
{
    return KeyWord(code, !down);
}

void MacroRecorder::ClearMemory()
{
    lastCode_ = 0;
    lastFlags_ = 0;
    lastTime_ = 0;
    first_ = true;
}

std::optional<RecorderKey> MacroRecorder::Take(const KeyHookEvent& event)
{
    uint16_t code = 0;
    const QString name = KeyNameFromScan(event.virtualKey, event.scanCode, event.flags, &code);
    if (code == 0 || name.isEmpty())
        return std::nullopt;
    bool down = event.Down();
    if (code == KEY_LANG1 || code == KEY_LANG2) {
        // Some desktops send a release for them too; the recorder adds its
        // own right after the press, so theirs would make a second pair.
        if (!down)
            return std::nullopt;
        lastCode_ = 0;
    }
    const int flags = event.flags & REPEAT_FLAGS;
    if (code == lastCode_ && flags == lastFlags_)
        return std::nullopt; // auto-repeat of the key just pressed
    lastCode_ = code;
    lastFlags_ = flags;
    if (first_) {
        lastTime_ = event.time;
        first_ = false;
    }
    // Unsigned: the event clock may wrap.
    const uint32_t delta = std::min(event.time - lastTime_, MAX_RECORDED_PAUSE_MS);
    lastTime_ = event.time;
    return RecorderKey{code, name, down, delta};
}

MacroRecorder::Rows MacroRecorder::Record(const RecorderKey& key, uint8_t delayFlags, int32_t fixedDelay,
                                          int rowCount)
{
    Rows out;
    const auto heldAt = std::find(held_.begin(), held_.end(), key.code);
    const bool held = heldAt != held_.end();
    // A key pressed again while it is down repeats after another key's press.
    if (key.down && held && !key.PressOnly())
        return out;

    const bool recordDelays = delayFlags & DELAY_RECORD;
    int delay = 0;
    if (recordDelays && key.delta != 0) {
        delay = static_cast<int>(key.delta);
        if (delayFlags & DELAY_FIXED)
            delay = fixedDelay <= 0 ? 1 : fixedDelay;
    }
    // Rows still free once the held keys' releases have their place.
    int room = MAX_STEP_ROWS - rowCount - HeldCount();
    int need = 1; // a release of a key this recording did not press
    if (key.PressOnly())
        need = recordDelays ? 3 : 2;
    else if (key.down)
        need = 2; // the press, and its release later
    else if (held)
        need = 0; // its release already has its place

    if (delay > 0 && room >= 1) {
        out.words.push_back(DelayWord(delay));
        --room;
    }
    if (room < need) {
        out.full = true;
        return out;
    }
    out.words.push_back(key.Word());
    room -= need;
    if (key.PressOnly()) {
        if (recordDelays)
            out.words.push_back(DelayWord(PRESS_ONLY_KEY_DELAY_MS));
        out.words.push_back(KeyWord(key.code, true));
    } else if (key.down) {
        held_.push_back(key.code);
    } else if (held) {
        held_.erase(heldAt);
    }
    out.full = room <= 0;
    return out;
}

std::vector<uint16_t> MacroRecorder::EndRecording()
{
    std::vector<uint16_t> words;
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        words.push_back(KeyWord(*it, true));
    held_.clear();
    return words;
}

// What the macro recorder makes of key events: it drops the auto-repeat of a
// held key, measures the pause since the previous key (at most 5 s), and
// turns each key into the rows a recording adds. It also keeps the keys the
// recording has pressed and not yet released, and leaves room for their
// releases, so that a recording never ends with a key held down however
// full the list gets.
#pragma once

#include "platform/key_hook_event.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Longest pause a recording keeps between two keys.
constexpr uint32_t MAX_RECORDED_PAUSE_MS = 5000;

struct RecorderKey {
    uint16_t code = 0; // key usage code
    QString name;
    bool down = true;
    uint32_t delta = 0; // ms since the previous key, 0 for the first
    // Keys that send only a press; the recorder adds their release.
    bool PressOnly() const;
    uint16_t Word() const;
};

class MacroRecorder {
public:
    // Forgets the previous key and its time: the next key is a first one.
    // Called whenever the hook comes or goes and when the program's
    // activation changes, since events may have been missed in between.
    void ClearMemory();
    // The key an event stands for; none for repeats of the previous key and
    // for keys without a code or a name.
    std::optional<RecorderKey> Take(const KeyHookEvent& event);

    // A recording starts: no key is held.
    void BeginRecording() { held_.clear(); }
    struct Rows {
        std::vector<uint16_t> words; // to insert, in order
        bool full = false;           // the list has no room for more keys: stop
    };
    // The rows a key adds to a list that holds rowCount rows. A delay comes
    // first when delays are recorded; a key gets its row only when the
    // releases of every key still held (its own included) fit after it.
    Rows Record(const RecorderKey& key, uint8_t delayFlags, int32_t fixedDelay, int rowCount);
    // Releases of the keys still held, last pressed first; forgets them.
    std::vector<uint16_t> EndRecording();
    int HeldCount() const { return static_cast<int>(held_.size()); }

private:
    uint16_t lastCode_ = 0;
    int lastFlags_ = 0;
    uint32_t lastTime_ = 0;
    bool first_ = true;
    std::vector<uint16_t> held_; // codes, in the order they were pressed
};

// What the colour chooser holds apart from its controls: the chosen colour,
// the nine user colour slots and which slot is marked, with the rules for
// picking from and storing into the slots. The editor window shows it.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

#include <array>

constexpr int USER_COLOR_SLOTS = 9;
// A slot that holds no colour (shown black).
constexpr QelColor USER_COLOR_EMPTY = 0xFFFFFFFFu;

enum ColorChannel : int { CHANNEL_RED = 0, CHANNEL_GREEN = 1, CHANNEL_BLUE = 2 };
constexpr int COLOR_CHANNELS = 3;

struct ColorChooserState {
    QelColor Current = 0;
    std::array<QelColor, USER_COLOR_SLOTS> UserColors{};
    int Marked = -1; // the user slot picked last, -1 = none
    bool AppendEnabled = true;

    int Channel(int channel) const;
    // Other channels keep their values; value is clamped to 0..255.
    void SetChannel(int channel, int value);

    // The colour as people read it: "RRGGBB" in hexadecimal.
    QString RgbText() const;

    // A slot as its box shows it: an empty slot is black.
    static QelColor SlotColor(QelColor stored);
    QelColor ShownUserColor(int slot) const;

    // A user box clicked. With ctrl the current colour is stored in the
    // slot and stays current; otherwise the slot is marked and its colour
    // becomes the current one. Returns whether the current colour was
    // replaced (false also for a slot out of range).
    bool ClickUserSlot(int slot, bool ctrl);

    // Stores the current colour in the marked slot, or in the first empty
    // one (which becomes marked). With no slot marked and none empty nothing
    // changes and appending is switched off until a slot is picked. Returns
    // the slot written, or -1.
    int AppendToUser();
};

// Red, green and blue (each clamped to 0..255) as a program colour.
QelColor ComposeColor(int red, int green, int blue);

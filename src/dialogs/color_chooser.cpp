/*
 * Keeps the colour chooser's model: the current colour, its three channels, the user colour slots
 * and which slot is marked. Every colour that becomes current, whether typed per channel or picked
 * from a slot, passes through ComposeColor or SlotColor, so channel values stay within 0..255.
 */
#include "dialogs/color_chooser.h"

#include <algorithm>

QelColor ComposeColor(int red, int green, int blue)
{
    // Each channel is clamped on its own: (300, -5, 128) becomes (255, 0, 128).
    return QelRgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

int ColorChooserState::Channel(int channel) const
{
    switch (channel) {
    case CHANNEL_RED: return QelRed(Current);
    case CHANNEL_GREEN: return QelGreen(Current);
    case CHANNEL_BLUE: return QelBlue(Current);
    // An unknown channel reads as 0.
    default: return 0;
    }
}

void ColorChooserState::SetChannel(int channel, int value)
{
    // All three channels are read before one is replaced, so the other two keep their values.
    int c[COLOR_CHANNELS] = {QelRed(Current), QelGreen(Current), QelBlue(Current)};
    if (channel < 0 || channel >= COLOR_CHANNELS)
        return;
    c[channel] = value;
    Current = ComposeColor(c[0], c[1], c[2]);
}

QString ColorChooserState::RgbText() const
{
    // Channels are packed as 0xRRGGBB and padded to six upper-case hex digits: red 0, green 0,
    // blue 255 gives "0000FF".
    const unsigned rgb = static_cast<unsigned>(QelRed(Current) << 16 | QelGreen(Current) << 8 | QelBlue(Current));
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QelColor ColorChooserState::SlotColor(QelColor stored)
{
    // Only the colour bytes are shown; a record from elsewhere may carry
    // more in the top byte.
    return stored == USER_COLOR_EMPTY ? 0 : (stored & 0x00FFFFFFu);
}

QelColor ColorChooserState::ShownUserColor(int slot) const
{
    if (slot < 0 || slot >= USER_COLOR_SLOTS)
        return 0;
    return SlotColor(UserColors[static_cast<size_t>(slot)]);
}

bool ColorChooserState::ClickUserSlot(int slot, bool ctrl)
{
    if (slot < 0 || slot >= USER_COLOR_SLOTS)
        return false;
    if (ctrl) {
        // Storing with ctrl neither marks the slot nor changes the current colour.
        UserColors[static_cast<size_t>(slot)] = Current;
        return false;
    }
    Marked = slot;
    // Picking a slot switches appending back on after a full set of slots switched it off.
    AppendEnabled = true;
    Current = ShownUserColor(slot);
    return true;
}

int ColorChooserState::AppendToUser()
{
    if (Marked < 0 || Marked >= USER_COLOR_SLOTS) {
        // With no slot marked, the first slot still holding the empty marker is used and becomes
        // marked, so later appends overwrite that same slot until another is picked.
        const auto empty = std::find(UserColors.begin(), UserColors.end(), USER_COLOR_EMPTY);
        if (empty == UserColors.end()) {
            AppendEnabled = false;
            return -1;
        }
        Marked = static_cast<int>(empty - UserColors.begin());
    }
    UserColors[static_cast<size_t>(Marked)] = Current;
    return Marked;
}

// Caption colours of the keyboard's pages.
#pragma once

#include "platform/qel_bitmap.h"

namespace keyboard_page_style {
constexpr QelColor WHITE = 0xFFFFFF;     // headings
constexpr QelColor GREY = 0x808080;      // enabled minor captions
constexpr QelColor LIGHT_GREY = 0xC0C0C0; // hover
constexpr QelColor DARK_GREY = 0x4B4B4B; // disabled
constexpr QelColor RED = 0x0000FF;       // a pressed drop-down
constexpr QelColor NO_COLOR_FILL = 0x242424; // a colour box showing no colour

// A colour as a swatch shows it while it takes no click: a third of it over
// the dark of the page.
constexpr QelColor FadedColor(QelColor c)
{
    const auto mix = [](unsigned v) { return (v + 2u * 0x24u) / 3u; };
    return mix(c & 0xFF) | (mix((c >> 8) & 0xFF) << 8) | (mix((c >> 16) & 0xFF) << 16);
}
} // namespace keyboard_page_style

#pragma once

#include "platform/qel_bitmap.h"

// The program's caption palette: text, its hover and pressed shades, and the
// grey of a disabled caption.
namespace caption_color {
constexpr QelColor WHITE = 0xFFFFFF;
constexpr QelColor GREY = 0x808080;
constexpr QelColor SILVER = 0xC0C0C0;
constexpr QelColor DARK_GREY = 0x4B4B4B;
} // namespace caption_color

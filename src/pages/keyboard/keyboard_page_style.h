// Caption colours of the keyboard's pages.
#pragma once

#include "platform/qel_bitmap.h"

namespace keyboard_page_style {
constexpr QelColor WHITE = 0xFFFFFF;     // headings
constexpr QelColor GREY = 0x808080;      // enabled minor captions
constexpr QelColor LIGHT_GREY = 0xC0C0C0; // hover
constexpr QelColor DARK_GREY = 0x4B4B4B; // disabled
constexpr QelColor RED = 0x0000FF;       // a pressed drop-down
} // namespace keyboard_page_style

// Small text helpers shared by the windows and device pages.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

#include <cstdint>

// printf-style formatting into a QString.
QString QelFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Firmware version words as the devices report them: 0x0107 is "1.07",
// 0x1234 "12.34", 0x0A05 "A.05" (the top digit only when it is not 0).
QString QelVersionText(uint16_t version);

// A text made safe for a menu item: "&" doubled, a lone "-" kept from
// becoming a separator.
QString QelMenuCaption(const QString& text);

// The first at most maxUnits UTF-16 units of text; one fewer when the cut
// would leave half of a surrogate pair, so the result is always whole
// characters.
QString QelLeftUnits(const QString& text, int maxUnits);

// With QEL_NO_COLOR: reads a colour from the three bytes (byte 0 low). Any
// other colour: writes its low three bytes and returns it.
QelColor QelColorBytes(uint8_t* bytes3, QelColor color);

// Types a text into whatever window of the desktop has the keyboard focus,
// as if it came from the keyboard (X11 with the XTest extension).
#pragma once

#include <QString>

// One key stroke per character (a surrogate pair is one character). A
// character that the keyboard layout lacks is typed through a spare key code
// bound to it for the moment; the layout is put back shortly afterwards,
// once the receiving program had the time to read the new binding.
// False when nothing could be typed (no X11 display, no XTest, no focused
// window) or when some character could not be typed; an empty text is true.
bool TypeTextIntoFocusedWindow(const QString& text);

// Virtual key codes, as the macro recorder receives them with each key
// event, worked out from a Qt key event as well as it can be done: keys with
// a fixed meaning by their Qt key, digits and punctuation by their place on
// the board (the scan code), left and right modifiers by their scan code.
#pragma once

#include "platform/key_event_map.h"

#include <Qt>

// 0 when the key has no virtual key we know; scan may be null.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, const ScanKey* scan);

// Keys in the two codes the program speaks: PC scan codes (set 1) with their
// prefix class, as the recorder sees key events, and 16-bit key usage codes,
// as macros store them and the devices take them.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Key usage codes: 0x01..0xFF Keyboard/Keypad page, 0x8000 + u Consumer page.
constexpr uint16_t KEY_USAGE_CONSUMER = 0x8000;

// Class words: the key event's flags shifted left by 8, masked with 0x1100.
constexpr int KEY_CLASS_PLAIN = 0x0000;
constexpr int KEY_CLASS_E0 = 0x0100;
constexpr int KEY_CLASS_MEDIA = 0x1100; // extended and injected: multimedia keys

// Flags of a key event, as the recorder's key filter reports them.
constexpr int KEY_FLAG_EXTENDED = 0x01;
constexpr int KEY_FLAG_INJECTED = 0x10;

struct KeyCell {
    const char* name; // nullptr for a blank cell
    uint16_t usage;
};

// The fixed table: scan code 0..127 by class (0 plain, 1 E0, 2 media).
const KeyCell& KeyTableCell(int scan, int classIndex);
// 0, 1 or 2 for the class words above; -1 for a class word without keys.
int KeyClassIndex(int classWord);

// The desktop's own name of a key, when the platform can tell one. Without a
// provider the table names serve alone. Arguments: scan code (low 8 bits),
// extended, ignore left/right distinction.
using OsKeyNameProvider = std::function<QString(int scan, bool extended, bool ignoreLeftRight)>;
void SetOsKeyNameProvider(OsKeyNameProvider provider);

QString OsKeyName(int scan, bool extended, bool distinguishLeftRight);

// Name and usage code of a key event (virtual key, scan code, event flags).
QString KeyNameFromScan(int virtualKey, int scan, int flags, uint16_t* usage);
// Name, scan code and class word of a usage code.
QString KeyNameFromUsage(uint16_t usage, int* scan, int* classWord);

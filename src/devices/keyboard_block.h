// The keyboard's 15-byte settings block and the codes of its reports.
#pragma once

#include <array>
#include <cstdint>

using SettingsBlock = std::array<uint8_t, 15>;

// Byte offsets inside the block.
enum SettingsField : int {
    SB_GMODE_ENABLED = 0,
    SB_GMODE_OPTIONS = 1,
    SB_BRIGHTNESS = 2,
    SB_LIGHT_ON = 3,
    SB_COLOR_INDEX = 4,
    SB_SPEED = 5,
    SB_EFFECT = 7,
    SB_BREATH_MODE = 8,
    SB_BREATH_SPEED = 9,
    SB_KEY_MODE = 12,
    SB_CHECKSUM = 13,
};

// Game-mode option bits.
constexpr uint8_t GMODE_BLOCK_SHIFT_TAB = 0x01;
constexpr uint8_t GMODE_BLOCK_ALT_TAB = 0x02;
constexpr uint8_t GMODE_BLOCK_ALT_F4 = 0x04;
constexpr uint8_t GMODE_SWAP_WASD = 0x40;

// Commands (output report 8) and the codes of input report 8.
enum KeyboardCode : uint8_t {
    CMD_STATUS = 1,
    CMD_WRITE_BEGIN = 2,
    CMD_READ_BLOCK = 3,
    CMD_WRITE_BLOCK = 5,
    CMD_WRITE_END = 7,
    EVT_KEY_ACTION = 17,
    CMD_LIVE_BEGIN = 33,
    CMD_LIVE_END = 34,
    CMD_LIVE_EXIT = 35,
    CMD_FACTORY_RESET = 113,
    EVT_SETTINGS_CHANGED = 114,
};

// Feature reports.
constexpr uint8_t FR_LED_LAYOUT = 16;
constexpr uint8_t FR_LED_COLORS = 19;
constexpr uint8_t FR_SETTINGS = 20;

constexpr int KEYBOARD_REPORT_ID = 8;
constexpr int KEYBOARD_REPORT_DATA = 63;
constexpr int MAX_BLOCK_CHUNK = 59;
constexpr int LED_MAX_ROWS = 8;
constexpr int LED_MAX_COLUMNS = 32;
constexpr int LED_COLORS_SIZE = LED_MAX_ROWS * LED_MAX_COLUMNS * 3 + 5;

// The block a new profile carries, with its checksum.
SettingsBlock DefaultSettingsBlock();
// Writes Sum16 of bytes 0..12 into bytes 13..14.
void SealSettingsBlock(SettingsBlock& block);
bool SettingsBlockSealed(const SettingsBlock& block);

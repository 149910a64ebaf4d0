// The light sync record: one effect, colour, speed and brightness that the
// program hands to every device taking part, and its 48-byte stored form.
// The file "lightSyncData.bin" is that form followed by a 16-bit sum.
#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

constexpr size_t LIGHT_SYNC_RECORD_SIZE = 48;
constexpr size_t LIGHT_SYNC_FILE_SIZE = LIGHT_SYNC_RECORD_SIZE + 2;
constexpr int LIGHT_SYNC_EFFECT_COUNT = 4;
constexpr int LIGHT_SYNC_LEVEL_MAX = 3; // speed and brightness run 0..3
constexpr int LIGHT_SYNC_USER_COLOR_COUNT = 9;
constexpr int LIGHT_SYNC_KIND_COUNT = 8; // kinds with a meaning; higher mask bits are kept as found

// Bit numbers of the device mask.
enum LightSyncKind : int {
    LIGHT_SYNC_KIND_KEYBOARD = 0,
    LIGHT_SYNC_KIND_MOUSE = 1,
    LIGHT_SYNC_KIND_MOUSE_PAD = 2,
    LIGHT_SYNC_KIND_HEADSET = 3,
    LIGHT_SYNC_KIND_SPEAKER = 4,
    LIGHT_SYNC_KIND_CHASSIS = 5,
    LIGHT_SYNC_KIND_FAN = 6,
    LIGHT_SYNC_KIND_HUB = 7,
};

// The default member values are the record a missing or damaged file is
// replaced with. Fields hold what the file holds, out-of-range values
// included: readers go through the clamping accessors below, so that a file
// written by a newer program survives a round trip through this one.
struct LightSyncRecord {
    uint8_t Effect = 1;     // 0..3, see LightSyncEffectTextId
    uint8_t RgbMode = 0;    // non-zero: multi-colour, Color unused
    uint8_t Brightness = 3; // 0..3
    uint8_t Speed = 3;      // 0..3
    uint32_t DeviceMask = 0;
    uint32_t Color = 0x00FF0000; // 0x00BBGGRR
    std::array<uint32_t, LIGHT_SYNC_USER_COLOR_COUNT> UserColors{
        0x000000FF, 0x00007FFF, 0x0000FFFF, 0x0000FF00, 0x00FF0000,
        0x00FFFF00, 0x00FF00FF, 0x00FFFFFF, 0x00000000,
    };

    bool operator==(const LightSyncRecord&) const = default;
};

using LightSyncBytes = std::array<uint8_t, LIGHT_SYNC_RECORD_SIZE>;

LightSyncBytes SerializeLightSyncRecord(const LightSyncRecord& record);
// Nothing unless bytes holds at least a whole record; later bytes are ignored.
std::optional<LightSyncRecord> ParseLightSyncRecord(std::span<const uint8_t> bytes);

// The 16-bit sum the file stores after the record: 0x5678 plus every record byte.
uint16_t LightSyncChecksum(const LightSyncRecord& record);

// The 50 bytes of "lightSyncData.bin".
QByteArray SerializeLightSyncFile(const LightSyncRecord& record);

// The values as the program uses them: clamped into their tables.
int LightSyncEffectIndex(const LightSyncRecord& record);
int LightSyncSpeedLevel(const LightSyncRecord& record);
int LightSyncBrightnessLevel(const LightSyncRecord& record);
inline bool LightSyncIsRgb(const LightSyncRecord& record) { return record.RgbMode != 0; }
inline bool LightSyncHasKind(const LightSyncRecord& record, int kind)
{
    return kind >= 0 && kind < 32 && (record.DeviceMask & (1u << kind)) != 0;
}

// Language text id of an effect index (clamped like the record's effect).
int LightSyncEffectTextId(int effect);

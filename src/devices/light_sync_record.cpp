/*
 * Converts the light sync record to and from its fixed 48-byte little-endian form, builds the file
 * bytes by appending the 16-bit sum, and gives clamped views of fields for display. Serialization
 * and parsing walk the fields in one fixed order: four single bytes, the mask, the colour, then
 * the nine user colours, 4 + 4 + 4 + 36 = 48 bytes.
 */
#include "devices/light_sync_record.h"

#include "platform/checksums.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <vector>

namespace {

// "All light", "Breathe", "Colorful cycle", "Light trails".
constexpr int kEffectTextIds[LIGHT_SYNC_EFFECT_COUNT] = {127, 128, 129, 125};

int ClampLevel(int value, int max)
{
    return std::clamp(value, 0, max);
}

} // namespace

LightSyncBytes SerializeLightSyncRecord(const LightSyncRecord& record)
{
    std::vector<uint8_t> out;
    // The writes below add up to exactly 48 bytes, so the copy into the fixed array fills it
    // completely; their order must match ParseLightSyncRecord.
    out.reserve(LIGHT_SYNC_RECORD_SIZE);
    qv::LeWriter w(out);
    w.u8(record.Effect);
    w.u8(record.RgbMode);
    w.u8(record.Brightness);
    w.u8(record.Speed);
    w.u32(record.DeviceMask);
    w.u32(record.Color);
    for (uint32_t c : record.UserColors)
        w.u32(c);
    LightSyncBytes bytes{};
    std::copy(out.begin(), out.end(), bytes.begin());
    return bytes;
}

std::optional<LightSyncRecord> ParseLightSyncRecord(std::span<const uint8_t> bytes)
{
    if (bytes.size() < LIGHT_SYNC_RECORD_SIZE)
        return std::nullopt;
    // Reading only the first 48 bytes lets a caller pass the whole 50-byte file; ok() then reports
    // any read that ran short.
    qv::LeReader r(bytes.first(LIGHT_SYNC_RECORD_SIZE));
    LightSyncRecord rec;
    rec.Effect = r.u8();
    rec.RgbMode = r.u8();
    rec.Brightness = r.u8();
    rec.Speed = r.u8();
    rec.DeviceMask = r.u32();
    rec.Color = r.u32();
    for (uint32_t& c : rec.UserColors)
        c = r.u32();
    if (!r.ok())
        return std::nullopt;
    return rec;
}

uint16_t LightSyncChecksum(const LightSyncRecord& record)
{
    // Summing the serialized bytes keeps this value equal to what SerializeLightSyncFile stores.
    const LightSyncBytes bytes = SerializeLightSyncRecord(record);
    return LightSyncSum16(bytes.data(), bytes.size());
}

QByteArray SerializeLightSyncFile(const LightSyncRecord& record)
{
    const LightSyncBytes bytes = SerializeLightSyncRecord(record);
    QByteArray out(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    uint8_t sum[2];
    // The sum follows the record little-endian, giving the 50 bytes of the file.
    qv::PutLe16(sum, LightSyncSum16(bytes.data(), bytes.size()));
    out.append(reinterpret_cast<const char*>(sum), 2);
    return out;
}

int LightSyncEffectIndex(const LightSyncRecord& record)
{
    // An out-of-range stored value is clamped only here, e.g. Effect 7 reads as 3 while the record
    // keeps 7.
    return ClampLevel(record.Effect, LIGHT_SYNC_EFFECT_COUNT - 1);
}

int LightSyncSpeedLevel(const LightSyncRecord& record)
{
    return ClampLevel(record.Speed, LIGHT_SYNC_LEVEL_MAX);
}

int LightSyncBrightnessLevel(const LightSyncRecord& record)
{
    return ClampLevel(record.Brightness, LIGHT_SYNC_LEVEL_MAX);
}

int LightSyncEffectTextId(int effect)
{
    // Clamping keeps the table index valid, e.g. effect -2 uses entry 0.
    return kEffectTextIds[ClampLevel(effect, LIGHT_SYNC_EFFECT_COUNT - 1)];
}

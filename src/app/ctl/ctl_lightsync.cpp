// "lightsync show": the light sync record the program keeps, decoded. Only
// reads: a damaged file is reported, not replaced (the program does that
// when it starts).
#include "app/ctl/ctl_commands.h"

#include "devices/light_sync.h"

#include <QJsonArray>

namespace {

// The effect table is indexed through LightSyncEffectIndex, never by the raw Effect, so a stored
// effect past the table still gets a name.
const char* const kEffectNames[LIGHT_SYNC_EFFECT_COUNT] = {"All light", "Breathe", "Colorful cycle", "Light trails"};
// Bit n of the device mask is named by kKindNames[n]. KindNames shows set bits past the table as
// "bit n".
const char* const kKindNames[LIGHT_SYNC_KIND_COUNT] = {"keyboard", "mouse",   "mouse pad", "headset",
                                                       "speaker",  "chassis", "fan",       "hub"};

QString Hex16(uint16_t v)
{
    return QString("%1").arg(v, 4, 16, QChar('0'));
}

// 0x00BBGGRR as "#rrggbb".
QString ColorText(uint32_t c)
{
    // The red and blue bytes are swapped and the top byte is dropped. For example, c = 0x00112233
    // gives 0x330000 | 0x2200 | 0x11 = 0x332211, which prints as "#332211".
    const uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return QString("#%1").arg(rgb, 6, 16, QChar('0'));
}

QJsonArray KindNames(uint32_t mask)
{
    QJsonArray names;
    // All 32 bits are walked from the lowest upward, so names come in bit order. A mask of 0x5
    // gives ["keyboard", "mouse pad"], and a mask of 0 gives an empty array.
    for (int bit = 0; bit < 32; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        names.append(bit < LIGHT_SYNC_KIND_COUNT ? QString(kKindNames[bit]) : QString("bit %1").arg(bit));
    }
    return names;
}

QJsonObject DescribeRecord(const LightSyncRecord& r)
{
    QJsonArray userColors;
    for (uint32_t c : r.UserColors)
        userColors.append(ColorText(c));
    // Raw values as stored; the names and the program use them clamped.
    QJsonArray outOfRange;
    // The effect counts as out of range from LIGHT_SYNC_EFFECT_COUNT upward. Brightness and speed
    // count only above LIGHT_SYNC_LEVEL_MAX, since the maximum itself is a valid level.
    if (r.Effect >= LIGHT_SYNC_EFFECT_COUNT)
        outOfRange.append("effect");
    if (r.Brightness > LIGHT_SYNC_LEVEL_MAX)
        outOfRange.append("brightness");
    if (r.Speed > LIGHT_SYNC_LEVEL_MAX)
        outOfRange.append("speed");
    // "effect", "brightness" and "speed" carry the stored numbers. Only "effect-name" goes through
    // LightSyncEffectIndex, so the two can disagree when the effect is out of range.
    QJsonObject o{
        {"effect", r.Effect},
        {"effect-name", kEffectNames[LightSyncEffectIndex(r)]},
        {"rgb-mode", LightSyncIsRgb(r)},
        {"brightness", r.Brightness},
        {"speed", r.Speed},
        {"device-mask", QString("0x%1").arg(r.DeviceMask, 8, 16, QChar('0'))},
        {"devices", KindNames(r.DeviceMask)},
        {"color", ColorText(r.Color)},
        {"user-colors", userColors},
    };
    if (!outOfRange.isEmpty())
        o.insert("out-of-range", outOfRange);
    return o;
}

// The switch returns a text for each enumerator. The "unknown" after it covers a value outside
// them.
QString LightSyncStateText(LightSyncFileState s)
{
    switch (s) {
    case LightSyncFileState::Valid: return "valid";
    case LightSyncFileState::Missing: return "missing";
    case LightSyncFileState::WrongSize: return "wrong size";
    case LightSyncFileState::BadChecksum: return "bad checksum";
    case LightSyncFileState::Unreadable: return "unreadable";
    }
    return "unknown";
}

} // namespace

int RunLightSyncShow(const CtlOptions& options, const QString& file)
{
    QString path = file;
    // Without a FILE, a temporary CtlSession supplies the configuration folder, and the record's
    // file name is appended to it.
    if (path.isEmpty())
        path = CtlSession(options).ConfigFolder() + LightSync::FileName();
    const LightSyncFileContents c = ReadLightSyncFile(path);
    QJsonObject out{{"file", path}, {"state", LightSyncStateText(c.State)}};
    // A negative Size means no size is known, so the field is left out. The stored checksum is
    // likewise shown only when the file yielded one.
    if (c.Size >= 0)
        out.insert("size", c.Size);
    if (c.StoredChecksum)
        out.insert("checksum", Hex16(*c.StoredChecksum));
    // A decoded record is printed with its computed checksum next to the stored one, so a mismatch
    // can be seen. A missing file instead shows a default-constructed record.
    if (c.Record) {
        out.insert("checksum-computed", Hex16(LightSyncChecksum(*c.Record)));
        out.insert("record", DescribeRecord(*c.Record));
    } else if (c.State == LightSyncFileState::Missing) {
        out.insert("record", DescribeRecord(LightSyncRecord{})); // what the program will create
    }
    CtlOutput(options.json).Print(out);
    // Valid and Missing end with exit code 0. Every other state prints its error and falls through
    // to EXIT_INVALID_FILE.
    switch (c.State) {
    case LightSyncFileState::Valid:
        return EXIT_OK;
    case LightSyncFileState::Missing:
        CtlOutput::Note(QString("%1 does not exist; the program creates it with the defaults shown").arg(path));
        return EXIT_OK;
    case LightSyncFileState::WrongSize:
        CtlOutput::Error(QString("%1 is not a light sync file: %2 bytes instead of %3")
                             .arg(path)
                             .arg(c.Size)
                             .arg(LIGHT_SYNC_FILE_SIZE));
        break;
    case LightSyncFileState::BadChecksum:
        CtlOutput::Error(QString("%1 is damaged: its checksum does not match").arg(path));
        break;
    case LightSyncFileState::Unreadable:
        CtlOutput::Error(QString("cannot read %1").arg(path));
        break;
    }
    // The note about ".bad" is printed only when the default path was read. An explicit FILE need
    // not be the file the program loads.
    if (file.isEmpty())
        CtlOutput::Note("the program keeps it as .bad and uses the defaults when it starts");
    return EXIT_INVALID_FILE;
}

/*
 * Translates a keyboard settings block to and from readable terms. Effect codes and colour indices
 * get names, DescribeBlock reads every field of a block into JSON, and ApplySetting parses one
 * KEY=VALUE assignment into the block or into the separate repeat delay and rate. Names are
 * compared after Simplified keeps only letters and digits and lowercases them, so spellings that
 * differ only in case or punctuation match. The kEffects table feeds the names, the parser and the
 * effect list of the help text alike. Game-mode options share one byte as bits and change through
 * SetBit, which leaves the other bits alone.
 */
#include "app/ctl/keyboard_fields.h"

#include "platform/desktop_settings.h"

#include <QStringList>

// The codes skip 4. A code outside this table is described as "unknown", and ApplySetting refuses
// it.
const EffectName kEffects[9] = {
    {1, "Constantly bright"}, {2, "Hundreds of flowers"}, {3, "Starry"},
    {5, "Trial of light"},    {6, "Flow by direction"},   {7, "Meteor"},
    {8, "Colorful clouds"},   {9, "Peak circuit"},        {10, "Running away"},
};

namespace {

const char* const kColors[8] = {"red", "orange", "yellow", "green", "cyan", "blue", "magenta", "white"};
// Indexed in step with kColors. DescribeBlock gives the entry as the rgb of a colour index below
// 8.
const char* const kColorRgb[8] = {"#ff0000", "#ff5500", "#ffff00", "#00ff00",
                                  "#00ffff", "#0000ff", "#ff00ff", "#ffffff"};

// "Trial of light", "trial-of-light" and "TRIAL_OF_LIGHT" are the same name.
QString Simplified(const QString& s)
{
    QString out;
    // Letters and digits of any script pass. Spaces, hyphens and underscores are dropped.
    for (QChar c : s)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

// Accepts only an integer within lo..hi inclusive. On failure *out keeps its old value: "6" with
// hi 5 returns false and writes nothing.
bool ParseInt(const QString& v, int lo, int hi, int* out)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < lo || n > hi)
        return false;
    *out = n;
    return true;
}

// Case-insensitive. Any other word, the empty value included, is refused and leaves *out
// untouched.
bool ParseSwitch(const QString& v, bool* out)
{
    const QString s = v.toLower();
    if (s == "on" || s == "1" || s == "yes" || s == "true") {
        *out = true;
        return true;
    }
    if (s == "off" || s == "0" || s == "no" || s == "false") {
        *out = false;
        return true;
    }
    return false;
}

// Sets or clears only the given bit of the game-mode options byte. For example, options 0b0101
// with bit 0b0100 turned off give 0b0001.
void SetBit(SettingsBlock* b, uint8_t bit, bool on)
{
    uint8_t& options = (*b)[SB_GMODE_OPTIONS];
    options = on ? (options | bit) : (options & ~bit);
}

} // namespace

// Linear search of kEffects; the first entry with the code wins.
QString EffectNameOf(int code)
{
    for (const EffectName& e : kEffects)
        if (e.code == code)
            return QString::fromLatin1(e.name);
    return QStringLiteral("unknown");
}

QString ColorNameOf(int index)
{
    return index >= 0 && index < 8 ? QString::fromLatin1(kColors[index]) : QStringLiteral("unknown");
}

// Fields are read raw. A colour index of 8 or more gives the name "unknown" and an empty rgb, and
// any non-zero key-mode byte reads as "full".
QJsonObject DescribeBlock(const SettingsBlock& b)
{
    const uint8_t opts = b[SB_GMODE_OPTIONS];
    return QJsonObject{
        {"effect", QJsonObject{{"code", b[SB_EFFECT]}, {"name", EffectNameOf(b[SB_EFFECT])}}},
        {"color", QJsonObject{{"index", b[SB_COLOR_INDEX]},
                              {"name", ColorNameOf(b[SB_COLOR_INDEX])},
                              {"rgb", b[SB_COLOR_INDEX] < 8 ? kColorRgb[b[SB_COLOR_INDEX]] : ""}}},
        {"brightness", b[SB_BRIGHTNESS]},
        {"speed", b[SB_SPEED]},
        {"breath-speed", b[SB_BREATH_SPEED]},
        {"breathing", b[SB_BREATH_MODE] != 0},
        {"light", b[SB_LIGHT_ON] != 0},
        {"key-mode", b[SB_KEY_MODE] ? "full" : "6key"},
        {"game-mode", b[SB_GMODE_ENABLED] != 0},
        {"game-options", QJsonObject{{"block-shift-tab", (opts & GMODE_BLOCK_SHIFT_TAB) != 0},
                                     {"block-alt-tab", (opts & GMODE_BLOCK_ALT_TAB) != 0},
                                     {"block-alt-f4", (opts & GMODE_BLOCK_ALT_F4) != 0},
                                     {"swap-wasd", (opts & GMODE_SWAP_WASD) != 0}}},
        {"checksum-valid", SettingsBlockSealed(b)},
    };
}

// The key is trimmed and lowercased; the value is only trimmed. On a false return only *error is
// written: neither the block nor the repeat values change.
bool ApplySetting(const QString& assignment, SettingsBlock* b, int* repeatDelay, int* repeatRate, QString* error)
{
    const qsizetype eq = assignment.indexOf(u'=');
    // eq <= 0 refuses both a missing '=' (indexOf gives -1) and an empty key such as "=3".
    if (eq <= 0) {
        *error = QString("\"%1\" is not KEY=VALUE").arg(assignment);
        return false;
    }
    const QString key = assignment.left(eq).trimmed().toLower();
    const QString value = assignment.mid(eq + 1).trimmed();
    const auto bad = [&](const QString& allowed) {
        *error = QString("%1: \"%2\" is not %3").arg(key, value, allowed);
        return false;
    };
    int n = 0;
    bool on = false;
    if (key == "effect") {
        // A number matches by code and anything else by simplified name, so "7" and "meteor" both
        // set 7. "4" matches no entry and is refused.
        bool isNumber = false;
        const int code = value.toInt(&isNumber);
        for (const EffectName& e : kEffects) {
            if ((isNumber && e.code == code) || (!isNumber && Simplified(e.name) == Simplified(value))) {
                (*b)[SB_EFFECT] = static_cast<uint8_t>(e.code);
                return true;
            }
        }
        return bad("an effect (see --help)");
    }
    if (key == "color") {
        for (int i = 0; i < 8; ++i) {
            // Either the simplified name or the plain index selects a colour: "Blue" and "5" both
            // give index 5.
            if (Simplified(value) == kColors[i] || value == QString::number(i)) {
                (*b)[SB_COLOR_INDEX] = static_cast<uint8_t>(i);
                return true;
            }
        }
        return bad("a colour 0..7 or red, orange, yellow, green, cyan, blue, magenta, white");
    }
    struct Range {
        const char* key;
        int field, hi;
    };
    // Each of these three fields takes 0..5, so brightness=6 fails with "0..5".
    for (const Range& r : {Range{"brightness", SB_BRIGHTNESS, 5}, Range{"speed", SB_SPEED, 5},
                           Range{"breath-speed", SB_BREATH_SPEED, 5}}) {
        if (key == r.key) {
            if (!ParseInt(value, 0, r.hi, &n))
                return bad(QString("0..%1").arg(r.hi));
            (*b)[static_cast<size_t>(r.field)] = static_cast<uint8_t>(n);
            return true;
        }
    }
    struct Switch {
        const char* key;
        int field;
    };
    // A switch stores exactly 1 or 0 in its byte.
    for (const Switch& s : {Switch{"breathing", SB_BREATH_MODE}, Switch{"light", SB_LIGHT_ON},
                            Switch{"game-mode", SB_GMODE_ENABLED}}) {
        if (key == s.key) {
            if (!ParseSwitch(value, &on))
                return bad("on or off");
            (*b)[static_cast<size_t>(s.field)] = on ? 1 : 0;
            return true;
        }
    }
    struct Option {
        const char* key;
        uint8_t bit;
    };
    // Each option changes only its own bit through SetBit, so the other game-mode options keep
    // their state.
    for (const Option& o : {Option{"block-shift-tab", GMODE_BLOCK_SHIFT_TAB}, Option{"block-alt-tab", GMODE_BLOCK_ALT_TAB},
                            Option{"block-alt-f4", GMODE_BLOCK_ALT_F4}, Option{"swap-wasd", GMODE_SWAP_WASD}}) {
        if (key == o.key) {
            if (!ParseSwitch(value, &on))
                return bad("on or off");
            SetBit(b, o.bit, on);
            return true;
        }
    }
    if (key == "key-mode") {
        // The value is simplified first, so "6-key" and "Full Key" match as "6key" and "fullkey".
        const QString v = Simplified(value);
        if (v == "6key" || v == "6" || v == "six")
            (*b)[SB_KEY_MODE] = 0;
        else if (v == "full" || v == "fullkey" || v == "all")
            (*b)[SB_KEY_MODE] = 1;
        else
            return bad("6key or full");
        return true;
    }
    // The repeat values are not stored in the block; they go to the caller's variables.
    if (key == "repeat-delay") {
        if (!ParseInt(value, 0, REPEAT_DELAY_MAX, repeatDelay))
            return bad(QString("0..%1").arg(REPEAT_DELAY_MAX));
        return true;
    }
    if (key == "repeat-rate") {
        if (!ParseInt(value, 0, REPEAT_RATE_MAX, repeatRate))
            return bad(QString("0..%1").arg(REPEAT_RATE_MAX));
        return true;
    }
    *error = QString("unknown setting \"%1\"").arg(key);
    return false;
}

// The effect list is built from kEffects, as in "1 (Constantly bright), 2 (Hundreds of flowers),
// ...". The other lines are fixed text.
QString SettingKeysHelp()
{
    QStringList effects;
    for (const EffectName& e : kEffects)
        effects << QString("%1 (%2)").arg(e.code).arg(e.name);
    return QStringLiteral(
               "  effect=CODE|NAME       backlight effect: %1\n"
               "  color=0..7|NAME        red, orange, yellow, green, cyan, blue, magenta, white\n"
               "  brightness=0..5        backlight brightness\n"
               "  speed=0..5             effect speed\n"
               "  breath-speed=0..5      effect speed while breathing\n"
               "  breathing=on|off       breathing variant of the effect\n"
               "  light=on|off           backlight on or off\n"
               "  key-mode=6key|full     key rollover\n"
               "  game-mode=on|off       game-mode key function\n"
               "  block-alt-tab=on|off, block-alt-f4=on|off, block-shift-tab=on|off, swap-wasd=on|off\n"
               "                         game-mode options\n"
               "  repeat-delay=0..3      key repeat delay of the profile (250 ms + 250 ms per step)\n"
               "  repeat-rate=0..31      key repeat rate of the profile (2.5 to 30 per second)\n")
        .arg(effects.join(", "));
}

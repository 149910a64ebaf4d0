/*
 * Translates between the keyboard's raw settings block and words. DescribeBlock reads each byte
 * field of a SettingsBlock into JSON for "show", naming effect codes through the effect table and
 * colour indexes through the basic colours. ApplySetting parses one KEY=VALUE and writes the
 * matching byte, game-mode option bit or repeat value, comparing effect and colour names loosely
 * through Simplified. SettingKeysHelp describes the same keys, and builds its effect list from
 * KEYBOARD_EFFECTS so the list follows the table.
 */
#include "app/core/keyboard_fields.h"

#include "devices/keyboard_effects.h"
#include "platform/desktop_settings.h"

#include <QStringList>

namespace {

// Gives the colour as lowercase hex, e.g. red 255, green 128, blue 0 gives #ff8000. An index
// outside 0..BASIC_COLOR_COUNT-1 returns an empty string before BasicColor is asked.
QString ColorRgbText(int index)
{
    if (index < 0 || index >= BASIC_COLOR_COUNT)
        return QString();
    const QelColor c = BasicColor(index);
    return QString::asprintf("#%02x%02x%02x", QelRed(c), QelGreen(c), QelBlue(c));
}

// "Trial of light", "trial-of-light" and "TRIAL_OF_LIGHT" are the same name.
QString Simplified(const QString& s)
{
    // Keeps only letters and digits, lowercased, so "Trial of light" becomes "trialoflight";
    // spaces, dashes and underscores vanish.
    QString out;
    for (QChar c : s)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

bool ParseInt(const QString& v, int lo, int hi, int* out)
{
    bool ok = false;
    // Both bounds are inclusive. Text that is not a whole number, such as "3.5" or an empty
    // string, fails and leaves *out untouched.
    const int n = v.toInt(&ok);
    if (!ok || n < lo || n > hi)
        return false;
    *out = n;
    return true;
}

bool ParseSwitch(const QString& v, bool* out)
{
    // The comparison ignores case, so "ON", "Yes" and "TRUE" are accepted. Any other word fails
    // and leaves *out unchanged.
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

void SetBit(SettingsBlock* b, uint8_t bit, bool on)
{
    // Changes only the given bit and keeps the others, e.g. options 0x05 with bit 0x04 turned off
    // becomes 0x01.
    uint8_t& options = (*b)[SB_GMODE_OPTIONS];
    options = on ? (options | bit) : (options & ~bit);
}

} // namespace

QString EffectNameOf(int code)
{
    const KeyboardEffect* e = FindKeyboardEffect(code);
    // A code with no table entry reads as "unknown" rather than failing; ColorNameOf does the same
    // for colours.
    return e ? QString::fromLatin1(e->name) : QStringLiteral("unknown");
}

QString ColorNameOf(int index)
{
    const char* name = BasicColorName(index);
    return name ? QString::fromLatin1(name) : QStringLiteral("unknown");
}

QJsonObject DescribeBlock(const SettingsBlock& b)
{
    // key-mode prints any non-zero byte as "full", and the four game options are single bits of
    // this one byte. checksum-valid is SettingsBlockSealed's verdict on the block as it stands.
    const uint8_t opts = b[SB_GMODE_OPTIONS];
    return QJsonObject{
        {"effect", QJsonObject{{"code", b[SB_EFFECT]}, {"name", EffectNameOf(b[SB_EFFECT])}}},
        {"color", QJsonObject{{"index", b[SB_COLOR_INDEX]},
                              {"name", ColorNameOf(b[SB_COLOR_INDEX])},
                              {"rgb", ColorRgbText(b[SB_COLOR_INDEX])}}},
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

bool ApplySetting(const QString& assignment, SettingsBlock* b, int* repeatDelay, int* repeatRate, QString* error)
{
    // eq <= 0 rejects both a missing '=' (-1) and an empty key such as "=5". An empty value after
    // '=' goes on to the key's own check.
    const qsizetype eq = assignment.indexOf(u'=');
    if (eq <= 0) {
        *error = QString("\"%1\" is not KEY=VALUE").arg(assignment);
        return false;
    }
    // Keys are trimmed and lowercased, so " Brightness =3" sets brightness. Values are only
    // trimmed; each parser handles case its own way.
    const QString key = assignment.left(eq).trimmed().toLower();
    const QString value = assignment.mid(eq + 1).trimmed();
    // Every value failure returns through bad, which names the key, the value and what would have
    // been accepted. The block is left unchanged in that case.
    const auto bad = [&](const QString& allowed) {
        *error = QString("%1: \"%2\" is not %3").arg(key, value, allowed);
        return false;
    };
    int n = 0;
    bool on = false;
    if (key == "effect") {
        bool isNumber = false;
        const int code = value.toInt(&isNumber);
        for (const KeyboardEffect& e : KEYBOARD_EFFECTS) {
            // A value that parses as an integer is compared only with codes, so an unlisted code
            // fails instead of being tried as a name. Names are compared after Simplified on both
            // sides.
            if ((isNumber && e.code == code) || (!isNumber && Simplified(e.name) == Simplified(value))) {
                (*b)[SB_EFFECT] = static_cast<uint8_t>(e.code);
                return true;
            }
        }
        return bad("an effect (see --help)");
    }
    if (key == "color") {
        for (int i = 0; i < BASIC_COLOR_COUNT; ++i) {
            // Only the user's value is simplified, and BasicColorName is compared as it stands. A
            // digit value matches by index, e.g. "3" picks index 3.
            if (Simplified(value) == QLatin1String(BasicColorName(i)) || value == QString::number(i)) {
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
    // Each ranged field takes 0..hi inclusive: "brightness=6" fails with "0..5" and writes
    // nothing.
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
    // Switch fields are stored as the byte 1 or 0, whatever word turned them on or off.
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
    // All game-mode options share one byte, so SetBit changes one option and leaves the rest as
    // they were.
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
        // Simplified turns "6-key" into "6key" and "Full Key" into "fullkey", and both are
        // accepted.
        const QString v = Simplified(value);
        if (v == "6key" || v == "6" || v == "six")
            (*b)[SB_KEY_MODE] = 0;
        else if (v == "full" || v == "fullkey" || v == "all")
            (*b)[SB_KEY_MODE] = 1;
        else
            return bad("6key or full");
        return true;
    }
    // The repeat values are outside the block, so they go through their own pointers, each checked
    // against its own maximum.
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

QString SettingKeysHelp()
{
    // Each effect is listed as "code (name)" from KEYBOARD_EFFECTS, so table entries reach the
    // help text without edits here.
    QStringList effects;
    for (const KeyboardEffect& e : KEYBOARD_EFFECTS)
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

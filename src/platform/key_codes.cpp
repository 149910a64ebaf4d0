/*
 * Translates between keyboard scan codes and usage values, with a name for each key. kRows gives
 * listed scan codes a plain, an E0 and a media cell; Cells spreads them into a table indexed by
 * scan and class index, and ReverseTables inverts that table by usage. KeyNameFromScan and
 * KeyNameFromUsage read these tables, and ShownName prefers the name from the provider set through
 * SetOsKeyNameProvider over the table's, except for media keys.
 */
#include "platform/key_codes.h"

#include <array>

namespace {

// One scan code and its cell for each class, in class-index order; _ marks a class the key lacks.
struct Row {
    int scan;
    KeyCell plain, e0, media;
};

// The blank cell: ReverseTables skips it by its usage of 0, and KeyNameFromScan answers nothing
// for it by its null name.
constexpr KeyCell _{nullptr, 0};

// clang-format off
const Row kRows[] = {
    {0x01, {"Esc", 0x0029}, _, _},
    {0x02, {"1", 0x001E}, _, _},
    {0x03, {"2", 0x001F}, _, _},
    {0x04, {"3", 0x0020}, _, _},
    {0x05, {"4", 0x0021}, _, _},
    {0x06, {"5", 0x0022}, _, _},
    {0x07, {"6", 0x0023}, _, _},
    {0x08, {"7", 0x0024}, _, _},
    {0x09, {"8", 0x0025}, _, _},
    {0x0A, {"9", 0x0026}, _, _},
    {0x0B, {"0", 0x0027}, _, _},
    {0x0C, {"-_", 0x002D}, _, _},
    {0x0D, {"=+", 0x002E}, _, _},
    {0x0E, {"Backspace", 0x002A}, _, _},
    {0x0F, {"TAB", 0x002B}, _, _},
    {0x10, {"Q", 0x0014}, _, {"Prev Track", 0x80B6}},
    {0x11, {"W", 0x001A}, _, _},
    {0x12, {"E", 0x0008}, _, _},
    {0x13, {"R", 0x0015}, _, _},
    {0x14, {"T", 0x0017}, _, _},
    {0x15, {"Y", 0x001C}, _, _},
    {0x16, {"U", 0x0018}, _, _},
    {0x17, {"I", 0x000C}, _, _},
    {0x18, {"O", 0x0012}, _, _},
    {0x19, {"P", 0x0013}, _, {"Next Track", 0x80B5}},
    {0x1A, {"[{", 0x002F}, _, _},
    {0x1B, {"]}", 0x0030}, _, _},
    {0x1C, {"Enter", 0x0028}, {"NPAD Enter", 0x0058}, _},
    {0x1D, {"L-CTRL", 0x00E0}, {"R-CTRL", 0x00E4}, _},
    {0x1E, {"A", 0x0004}, _, _},
    {0x1F, {"S", 0x0016}, _, _},
    {0x20, {"D", 0x0007}, _, {"Mute", 0x80E2}},
    {0x21, {"F", 0x0009}, _, {"Calculator", 0x8192}},
    {0x22, {"G", 0x000A}, _, {"Play/Pause", 0x80CD}},
    {0x23, {"H", 0x000B}, _, _},
    {0x24, {"J", 0x000D}, _, {"Stop", 0x80B7}},
    {0x25, {"K", 0x000E}, _, _},
    {0x26, {"L", 0x000F}, _, _},
    {0x27, {";:", 0x0033}, _, _},
    {0x28, {"'\"", 0x0034}, _, _},
    {0x29, {"`~", 0x0035}, _, _},
    {0x2A, {"L-SHIFT", 0x00E1}, _, _},
    {0x2B, {"\\|", 0x0031}, _, _},
    {0x2C, {"Z", 0x001D}, _, _},
    {0x2D, {"X", 0x001B}, _, _},
    {0x2E, {"C", 0x0006}, _, {"Volume-", 0x80EA}},
    {0x2F, {"V", 0x0019}, _, _},
    {0x30, {"B", 0x0005}, _, {"Volume+", 0x80E9}},
    {0x31, {"N", 0x0011}, _, _},
    {0x32, {"M", 0x0010}, _, {"WWW Home", 0x8223}},
    {0x33, {",<", 0x0036}, _, _},
    {0x34, {".>", 0x0037}, _, _},
    {0x35, {"/?", 0x0038}, {"NPAD /", 0x0054}, _},
    {0x36, _, {"R-SHIFT", 0x00E5}, _},
    {0x37, {"NPAD *", 0x0055}, {"PrintScreen", 0x0046}, _},
    {0x38, {"L-ALT", 0x00E2}, {"R-ALT", 0x00E6}, _},
    {0x39, {"Spacebar", 0x002C}, _, _},
    {0x3A, {"CapsLock", 0x0039}, _, _},
    {0x3B, {"F1", 0x003A}, _, _},
    {0x3C, {"F2", 0x003B}, _, _},
    {0x3D, {"F3", 0x003C}, _, _},
    {0x3E, {"F4", 0x003D}, _, _},
    {0x3F, {"F5", 0x003E}, _, _},
    {0x40, {"F6", 0x003F}, _, _},
    {0x41, {"F7", 0x0040}, _, _},
    {0x42, {"F8", 0x0041}, _, _},
    {0x43, {"F9", 0x0042}, _, _},
    {0x44, {"F10", 0x0043}, _, _},
    {0x45, {"Pause", 0x0048}, {"NumLock", 0x0053}, _},
    {0x46, {"ScrollLock", 0x0047}, _, _},
    {0x47, {"NPAD 7", 0x005F}, {"Home", 0x004A}, _},
    {0x48, {"NPAD 8", 0x0060}, {"Up", 0x0052}, _},
    {0x49, {"NPAD 9", 0x0061}, {"PageUp", 0x004B}, _},
    {0x4A, {"NPAD -", 0x0056}, _, _},
    {0x4B, {"NPAD 4", 0x005C}, {"Left", 0x0050}, _},
    {0x4C, {"NPAD 5", 0x005D}, _, _},
    {0x4D, {"NPAD 6", 0x005E}, {"Right", 0x004F}, _},
    {0x4E, {"NPAD +", 0x0057}, _, _},
    {0x4F, {"NPAD 1", 0x0059}, {"End", 0x004D}, _},
    {0x50, {"NPAD 2", 0x005A}, {"Down", 0x0051}, _},
    {0x51, {"NPAD 3", 0x005B}, {"PageDown", 0x004E}, _},
    {0x52, {"NPAD 0", 0x0062}, {"Insert", 0x0049}, _},
    {0x53, {"NPAD .", 0x0063}, {"Delete", 0x004C}, _},
    {0x56, {"\\|", 0x0064}, _, _},
    {0x57, {"F11", 0x0044}, _, _},
    {0x58, {"F12", 0x0045}, _, _},
    {0x5B, _, {"L-WIN", 0x00E3}, _},
    {0x5C, _, {"R-WIN", 0x00E7}, _},
    {0x5D, _, {"Menu", 0x0065}, _},
    {0x64, {"F13", 0x0068}, _, _},
    {0x65, {"F14", 0x0069}, _, {"WWW Search", 0x8221}},
    {0x66, {"F15", 0x006A}, _, {"WWW Favorites", 0x822A}},
    {0x67, {"F16", 0x006B}, _, {"WWW Refresh", 0x8227}},
    {0x68, {"F17", 0x006C}, _, {"WWW Stop", 0x8226}},
    {0x69, {"F18", 0x006D}, _, {"WWW Forward", 0x8225}},
    {0x6A, {"F19", 0x006E}, _, {"WWW Back", 0x8224}},
    {0x6B, {"F20", 0x006F}, _, {"MyComputer", 0x8194}},
    {0x6C, {"F21", 0x0070}, _, {"E-Mail", 0x818A}},
    {0x6D, {"F22", 0x0071}, _, {"MediaSelect", 0x8183}},
    {0x6E, {"F23", 0x0072}, _, _},
    {0x70, {"KANA", 0x0088}, _, _},
    {0x71, {"HANJA/KANJI", 0x0091}, _, _},
    {0x72, {"KANA/HANGUL", 0x0090}, _, _},
    {0x73, {"\\", 0x0087}, _, _},
    {0x76, {"F24", 0x0073}, _, _},
    {0x79, {"Convert", 0x008A}, _, _},
    {0x7B, {"NonConvert", 0x008B}, _, _},
    {0x7D, {"Yen", 0x0089}, _, _},
};

// Scan codes of the media virtual keys, for media events that come without one.
const std::pair<int, int> kMediaVirtualKeys[] = {
    {0xA6, 0x6A}, {0xA7, 0x69}, {0xA8, 0x67}, {0xA9, 0x68}, {0xAA, 0x65}, {0xAB, 0x66},
    {0xAC, 0x32}, {0xAD, 0x20}, {0xAE, 0x2E}, {0xAF, 0x30}, {0xB0, 0x19}, {0xB1, 0x10},
    {0xB2, 0x24}, {0xB3, 0x22}, {0xB4, 0x6C}, {0xB5, 0x6D}, {0xB6, 0x6B}, {0xB7, 0x21},
};
// clang-format on

using Table = std::array<std::array<KeyCell, 3>, 128>;

// Built once on first call; scan codes missing from kRows keep blank cells in all three classes.
// Each scan in kRows is below 0x80, the table's size.
const Table& Cells()
{
    static const Table table = [] {
        Table t{};
        for (auto& row : t)
            row = {_, _, _};
        for (const Row& r : kRows)
            t[r.scan] = {r.plain, r.e0, r.media};
        return t;
    }();
    return table;
}

// A slot never filled keeps scan 0, class word 0 and an empty name.
struct Entry {
    QString name;
    int scan = 0;
    int classWord = 0;
};

// keyboard is indexed by usage, consumer by the usage's low 15 bits; usages beyond either array
// are left out.
struct Reverse {
    std::array<Entry, 256> keyboard;
    std::array<Entry, 1024> consumer;
};

// Class word for each class index, the inverse of KeyClassIndex.
const int kClassWords[3] = {KEY_CLASS_PLAIN, KEY_CLASS_E0, KEY_CLASS_MEDIA};

const Reverse& ReverseTables()
{
    static const Reverse rev = [] {
        Reverse r;
        // Scans rise and classes go plain, E0, media, so a later cell with the same usage would
        // overwrite an earlier one.
        for (int scan = 0; scan < 128; ++scan) {
            for (int c = 0; c < 3; ++c) {
                const KeyCell& cell = Cells()[scan][c];
                if (cell.usage == 0)
                    continue;
                Entry e{QString::fromUtf8(cell.name), scan, kClassWords[c]};
                if (cell.usage & KEY_USAGE_CONSUMER) {
                    // Mute's 0x80E2 becomes 0xE2, slot 226 of consumer.
                    const int u = cell.usage & 0x7FFF;
                    if (u < 1024)
                        r.consumer[u] = e;
                } else if (cell.usage < 256) {
                    r.keyboard[cell.usage] = e;
                }
            }
        }
        // No row uses usage 0x32, so it resolves like 0x31, to scan 0x2B.
        if (r.keyboard[0x32].scan == 0)
            r.keyboard[0x32] = r.keyboard[0x31];
        // Usages 0x91 and 0x90 come from plain rows 0x71 and 0x72 but get the out-of-table scans
        // 0xF1 and 0xF2 with the E0 class, the form KeyNameFromScan accepts for them under the
        // extended flag.
        if (r.keyboard[0x91].scan == 0x71)
            r.keyboard[0x91] = {r.keyboard[0x91].name, 0xF1, KEY_CLASS_E0};
        if (r.keyboard[0x90].scan == 0x72)
            r.keyboard[0x90] = {r.keyboard[0x90].name, 0xF2, KEY_CLASS_E0};
        return r;
    }();
    return rev;
}

// Empty until SetOsKeyNameProvider is called, and OsKeyName returns nothing while it is.
OsKeyNameProvider& Provider()
{
    static OsKeyNameProvider provider;
    return provider;
}

// The shown name of a key: the desktop's name when it has one, else the table's.
QString ShownName(int scan, int classWord, const QString& tableName)
{
    if (classWord == KEY_CLASS_MEDIA)
        return tableName;
    const QString os = OsKeyName(scan, classWord == KEY_CLASS_E0, true);
    return os.isEmpty() ? tableName : os;
}

} // namespace

const KeyCell& KeyTableCell(int scan, int classIndex)
{
    static const KeyCell blank{nullptr, 0};
    // Out-of-range arguments get a blank cell instead of a read past the table.
    if (scan < 0 || scan > 127 || classIndex < 0 || classIndex > 2)
        return blank;
    return Cells()[scan][classIndex];
}

int KeyClassIndex(int classWord)
{
    // Only the 0x1100 bits count; a combination matching none of the three class words gives -1.
    switch (classWord & 0x1100) {
    case KEY_CLASS_PLAIN: return 0;
    case KEY_CLASS_E0: return 1;
    case KEY_CLASS_MEDIA: return 2;
    default: return -1;
    }
}

void SetOsKeyNameProvider(OsKeyNameProvider provider)
{
    Provider() = std::move(provider);
}

QString OsKeyName(int scan, bool extended, bool distinguishLeftRight)
{
    if (scan < 0 || scan >= 256 || !Provider())
        return {};
    // Only the low byte of scan is passed; the third argument is true when left and right are not
    // told apart.
    QString name = Provider()(scan & 0xFF, extended, !distinguishLeftRight);
    // Right Shift is not an extended key to every layout; ask again plainly.
    if (name.isEmpty() && distinguishLeftRight && extended && scan == 0x36)
        name = Provider()(scan & 0xFF, false, false);
    // For plain scan 0x73, a provider name of a backslash or U+FFE5 is replaced by U+FF3C.
    if (!extended && scan == 0x73 && (name == QStringLiteral("\\") || name == QChar(0xFFE5)))
        name = QChar(0xFF3C);
    return name;
}

QString KeyNameFromScan(int virtualKey, int scan, int flags, uint16_t* usage)
{
    ReverseTables();
    // Flag bits 0 and 4 become class bits 0x100 and 0x1000: flags 0x01 gives 0x100, flags 0x11
    // gives 0x1100; other flag bits are dropped.
    const int c = (flags << 8) & 0x1100;
    if (usage)
        *usage = 0;
    // A media event without a scan code takes one from kMediaVirtualKeys: virtual key 0xAD gives
    // scan 0x20, whose media cell then names it. An unknown virtual key leaves scan 0, which
    // returns empty.
    if (scan == 0 && c == KEY_CLASS_MEDIA) {
        for (const auto& [vk, sc] : kMediaVirtualKeys)
            if (vk == virtualKey)
                scan = sc;
    }
    const int classIndex = KeyClassIndex(c);
    // An unknown class or a blank cell gives an empty name and usage 0.
    if (scan >= 1 && scan <= 127) {
        if (classIndex < 0)
            return {};
        const KeyCell& cell = Cells()[scan][classIndex];
        if (!cell.name)
            return {};
        if (usage)
            *usage = cell.usage;
        return ShownName(scan, c, QString::fromUtf8(cell.name));
    }
    // 0xF1 and 0xF2 lie outside the table and count only with the extended flag; they borrow the
    // cell of row 0x71 or 0x72 in the class left once the E0 bit is cleared, while the desktop is
    // still asked about the scan and class given.
    if ((scan == 0xF1 || scan == 0xF2) && (flags & KEY_FLAG_EXTENDED)) {
        const int base = scan == 0xF1 ? 0x71 : 0x72;
        const int baseClass = KeyClassIndex(c & ~KEY_CLASS_E0);
        if (baseClass < 0)
            return {};
        const KeyCell& cell = Cells()[base][baseClass];
        if (usage)
            *usage = cell.usage;
        return ShownName(scan, c, QString::fromUtf8(cell.name ? cell.name : ""));
    }
    return {};
}

// Consumer usages look up slots 1 to 1023 of consumer, others 1 to 255 of keyboard; anything else
// sets *scan and *classWord to 0 and returns empty. An unfilled slot also returns empty, and
// consumer names never go to the desktop.
QString KeyNameFromUsage(uint16_t usage, int* scan, int* classWord)
{
    const Reverse& r = ReverseTables();
    const Entry* e = nullptr;
    bool consumer = false;
    if (usage & KEY_USAGE_CONSUMER) {
        const int u = usage & 0x7FFF;
        if (u > 0 && u < 1024) {
            e = &r.consumer[u];
            consumer = true;
        }
    } else if (usage >= 1 && usage <= 255) {
        e = &r.keyboard[usage];
    }
    if (scan)
        *scan = e ? e->scan : 0;
    if (classWord)
        *classWord = e ? e->classWord : 0;
    if (!e)
        return {};
    if (consumer || e->name.isEmpty())
        return e->name;
    return ShownName(e->scan, e->classWord, e->name);
}

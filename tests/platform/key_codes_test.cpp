/*
 * Checks the key-name tables through their two lookups. KeyNameFromScan maps a virtual key, a scan
 * code and flags to a name and a usage code, and KeyNameFromUsage goes back from a usage to a scan
 * code and a key class. The desktop tests install a name provider with SetOsKeyNameProvider, which
 * is process-wide state, so each of them holds a ProviderGuard that clears it again even when an
 * expectation fails.
 */
#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace {

// Restores "no desktop names" after a test that installs some.
struct ProviderGuard {
    // Runs when the test scope ends, so a provider installed by one test does not leak into later
    // tests that expect table names.
    ~ProviderGuard() { SetOsKeyNameProvider(nullptr); }
};

} // namespace

// The extended bit picks a second cell for the same scan code: 0x1C gives Enter or NPAD Enter, and
// 0x47 gives NPAD 7 or Home. Usages from 0x8000 up are media keys and need both the extended and
// the injected flag. Any miss gives an empty name and usage 0.
TEST(KeyCodes, NamesFromScanCodes)
{
    struct Case {
        int vk, scan, flags;
        const char* name;
        uint16_t usage;
    } cases[] = {
        {0, 0x1C, 0, "Enter", 0x0028},
        {0, 0x1C, KEY_FLAG_EXTENDED, "NPAD Enter", 0x0058},
        {0, 0x47, 0, "NPAD 7", 0x005F},
        {0, 0x47, KEY_FLAG_EXTENDED, "Home", 0x004A},
        {0xAF, 0, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED, "Volume+", 0x80E9}, // media key without a scan code
        {0, 0x20, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED, "Mute", 0x80E2},
        {0, 0x20, KEY_FLAG_INJECTED, "", 0},  // injected but not extended: no class
        {0, 0x1E, KEY_FLAG_EXTENDED, "", 0},  // A has no E0 cell
        {0, 0x00, 0, "", 0},
        {0, 0x80, 0, "", 0},
        {0, 0x54, 0, "", 0},                  // a blank row
        {0, 0xF1, KEY_FLAG_EXTENDED, "HANJA/KANJI", 0x0091},
        {0, 0xF2, KEY_FLAG_EXTENDED, "KANA/HANGUL", 0x0090},
        {0, 0xF1, 0, "", 0},
    };
    for (const Case& c : cases) {
        // 0xFFFF is a sentinel, so the check on usage proves that the lookup writes the output,
        // and writes 0 on a miss, rather than leaving it alone.
        uint16_t usage = 0xFFFF;
        EXPECT_EQ(KeyNameFromScan(c.vk, c.scan, c.flags, &usage), QString(c.name)) << std::hex << c.scan;
        EXPECT_EQ(usage, c.usage) << std::hex << c.scan;
    }
}

TEST(KeyCodes, NamesFromUsages)
{
    // Usages 0x31 and 0x32 both lead to scan 0x2B and the name "\\|", while 0x64 shares that name
    // but has its own scan code, 0x56.
    struct Case {
        uint16_t usage;
        const char* name;
        int scan, cls;
    } cases[] = {
        {0x80E2, "Mute", 0x20, KEY_CLASS_MEDIA},
        {0x0004, "A", 0x1E, KEY_CLASS_PLAIN},
        {0x0032, "\\|", 0x2B, KEY_CLASS_PLAIN}, // no key sends 0x32: it stands for 0x31
        {0x0031, "\\|", 0x2B, KEY_CLASS_PLAIN},
        {0x0064, "\\|", 0x56, KEY_CLASS_PLAIN},
        {0x0091, "HANJA/KANJI", 0xF1, KEY_CLASS_E0},
        {0x0090, "KANA/HANGUL", 0xF2, KEY_CLASS_E0},
        {0x004A, "Home", 0x47, KEY_CLASS_E0},
        {0x00E5, "R-SHIFT", 0x36, KEY_CLASS_E0},
        {0x0000, "", 0, 0},
        {0x8000, "", 0, 0},
        {0x00FF, "", 0, 0},
        {0x8400, "", 0, 0}, // beyond the consumer table
    };
    for (const Case& c : cases) {
        // The -1 sentinels show that both outputs are written on every lookup, with 0 for an
        // unknown usage.
        int scan = -1, cls = -1;
        EXPECT_EQ(KeyNameFromUsage(c.usage, &scan, &cls), QString(c.name)) << std::hex << c.usage;
        EXPECT_EQ(scan, c.scan) << std::hex << c.usage;
        EXPECT_EQ(cls, c.cls) << std::hex << c.usage;
    }
}

TEST(KeyCodes, DesktopNamesWinExceptForMediaKeys)
{
    ProviderGuard guard;
    int asked = 0;
    // Both lookups ask with ignoreLR false. Only scans 0x1E and 0x73 get a desktop name, and an
    // empty answer makes the lookup fall back to its table name.
    SetOsKeyNameProvider([&](int scan, bool extended, bool ignoreLR) -> QString {
        ++asked;
        EXPECT_FALSE(ignoreLR);
        if (scan == 0x1E && !extended)
            return "a-desktop";
        if (scan == 0x73 && !extended)
            return "\\";
        return {};
    });
    uint16_t usage = 0;
    EXPECT_EQ(KeyNameFromScan(0, 0x1E, 0, &usage), "a-desktop");
    EXPECT_EQ(KeyNameFromUsage(0x0004, nullptr, nullptr), "a-desktop");
    EXPECT_EQ(KeyNameFromScan(0, 0x1C, 0, &usage), "Enter"); // desktop had none: table name
    // The count is taken before the media lookup, so the next check shows that the provider was
    // not asked for usage 0x80E9.
    const int before = asked;
    EXPECT_EQ(KeyNameFromUsage(0x80E9, nullptr, nullptr), "Volume+");
    EXPECT_EQ(asked, before); // media names never come from the desktop
    // With ignoreLR true, the provider's backslash for 0x73 comes back as a different single
    // character, and scan 0x100 gives no name.
    EXPECT_EQ(OsKeyName(0x73, false, true), QString(QChar(0xFF3C)));
    EXPECT_EQ(OsKeyName(0x100, false, true), "");
}

TEST(KeyCodes, RightShiftIsAskedAgainWithoutTheExtendedBit)
{
    ProviderGuard guard;
    // The provider names scan 0x36 only without the extended bit, so a name for the extended key
    // can come only from a second ask.
    SetOsKeyNameProvider([](int scan, bool extended, bool) -> QString {
        return (scan == 0x36 && !extended) ? QStringLiteral("Right Shift") : QString();
    });
    // With the last argument true, an extended 0x36 that the provider cannot name is asked again
    // without the extended bit; with false it is not.
    EXPECT_EQ(OsKeyName(0x36, true, true), "Right Shift");
    EXPECT_EQ(OsKeyName(0x36, true, false), ""); // only when telling left from right
}

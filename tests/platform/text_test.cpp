/*
 * Table tests for the text helpers: version numbers as text, escaping of menu captions, packing
 * colour bytes, and cutting a string to a count of UTF-16 units.
 */
#include "platform/qel_text.h"

#include <gtest/gtest.h>

TEST(QelText, VersionText)
{
    // The high byte is printed in hex without padding and the low byte as two hex digits, so
    // 0x0A05 gives "A.05".
    const std::pair<uint16_t, const char*> cases[] = {
        {0x0107, "1.07"}, {0x1234, "12.34"}, {0x0000, "0.00"}, {0x0A05, "A.05"}, {0xFFFF, "FF.FF"}, {0x0007, "0.07"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(QelVersionText(v), QString(text)) << std::hex << v;
}

TEST(QelText, MenuCaption)
{
    // Each & is doubled. A caption that is a single "-" gets a trailing &, while "--" is left as
    // it is.
    const std::pair<const char*, const char*> cases[] = {
        {"R&D", "R&&D"}, {"-", "-&"}, {"--", "--"}, {"&&", "&&&&"}, {"", ""}, {"Plain", "Plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(QelMenuCaption(in), QString(out)) << in;
}

TEST(QelText, ColorBytes)
{
    uint8_t b[3] = {0x11, 0x22, 0x33};
    // With QEL_NO_COLOR the bytes are read with b[0] as the lowest byte, giving 0x332211. With a
    // colour, its low three bytes are written back in that same order and the colour is returned
    // whole.
    EXPECT_EQ(QelColorBytes(b, QEL_NO_COLOR), 0x332211u);
    EXPECT_EQ(QelColorBytes(b, 0xFFAABBCC), 0xFFAABBCCu);
    EXPECT_EQ(b[0], 0xCC);
    EXPECT_EQ(b[2], 0xAA);
    EXPECT_EQ(QelFormat("%d-%s", 7, "x"), "7-x");
}

TEST(QelText, LeftUnitsKeepsSurrogatePairsWhole)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two units
    struct Case {
        QString text;
        int max;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("ab") + clef + QStringLiteral("c"), 3, QStringLiteral("ab")}, // would split the pair
        {QStringLiteral("ab") + clef + QStringLiteral("c"), 4, QStringLiteral("ab") + clef},
        {clef, 1, QString()},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
    };
    // A cut that would end between the two units of a pair drops the whole character, and a max of
    // zero or less gives an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(QelLeftUnits(c.text, c.max), c.expected) << c.text.toStdString() << " / " << c.max;
}

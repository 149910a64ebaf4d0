/*
 * Builds small BMP masks with the bmpfix encoder and checks that BuildMaskRectsFromBytes turns
 * them into one rectangle for each horizontal run of pixels that do not match the key colour, row
 * by row from the top. It does this in every supported pixel format and in both row orders. Broken
 * or unsupported input gives an empty optional. QelSetWindowMask, which reads a file path, changes
 * the widget only when the result is a non-empty list of rectangles.
 */
#include "bmp_fixture.h"
#include "platform/desktop/window_mask.h"
#include "platform/mask_region.h"

#include <QFile>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace bmpfix;

namespace {

using Bytes = std::vector<uint8_t>;

// '#' opaque, '.' transparent. The first row's second run reaches the right
// edge; the second row is empty.
const std::vector<std::string> PATTERN = {
    "##..##",
    "......",
    ".#.#..",
    "######",
};

// Runs are scanned left to right within each row. The empty second row adds nothing, and the last
// row is one rectangle of full width.
const std::vector<QRect> PATTERN_RECTS = {
    QRect(0, 0, 2, 1), QRect(4, 0, 2, 1), QRect(1, 2, 1, 1), QRect(3, 2, 1, 1), QRect(0, 3, 6, 1),
};

// In each case the transparent pixels hold a value that decodes to this key, or to the case's own
// key.
constexpr QelColor KEY = QelRgb(255, 0, 255);

// A mask in the given format: `clear` is the stored value of transparent
// pixels, `solid` that of opaque ones.
Bytes Mask(Picture s, uint32_t clear, uint32_t solid)
{
    // The size is forced to the pattern's 6 by 4, so callers choose only the pixel format.
    s.width = 6;
    s.height = 4;
    // PATTERN is indexed as [y][x], so y counts rows from the top whatever s.topDown says, and the
    // encoder handles the stored order.
    return Encode(s, [=](int x, int y) { return PATTERN[y][x] == '#' ? solid : clear; });
}

Picture Depth(int bpp, bool topDown, uint32_t compression = BI_RGB)
{
    Picture s;
    s.bpp = bpp;
    s.topDown = topDown;
    s.compression = compression;
    return s;
}

struct MaskCase {
    const char* name;
    Bytes file;
    QelColor key;
};

// Each case carries its own key colour, because one 16-bit case is matched against a key other
// than KEY.
std::vector<MaskCase> MaskCases(bool topDown)
{
    std::vector<MaskCase> cases;
    {
        // Entries 0 and 2 both hold the key colour: the entry, not the index, counts.
        Picture s = Depth(8, topDown);
        // Entry 1 differs from the key by one step in blue, so the opaque pixels sit just next to
        // the key colour.
        s.palette = {KEY, QelRgb(255, 0, 254), KEY};
        s.colorsUsed = 3;
        cases.push_back({"8 bits, entry 0 is the key", Mask(s, 0, 1), KEY});
        cases.push_back({"8 bits, entry 2 is the key", Mask(s, 2, 1), KEY});
    }
    {
        Picture s = Depth(16, topDown, BI_BITFIELDS);
        // With these masks, 0xF81F is red and blue at all ones with green zero, and 0xF81E clears
        // only the lowest blue bit.
        s.masks = {0xF800, 0x07E0, 0x001F};
        // (250, 3, 252) has the key's top bits in every channel.
        cases.push_back({"16 bits 5-6-5", Mask(s, 0xF81F, 0xF81E), KEY});
        // The key (250, 3, 252) has top bits 11111, 000000 and 11111, the same as the stored
        // 0xF81F, so 0xF81F matches it, while 0x001F has red zero and stays opaque.
        cases.push_back({"16 bits 5-6-5, key matched by its top bits", Mask(s, 0xF81F, 0x001F), QelRgb(250, 3, 252)});
    }
    // Without masks, 16 bits is read as 5-5-5. 0xFC1F is 0x7C1F with bit 15 also set, and it still
    // matches the key, while 0x7C1E differs in blue.
    cases.push_back({"16 bits 5-5-5, spare bit ignored", Mask(Depth(16, topDown), 0xFC1F, 0x7C1E), KEY});
    cases.push_back({"24 bits", Mask(Depth(24, topDown), Bgr(KEY), Bgr(QelRgb(255, 0, 254))), KEY});
    // 0xAAFF00FF differs from 0x00FF00FF only in the top byte and still counts as the key.
    cases.push_back({"32 bits, top byte ignored", Mask(Depth(32, topDown), 0xAAFF00FF, 0x00FF00FE), KEY});
    return cases;
}

} // namespace

TEST(MaskRegion, RowsOfOpaqueRunsInEveryFormatAndRowOrder)
{
    // Both row orders must give the same PATTERN_RECTS, so the decoder has to flip bottom-up files
    // itself.
    for (bool topDown : {false, true}) {
        for (const MaskCase& c : MaskCases(topDown)) {
            SCOPED_TRACE(std::string(c.name) + (topDown ? ", top-down" : ", bottom-up"));
            const auto rects = BuildMaskRectsFromBytes(c.file, c.key);
            ASSERT_TRUE(rects.has_value());
            EXPECT_EQ(*rects, PATTERN_RECTS);
        }
    }
}

TEST(MaskRegion, ExactColourAt24Bits)
{
    // One step away from the key in one channel is opaque.
    const Bytes file = Mask(Depth(24, false), Bgr(QelRgb(255, 1, 255)), Bgr(QelRgb(0, 0, 0)));
    // (255, 1, 255) is one step off the key in green, and black is opaque too, so no pixel is
    // transparent.
    const auto rects = BuildMaskRectsFromBytes(file, KEY);
    ASSERT_TRUE(rects.has_value());
    ASSERT_EQ(rects->size(), 4u); // every row is one run across the whole width
    EXPECT_EQ(rects->front(), QRect(0, 0, 6, 1));
}

TEST(MaskRegion, UnsupportedOrBrokenMasksGiveNoRegion)
{
    Picture oneBit = Depth(1, false);
    oneBit.palette = {KEY, 0};
    Picture fourBit = Depth(4, false);
    fourBit.palette = {KEY, 0};
    Picture rle = Depth(8, false, BI_RLE8);
    rle.palette = {KEY, 0};
    rle.rle = {0x06, 0x01, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x06, 0x01, 0x00, 0x01};
    Picture shortTable = Depth(8, false);
    shortTable.palette = {KEY, 0};
    // colorsUsed 2 limits the table to entries 0 and 1, so the index 7 used for the opaque pixels
    // lies beyond it.
    shortTable.colorsUsed = 2;
    Bytes cut = Mask(Depth(24, false), 0, 1);
    // Dropping the last four bytes cuts into the last stored row of pixel data.
    cut.resize(cut.size() - 4);

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"1 bit", Mask(oneBit, 0, 1)},
        {"4 bits", Mask(fourBit, 0, 1)},
        {"RLE8", Mask(rle, 0, 0)},
        {"index beyond the colour table", Mask(shortTable, 0, 7)},
        {"truncated", cut},
        {"not a BMP", Bytes{'G', 'I', 'F', '8', '9', 'a'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(BuildMaskRectsFromBytes(c.file, KEY).has_value());
    }
    // An empty path and a path that does not exist give no region either.
    EXPECT_FALSE(BuildMaskRects(QString(), KEY).has_value());
    EXPECT_FALSE(BuildMaskRects(QStringLiteral("/nonexistent/mask.bmp"), KEY).has_value());
}

class WindowMask : public ::testing::Test {
protected:
    QString Write(const Bytes& bytes)
    {
        // count_ gives each mask its own file name inside the temporary directory, and that
        // directory is removed with the fixture.
        const QString path = dir_.filePath(QStringLiteral("mask%1.bmp").arg(count_++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

TEST_F(WindowMask, ShapesTheWindow)
{
    QWidget w;
    w.resize(6, 4);
    // Transparent pixels hold the key in BGR order, and the opaque value 0 is black.
    ASSERT_TRUE(QelSetWindowMask(&w, Write(Mask(Depth(24, false), Bgr(KEY), 0)), KEY));
    QRegion expected;
    for (const QRect& r : PATTERN_RECTS)
        expected += r;
    EXPECT_EQ(w.mask(), expected);
    EXPECT_TRUE(w.mask().contains(QPoint(5, 0))); // the last column belongs to the shape
    EXPECT_FALSE(w.mask().contains(QPoint(2, 0)));
}

TEST_F(WindowMask, NoRegionLeavesTheWindowAlone)
{
    QWidget w;
    w.resize(6, 4);
    const QRegion before(0, 0, 3, 3);
    w.setMask(before);
    // allClear decodes without error but gives an empty list, since every pixel is the key.
    const Bytes allClear = Mask(Depth(24, false), Bgr(KEY), Bgr(KEY));
    ASSERT_TRUE(BuildMaskRectsFromBytes(allClear, KEY).has_value());
    // An empty list makes QelSetWindowMask return false without touching the mask; a missing file
    // and a null widget give false too.
    EXPECT_FALSE(QelSetWindowMask(&w, Write(allClear), KEY));
    EXPECT_FALSE(QelSetWindowMask(&w, dir_.filePath("missing.bmp"), KEY));
    EXPECT_FALSE(QelSetWindowMask(nullptr, Write(Mask(Depth(24, false), Bgr(KEY), 0)), KEY));
    // The 3 by 3 mask set before the calls is still in place after all three have failed.
    EXPECT_EQ(w.mask(), before);
}

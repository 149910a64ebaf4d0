/*
 * Drives DecodeBmp with files built in memory by the bmpfix fixture and checks either every
 * decoded pixel or the error text. Each case is a Picture description plus the raw values to store
 * and the colours they must decode to. Encode turns it into file bytes, and DecodeBmp returns a
 * bitmap with rows counted from the top, or null with a message in the optional error string.
 * Malformed files are made by patching or cutting one field of a valid file, so each one fails for
 * one reason. A last test checks that BmpFile::Parse also counts rows from the top.
 */
#include "platform/bmp_decoder.h"
#include "platform/bmp_file.h"
#include "bmp_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

using namespace bmpfix;

namespace {

using RawAndColor = std::pair<uint32_t, QelColor>;

// One bit depth or layout: the raw values stored and the colour each must decode to. The pixel
// grid cycles through the list, so every entry appears in several rows and columns.
struct DepthCase {
    const char* name;
    Picture picture;
    std::vector<RawAndColor> pixels; // pixel (x, y) shows entry (x + 2y) % size
};

// Gives n palette colours whose red channel equals the index, so for n up to 256 a wrong index
// shows as a wrong red value.
std::vector<QelColor> Ramp(int n)
{
    std::vector<QelColor> p;
    for (int i = 0; i < n; ++i)
        p.push_back(QelRgb(i, 255 - i, (i * 7) & 0xFF));
    return p;
}

// Describes a bottom-up picture three rows high; fields not set here keep the Picture defaults,
// such as an empty palette, zero colours used and zero masks.
Picture Make(int bpp, int width, Header header = Header::Info, uint32_t compression = BI_RGB)
{
    Picture s;
    s.bpp = bpp;
    s.width = width;
    s.height = 3;
    s.header = header;
    s.compression = compression;
    return s;
}

std::vector<DepthCase> DepthCases()
{
    std::vector<DepthCase> cases;
    {
        // 11 pixels at 1 bit take 2 bytes of a 4-byte row, so padding bits follow the pixels of
        // every row.
        DepthCase c{"1 bit", Make(1, 11), {{0, QelRgb(255, 0, 0)}, {1, QelRgb(0, 200, 255)}}};
        c.picture.palette = {QelRgb(255, 0, 0), QelRgb(0, 200, 255)};
        cases.push_back(c);
    }
    {
        DepthCase c{"4 bits", Make(4, 5), {}};
        c.picture.palette = Ramp(16);
        for (uint32_t i : {0u, 15u, 7u, 9u, 1u})
            c.pixels.push_back({i, c.picture.palette[i]});
        cases.push_back(c);
    }
    {
        // Colours used stays 0, which the decoder must read as the full 256-entry table.
        DepthCase c{"8 bits, colours used 0 means all 256", Make(8, 7), {}};
        c.picture.palette = Ramp(256);
        for (uint32_t i : {0u, 255u, 128u, 7u, 200u})
            c.pixels.push_back({i, c.picture.palette[i]});
        cases.push_back(c);
    }
    {
        // With colours used 3 the table holds three entries, and the pixel data starts right after
        // them.
        DepthCase c{"8 bits, short colour table", Make(8, 4), {}};
        c.picture.palette = {QelRgb(1, 2, 3), QelRgb(40, 50, 60), QelRgb(255, 255, 255)};
        c.picture.colorsUsed = 3;
        for (uint32_t i : {0u, 1u, 2u})
            c.pixels.push_back({i, c.picture.palette[i]});
        cases.push_back(c);
    }
    // In plain 16-bit data each channel has 5 bits: 0x4210 holds 16 in every channel and must
    // widen to 132, and the top bit, as in 0x8000, is ignored.
    cases.push_back({"16 bits 5-5-5",
                     Make(16, 5),
                     {{0x7C00, QelRgb(255, 0, 0)},
                      {0x03E0, QelRgb(0, 255, 0)},
                      {0x001F, QelRgb(0, 0, 255)},
                      {0x4210, QelRgb(132, 132, 132)},
                      {0x7FFF, QelRgb(255, 255, 255)},
                      {0x8000, QelRgb(0, 0, 0)}}});
    {
        // 0x8410 holds 16 in the 5-bit fields and 32 in the 6-bit field, which must widen to 132
        // and 130.
        DepthCase c{"16 bits 5-6-5 bit fields",
                    Make(16, 3, Header::Info, BI_BITFIELDS),
                    {{0xF800, QelRgb(255, 0, 0)},
                     {0x07E0, QelRgb(0, 255, 0)},
                     {0x001F, QelRgb(0, 0, 255)},
                     {0x8410, QelRgb(132, 130, 132)},
                     {0xFFFF, QelRgb(255, 255, 255)}}};
        c.picture.masks = {0xF800, 0x07E0, 0x001F};
        cases.push_back(c);
    }
    {
        // Same pixels and masks as the case before it; Encode writes the masks inside the V4
        // header rather than after a 40-byte header.
        DepthCase c = cases.back();
        c.name = "16 bits 5-6-5 in a V4 header";
        c.picture.header = Header::V4;
        cases.push_back(c);
    }
    cases.push_back({"24 bits",
                     Make(24, 5),
                     {{0x123456, QelRgb(0x12, 0x34, 0x56)},
                      {0xFF0000, QelRgb(255, 0, 0)},
                      {0x0000FF, QelRgb(0, 0, 255)}}});
    // The high byte is not a channel here, so 0xFF or 0x80 in it must not change the colour.
    cases.push_back({"32 bits, spare byte ignored",
                     Make(32, 3),
                     {{0xFF123456, QelRgb(0x12, 0x34, 0x56)},
                      {0x00FFFFFF, QelRgb(255, 255, 255)},
                      {0x80000000, QelRgb(0, 0, 0)}}});
    {
        DepthCase c{"32 bits, bit fields with red in the low byte",
                    Make(32, 3, Header::Info, BI_BITFIELDS),
                    {{0x00563412, QelRgb(0x12, 0x34, 0x56)}, {0xFF0000FF, QelRgb(255, 0, 0)}}};
        c.picture.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
        cases.push_back(c);
    }
    {
        // Green 512 out of 10 bits becomes 128, and the two top bits lie outside all masks, so
        // 0xC0000000 is black.
        DepthCase c{"32 bits, 10-10-10 bit fields in a V5 header",
                    Make(32, 4, Header::V5, BI_BITFIELDS),
                    {{0x3FF00000, QelRgb(255, 0, 0)},
                     {512u << 10, QelRgb(0, 128, 0)},
                     {0x000003FF, QelRgb(0, 0, 255)},
                     {0xC0000000, QelRgb(0, 0, 0)}}};
        c.picture.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
        cases.push_back(c);
    }
    {
        // The core header stores 3-byte colour entries and 16-bit sizes.
        DepthCase c{"8 bits, core header with 3-byte colour entries", Make(8, 6, Header::Core), {}};
        c.picture.palette = Ramp(256);
        for (uint32_t i : {3u, 250u, 0u})
            c.pixels.push_back({i, c.picture.palette[i]});
        cases.push_back(c);
    }
    cases.push_back({"24 bits, core header", Make(24, 2, Header::Core), {{0xABCDEF, QelRgb(0xAB, 0xCD, 0xEF)}}});
    return cases;
}

} // namespace

TEST(BmpDecoder, EveryDepthAndRowOrder)
{
    for (const DepthCase& c : DepthCases()) {
        for (bool topDown : {false, true}) {
            if (topDown && c.picture.header == Header::Core)
                continue; // the core header has no signed height
            SCOPED_TRACE(std::string(c.name) + (topDown ? ", top-down" : ", bottom-up"));
            // The shared case is copied so that the row order can be set for each run.
            Picture picture = c.picture;
            picture.topDown = topDown;
            const auto& px = c.pixels;
            // Row y starts two entries further along than row y - 1, so in cases with more than
            // two entries a decoder that flips rows shows wrong colours.
            auto entry = [&](int x, int y) { return px[(x + 2 * y) % px.size()]; };
            // Encode takes the raw values with y counted from the top and stores the rows in the
            // order that topDown selects.
            const std::vector<uint8_t> file = Encode(picture, [&](int x, int y) { return entry(x, y).first; });
            std::string error;
            const auto bmp = DecodeBmp(file, &error);
            ASSERT_NE(bmp, nullptr) << error;
            ASSERT_EQ(bmp->Width(), picture.width);
            ASSERT_EQ(bmp->Height(), picture.height);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    ASSERT_EQ(bmp->Pixel(x, y), entry(x, y).second) << "at " << x << "," << y;
        }
    }
}

// Colours used is 0, so the header asks for 256 entries, but Encode puts the pixel offset right
// after the four written ones. The decoder must end the table there rather than read pixel bytes
// as colours.
TEST(BmpDecoder, ColourTableCutShortByThePixelOffset)
{
    // The header promises 256 colours, but the pixels start after four.
    Picture s = Make(8, 4);
    s.palette = Ramp(4);
    // Pixel x of each row stores index x, so pixel 3 checks the last table entry.
    const auto bmp = DecodeBmp(Encode(s, [](int x, int) { return static_cast<uint32_t>(x); }));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Pixel(3, 0), Ramp(4)[3]);
}

namespace {

// RLE8 pictures get 8 bits and any other compression 4. The four-colour table makes indices 0 to 3
// read as black, red, green and blue, and the given bytes are stored unchanged as the pixel data.
Picture RlePicture(uint32_t compression, int width, int height, std::vector<uint8_t> data)
{
    Picture s;
    s.bpp = compression == BI_RLE8 ? 8 : 4;
    s.compression = compression;
    s.width = width;
    s.height = height;
    s.palette = {QelRgb(0, 0, 0), QelRgb(255, 0, 0), QelRgb(0, 255, 0), QelRgb(0, 0, 255)};
    s.colorsUsed = 4;
    s.rle = std::move(data);
    return s;
}

constexpr QelColor K = QelRgb(0, 0, 0);
constexpr QelColor R = QelRgb(255, 0, 0);
constexpr QelColor G = QelRgb(0, 255, 0);
constexpr QelColor B = QelRgb(0, 0, 255);

struct RleCase {
    const char* name;
    Picture picture;
    // Listed top row first, while the RLE data codes the bottom row first.
    std::vector<std::vector<QelColor>> rows; // top row first
};

} // namespace

TEST(BmpDecoder, RunLengthPictures)
{
    // In the first case 02 01 is two red pixels, and 00 03 starts a three-pixel literal padded to
    // an even byte count. 00 00 ends a line, 00 02 01 00 skips one pixel to the right, and 00 01
    // ends the bitmap; skipped pixels come out black.
    const RleCase cases[] = {
        {"RLE8 runs, literal with padding, skip, end of line, end of bitmap",
         RlePicture(BI_RLE8, 5, 3,
                 {0x02, 0x01, 0x00, 0x03, 0x02, 0x03, 0x02, 0x00, 0x00, 0x00, // bottom row
                  0x00, 0x02, 0x01, 0x00, 0x03, 0x03, 0x00, 0x00,             // middle row
                  0x05, 0x02, 0x00, 0x01}),
         {{G, G, G, G, G}, {K, B, B, B, K}, {R, R, G, B, G}}},
        {"RLE8 skip to the next row and early end of bitmap",
         RlePicture(BI_RLE8, 3, 3, {0x03, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01}),
         {{G, K, K}, {K, K, K}, {R, R, R}}},
        {"RLE8 without end-of-bitmap after the last row",
         RlePicture(BI_RLE8, 2, 1, {0x02, 0x01, 0x00, 0x00}),
         {{R, R}}},
        {"RLE4 alternating run and odd literal",
         RlePicture(BI_RLE4, 5, 2, {0x05, 0x12, 0x00, 0x00, 0x00, 0x05, 0x31, 0x23, 0x10, 0x00, 0x00, 0x01}),
         {{B, R, G, B, R}, {R, G, R, G, R}}},
    };
    // In the second case 00 02 00 01 moves one row up from x = 3, the next end of line goes to the
    // start of the top row, and the early end of bitmap leaves the rest black. In the RLE4 case a
    // run alternates the two nibbles of its byte, so 05 12 gives indices 1, 2, 1, 2, 1.
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto bmp = DecodeBmp(Encode(c.picture), &error);
        ASSERT_NE(bmp, nullptr) << error;
        for (int y = 0; y < c.picture.height; ++y)
            for (int x = 0; x < c.picture.width; ++x)
                EXPECT_EQ(bmp->Pixel(x, y), c.rows[y][x]) << "at " << x << "," << y;
    }
}

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy of b with a 32-bit little-endian value written at byte offset at, leaving the
// caller's bytes free for further patches.
Bytes Patched32(Bytes b, size_t at, uint32_t v)
{
    qv::PutLe32(b.data() + at, v);
    return b;
}

Bytes Patched16(Bytes b, size_t at, uint16_t v)
{
    qv::PutLe16(b.data() + at, v);
    return b;
}

// Truncates the copy to size bytes, dropping everything after that point.
Bytes Cut(Bytes b, size_t size)
{
    b.resize(size);
    return b;
}

// A 2 by 3 16-bit bit-field picture with the given masks and all-zero pixels, so only the masks
// can make it fail.
Bytes Bitfields16(std::array<uint32_t, 3> masks)
{
    Picture s = Make(16, 2, Header::Info, BI_BITFIELDS);
    s.masks = masks;
    return Encode(s, [](int, int) { return 0u; });
}

// A 4 by 3 indexed picture whose pixels are all 0 except the bottom-right one at (3, 2), which
// stores index; the table size comes from palette and colorsUsed.
Bytes Indexed(int bpp, std::vector<QelColor> palette, uint32_t colorsUsed, uint32_t index)
{
    Picture s = Make(bpp, 4);
    s.palette = std::move(palette);
    s.colorsUsed = colorsUsed;
    return Encode(s, [index](int x, int y) { return (x == 3 && y == 2) ? index : 0u; });
}

Bytes Rle(uint32_t compression, int width, int height, Bytes data)
{
    return Encode(RlePicture(compression, width, height, std::move(data)));
}

struct BadCase {
    const char* name;
    Bytes file;
    // Matched as a substring, so any part of the message will do.
    const char* reason; // part of the decoder's error text
};

std::vector<BadCase> BadCases()
{
    // 4 pixels of 3 bytes fill 12 bytes, so the file ends right after the last pixel and cutting
    // one byte removes pixel data, not padding.
    const Bytes good = Gradient24(4, 4); // 12-byte rows: no padding
    const auto size = static_cast<uint32_t>(good.size());
    // A valid one-row RLE8 picture whose height is then patched to -1, the top-down form.
    Bytes topDownRle = Rle(BI_RLE8, 2, 1, {0x02, 0x01, 0x00, 0x01});
    qv::PutLe32(topDownRle.data() + OFF_HEIGHT, static_cast<uint32_t>(-1));

    // Each file differs from a valid one in a single field or in its length. Offset 20 lies inside
    // the 54 bytes of headers. 8192 x 8192 gets past the size check and fails only on the missing
    // rows, while 100000 x 100000 and a height of INT_MIN, whose negation does not fit in 32 bits,
    // are refused as too large.
    return {
        {"empty file", {}, "truncated file header"},
        {"magic only", {'B', 'M'}, "truncated file header"},
        {"wrong magic", Patched16(good, 0, 0x4D42 + 1), "not a BMP"},
        {"info header cut", Cut(good, 30), "truncated info header"},
        {"OS/2 64-byte header", Patched32(good, OFF_HEADER_SIZE, 64), "header size"},
        {"pixel offset past the end", Patched32(good, OFF_PIXEL_OFFSET, size + 1), "past the end"},
        {"pixel offset inside the headers", Patched32(good, OFF_PIXEL_OFFSET, 20), "overlaps"},
        {"last pixel missing", Cut(good, good.size() - 1), "truncated pixel data"},
        {"width 0", Patched32(good, OFF_WIDTH, 0), "size"},
        {"height 0", Patched32(good, OFF_HEIGHT, 0), "size"},
        {"negative width", Patched32(good, OFF_WIDTH, static_cast<uint32_t>(-4)), "size"},
        {"height INT_MIN", Patched32(good, OFF_HEIGHT, 0x80000000u), "too large"},
        {"100000 x 100000", Patched32(Patched32(good, OFF_WIDTH, 100000), OFF_HEIGHT, 100000), "too large"},
        {"largest allowed size without its rows", Patched32(Patched32(good, OFF_WIDTH, 8192), OFF_HEIGHT, 8192),
         "truncated pixel data"},
        {"7 bits per pixel", Patched16(good, OFF_BPP, 7), "bit depth"},
        {"0 bits per pixel", Patched16(good, OFF_BPP, 0), "bit depth"},
        {"embedded JPEG", Patched32(good, OFF_COMPRESSION, 4), "compression"},
        {"RLE8 with 24 bits", Patched32(good, OFF_COMPRESSION, BI_RLE8), "RLE8"},
        {"bit fields with 24 bits", Patched32(good, OFF_COMPRESSION, BI_BITFIELDS), "bit fields"},
        {"zero mask", Bitfields16({0xF800, 0, 0x001F}), "masks"},
        {"overlapping masks", Bitfields16({0xF800, 0x0FE0, 0x001F}), "masks"},
        {"mask with a hole", Bitfields16({0xF000, 0x07E0, 0x0805}), "masks"},
        {"16-bit mask beyond 16 bits", Bitfields16({0x1F0000, 0x07E0, 0x001F}), "masks"},
        {"bit field masks cut", Cut(Bitfields16({0xF800, 0x07E0, 0x001F}), INFO_END + 6), "masks"},
        {"colour table cut by the end of file", Cut(Indexed(8, Ramp(256), 0, 1), INFO_END + 40), "past the end"},
        {"no room for a colour table", Patched32(Indexed(8, Ramp(2), 2, 1), OFF_PIXEL_OFFSET, INFO_END),
         "colour table"},
        {"index beyond a short colour table", Indexed(8, Ramp(2), 2, 5), "palette index"},
        {"1-bit index beyond a one-colour table", Indexed(1, Ramp(1), 1, 1), "palette index"},
        {"4-bit index beyond the colour table", Indexed(4, Ramp(3), 3, 3), "palette index"},
        {"RLE8 run past the row", Rle(BI_RLE8, 2, 1, {0x03, 0x01, 0x00, 0x01}), "past the end of the row"},
        {"RLE4 run past the row", Rle(BI_RLE4, 2, 1, {0x03, 0x11, 0x00, 0x01}), "past the end of the row"},
        {"RLE8 literal past the row", Rle(BI_RLE8, 2, 1, {0x00, 0x03, 1, 1, 1, 0, 0x00, 0x01}), "past the end"},
        {"RLE skip past the right edge", Rle(BI_RLE8, 2, 2, {0x00, 0x02, 0x05, 0x00, 0x00, 0x01}), "skip past"},
        {"RLE skip below the picture", Rle(BI_RLE8, 2, 2, {0x00, 0x02, 0x00, 0x05, 0x00, 0x01}), "skip past"},
        {"RLE skip cut", Rle(BI_RLE8, 2, 2, {0x00, 0x02, 0x01}), "truncated skip"},
        {"RLE run after the last row", Rle(BI_RLE8, 2, 1, {0x02, 0x01, 0x00, 0x00, 0x02, 0x01}), "past the end"},
        {"RLE end of line past the last row", Rle(BI_RLE8, 2, 1, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01}),
         "past the last row"},
        {"RLE data ends before the picture", Rle(BI_RLE8, 2, 2, {0x02, 0x01, 0x00, 0x00}), "ends before"},
        {"RLE literal cut", Rle(BI_RLE8, 4, 1, {0x00, 0x04, 0x01, 0x02}), "truncated literal"},
        {"RLE index beyond the colour table", Rle(BI_RLE8, 2, 1, {0x02, 0x09, 0x00, 0x01}), "palette index"},
        {"RLE literal index beyond the colour table", Rle(BI_RLE4, 4, 1, {0x00, 0x03, 0x12, 0xF0, 0x00, 0x01}),
         "palette index"},
        {"RLE stored top-down", topDownRle, "bottom-up"},
        {"RLE without data", Rle(BI_RLE8, 2, 1, {}), "no pixel data"},
        {"RLE claiming 8192 x 8192 from a few bytes",
         Patched32(Patched32(Rle(BI_RLE8, 2, 1, {0x00, 0x01}), OFF_WIDTH, 8192), OFF_HEIGHT, 8192), "too short"},
    };
}

} // namespace

TEST(BmpDecoder, MalformedFilesGiveNoPicture)
{
    // A cut at INFO_END + 6 keeps half of the 12 mask bytes, and a cut at INFO_END + 40 keeps 10
    // of the 256 colour entries. A pixel offset of INFO_END leaves no room at all for the
    // two-entry table.
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(DecodeBmp(c.file, &error), nullptr);
        // In the RLE cases a width of 2 is overrun by a run or literal of 3 and by a skip of 5
        // columns. A height of 1 is overrun by a second end of line or by a run after end of line.
        // The 8192 x 8192 claim backed by two data bytes must fail on the data length.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
    }
}

TEST(BmpFile, RowsAreCountedFromTheTop)
{
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        // Gradient24 rows hold 3 pixels of 3 bytes, padded from 9 to 12 bytes. Row(0) must be the
        // top row whether the file stores it first or last.
        const Bytes bytes = Gradient24(3, 2, topDown);
        const auto file = BmpFile::Parse(bytes);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->Format().rowStride, 12u);
        // Gradient24 puts green 20 * y into every pixel of row y.
        EXPECT_EQ(file->Row(0)[1], 0);
        EXPECT_EQ(file->Row(1)[1], 20);
    }
}

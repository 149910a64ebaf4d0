/*
 * Tests DecodeJpeg on fixture-encoded pictures: colour in baseline and progressive form under both
 * quality modes, greyscale and inverted CMYK conversion, that the two modes give different pixels,
 * and that damaged, foreign, oversized or unsupported input returns null with an error message.
 * Colours are compared within a per-channel tolerance because JPEG is lossy.
 */
#include "bmp_fixture.h"
#include "platform/jpeg_decoder.h"
#include "jpeg_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Each channel may differ by up to tolerance; failures print both colours in hex.
void ExpectNear(QelColor got, QelColor want, int tolerance = 12)
{
    EXPECT_NEAR(QelRed(got), QelRed(want), tolerance) << std::hex << got << " vs " << want;
    EXPECT_NEAR(QelGreen(got), QelGreen(want), tolerance) << std::hex << got << " vs " << want;
    EXPECT_NEAR(QelBlue(got), QelBlue(want), tolerance) << std::hex << got << " vs " << want;
}

// Offset of the frame header's height field (after FF Cn, length, precision).
size_t FrameSizeOffset(const Bytes& jpeg)
{
    // Finds a baseline (FF C0) or progressive (FF C2) frame header; adding 5 skips the marker, the
    // two-byte length and the precision byte, landing on the big-endian height followed by the
    // width. Zero means not found, since a real result is at least 5.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2))
            return i + 5;
    return 0;
}

size_t ScanStart(const Bytes& jpeg)
{
    // Returns where the start-of-scan marker FF DA begins, or 0 if there is none.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return i;
    return 0;
}

} // namespace

TEST(JpegDecoder, ColourPicturesInBothModes)
{
    for (bool progressive : {false, true}) {
        for (JpegQuality q : {JpegQuality::Fast, JpegQuality::Best}) {
            SCOPED_TRACE(std::string(progressive ? "progressive" : "baseline") +
                         (q == JpegQuality::Fast ? ", fast" : ", best"));
            std::string error;
            // The quadrants are red, green, blue and white; each sample point lies well inside its
            // quadrant, away from the blurred borders.
            const auto bmp = DecodeJpeg(jpegfix::Quadrants(40, 24, progressive), q, &error);
            ASSERT_NE(bmp, nullptr) << error;
            ASSERT_EQ(bmp->Width(), 40);
            ASSERT_EQ(bmp->Height(), 24);
            ExpectNear(bmp->Pixel(8, 5), QelRgb(255, 0, 0));
            ExpectNear(bmp->Pixel(30, 5), QelRgb(0, 255, 0));
            ExpectNear(bmp->Pixel(8, 18), QelRgb(0, 0, 255));
            ExpectNear(bmp->Pixel(30, 18), QelRgb(255, 255, 255));
        }
    }
}

TEST(JpegDecoder, GreyAndInkPicturesAreConverted)
{
    jpegfix::Options grey;
    grey.space = JCS_GRAYSCALE;
    // The left 16 columns are grey 60 and the rest grey 200; a flat grey survives with a tolerance
    // of 4.
    const auto g = DecodeJpeg(jpegfix::Encode(grey, [](int x, int) { return Bytes{uint8_t(x < 16 ? 60 : 200)}; }),
                              JpegQuality::Best);
    ASSERT_NE(g, nullptr);
    ExpectNear(g->Pixel(4, 10), QelRgb(60, 60, 60), 4);
    ExpectNear(g->Pixel(28, 10), QelRgb(200, 200, 200), 4);

    // Adobe-style inverted inks: 255 is no ink. Left half: full magenta ink
    // only; right half: full black ink.
    jpegfix::Options ink;
    ink.space = JCS_CMYK;
    const auto c = DecodeJpeg(jpegfix::Encode(ink,
                                              [](int x, int) {
                                                  // Stored inverted: {255,0,255,255} is full magenta
                                                  // ink alone and should give (255,0,255);
                                                  // {255,255,255,0} is full black ink and should give
                                                  // (0,0,0).
                                                  return x < 16 ? Bytes{255, 0, 255, 255} : Bytes{255, 255, 255, 0};
                                              }),
                              JpegQuality::Fast);
    ASSERT_NE(c, nullptr);
    ExpectNear(c->Pixel(4, 10), QelRgb(255, 0, 255));
    ExpectNear(c->Pixel(28, 10), QelRgb(0, 0, 0));
}

TEST(JpegDecoder, FastAndBestModesDiffer)
{
    // One-pixel colour stripes: chroma subsampling makes the modes' upsampling
    // and transforms visible.
    const Bytes jpeg = jpegfix::Encode(jpegfix::Options{}, [](int x, int y) {
        return (x + y) % 3 == 0 ? Bytes{250, 10, 10} : Bytes{10, 10, 250};
    });
    const auto fast = DecodeJpeg(jpeg, JpegQuality::Fast);
    const auto best = DecodeJpeg(jpeg, JpegQuality::Best);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(best, nullptr);
    // Compares whole buffers, stride padding included, over the picture's full height.
    const size_t bytes = static_cast<size_t>(fast->Stride()) * fast->Height();
    EXPECT_NE(std::memcmp(fast->Bits(), best->Bits(), bytes), 0);
}

TEST(JpegDecoder, DamagedOrUnsupportedDataGivesNoPicture)
{
    const Bytes good = jpegfix::Quadrants();
    std::mt19937 rng(1234);
    // A fixed seed makes the noise identical on every run.
    Bytes noise(2000);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(rng());
    Bytes noiseWithMarker = noise;
    // FF D8 is the JPEG start marker, so the noise passes the first signature check.
    noiseWithMarker[0] = 0xFF;
    noiseWithMarker[1] = 0xD8;

    Bytes huge = good;
    const size_t sof = FrameSizeOffset(good);
    ASSERT_NE(sof, 0u);
    for (size_t i = 0; i < 4; ++i)
        huge[sof + i] = 0xFF; // 65535 x 65535

    jpegfix::Options twoChannels;
    // Two components with an unknown colour space fit none of grey, colour or ink.
    twoChannels.space = JCS_UNKNOWN;
    twoChannels.components = 2;
    const Bytes twoChannelJpeg = jpegfix::Encode(twoChannels, [](int, int) { return Bytes{10, 20}; });

    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"random bytes after a start marker", noiseWithMarker},
        {"BMP data", bmpfix::Gradient24(4, 4)},
        {"cut in the middle of the picture data", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"cut just after the scan header", Bytes(good.begin(), good.begin() + ScanStart(good) + 14)},
        {"cut before the scan", Bytes(good.begin(), good.begin() + ScanStart(good))},
        {"65535 x 65535", huge},
        {"two colour channels", twoChannelJpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (JpegQuality q : {JpegQuality::Fast, JpegQuality::Best}) {
            std::string error;
            EXPECT_EQ(DecodeJpeg(c.data, q, &error), nullptr);
            // Every refusal must also explain itself.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(JpegDecoder, SizeOutOfProportionToTheDataIsRefusedBeforeDecoding)
{
    // 8192 x 8192 is within the bitmap limit, but a few hundred bytes cannot
    // hold it: the decoder must not allocate 192 MB to find out.
    Bytes jpeg = jpegfix::Quadrants();
    const size_t sof = FrameSizeOffset(jpeg);
    ASSERT_NE(sof, 0u);
    // Height and width are both set to 0x2000, i.e. 8192, in big-endian order.
    const uint8_t size[4] = {0x20, 0x00, 0x20, 0x00};
    std::memcpy(jpeg.data() + sof, size, 4);
    std::string error;
    EXPECT_EQ(DecodeJpeg(jpeg, JpegQuality::Fast, &error), nullptr);
    // The exact message shows the refusal came from the size-to-data check, before decoding
    // started.
    EXPECT_EQ(error, "picture size out of proportion to its data");

    // A large picture of four flat areas (about one byte per 60 pixels) is
    // well inside the limit.
    const Bytes big = jpegfix::Quadrants(1536, 1024);
    const auto decoded = DecodeJpeg(big, JpegQuality::Fast, &error);
    ASSERT_NE(decoded, nullptr) << error;
    // Decoding succeeds and keeps the full width, so the proportion check does not refuse large
    // but compact pictures.
    EXPECT_EQ(decoded->Width(), 1536);
}

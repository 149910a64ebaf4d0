// Mutated copies of valid pictures fed to every decoder: none may crash, read
// out of bounds or hand back an impossible picture. Run it under valgrind or
// a sanitizer build to see the out-of-bounds part.
#include "platform/bmp_decoder.h"
#include "bmp_fixture.h"
#include "platform/jpeg_decoder.h"
#include "jpeg_fixture.h"
#include "platform/mask_region.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds valid BMP seeds covering 1-, 4- and 8-bit palettes, 16-bit bitfields with the default and
// V5 headers in both row orders, 32-bit and core-header 24-bit pictures, a 24-bit gradient, and
// RLE8 and RLE4 data; each must decode unmutated.
std::vector<Bytes> BmpSeeds()
{
    using namespace bmpfix;
    std::vector<Bytes> seeds;
    auto pattern = [](int x, int y) { return static_cast<uint32_t>(x * 37 + y * 11); };
    for (int bpp : {1, 4, 8}) {
        Picture s;
        s.bpp = bpp;
        s.width = 13;
        s.height = 5;
        // The palette has exactly 2^bpp entries, one per possible index.
        for (int i = 0; i < (1 << bpp); ++i)
            s.palette.push_back(QelRgb(i, 2 * i, 3 * i));
        // Pixel indices are taken modulo the palette size, so every index the seed uses is in
        // range.
        seeds.push_back(Encode(s, [bpp](int x, int y) { return static_cast<uint32_t>(x + y) % (1u << bpp); }));
    }
    {
        Picture s;
        s.bpp = 16;
        s.width = 7;
        s.height = 3;
        s.compression = BI_BITFIELDS;
        s.masks = {0xF800, 0x07E0, 0x001F};
        seeds.push_back(Encode(s, pattern));
        // The same 16-bit picture is encoded again with a V5 header and top-down rows.
        s.header = Header::V5;
        s.topDown = true;
        seeds.push_back(Encode(s, pattern));
    }
    {
        Picture s;
        s.bpp = 32;
        s.width = 5;
        s.height = 4;
        seeds.push_back(Encode(s, pattern));
        // Width and height carry over; only the header type and depth change.
        s.header = Header::Core;
        s.bpp = 24;
        seeds.push_back(Encode(s, pattern));
    }
    seeds.push_back(Gradient24(9, 6, true));
    {
        Picture s;
        s.bpp = 8;
        s.compression = BI_RLE8;
        s.width = 5;
        s.height = 3;
        s.palette = {0, 0xFF, 0xFF00, 0xFF0000};
        s.rle = {0x02, 0x01, 0x00, 0x03, 0x02, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01,
                 0x00, 0x03, 0x03, 0x00, 0x00, 0x05, 0x02, 0x00, 0x01};
        seeds.push_back(Encode(s));
        s.bpp = 4;
        s.compression = BI_RLE4;
        // The RLE4 seed keeps width 5 and the palette but has two rows.
        s.height = 2;
        s.rle = {0x05, 0x12, 0x00, 0x00, 0x00, 0x05, 0x31, 0x23, 0x10, 0x00, 0x00, 0x01};
        seeds.push_back(Encode(s));
    }
    return seeds;
}

std::vector<Bytes> JpegSeeds()
{
    jpegfix::Options grey;
    grey.space = JCS_GRAYSCALE;
    grey.width = 24;
    grey.height = 17;
    return {
        jpegfix::Quadrants(32, 32),
        jpegfix::Quadrants(24, 40, true),
        jpegfix::Encode(grey, [](int x, int y) { return Bytes{static_cast<uint8_t>(x * 9 + y)}; }),
    };
}

// Applies random byte-level edits from a fixed seed, so a failing round repeats exactly on every
// run.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    Bytes Mutate(Bytes b)
    {
        // One to four edits; the loop stops once the buffer is empty, since Below(0) would take a
        // remainder by zero.
        const int edits = 1 + Below(4);
        for (int i = 0; i < edits && !b.empty(); ++i) {
            // The edit position is always inside the current buffer.
            const size_t at = Below(b.size());
            switch (Below(6)) {
            case 0:
                b[at] = static_cast<uint8_t>(rng_());
                break;
            case 1:
                b[at] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 2: { // a header-sized field set to a boundary value
                static const uint32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
                const uint32_t v = values[Below(std::size(values))];
                // The value is written little-endian over up to four bytes, cut short at the end
                // of the buffer.
                for (size_t k = 0; k < 4 && at + k < b.size(); ++k)
                    b[at + k] = static_cast<uint8_t>(v >> (8 * k));
                break;
            }
            case 3:
                // Truncates the data at the chosen position.
                b.resize(at);
                break;
            case 4: { // repeat a slice
                // The slice is 1 to 16 bytes long and never runs past the end; its copy goes in at
                // a random position.
                const size_t len = std::min<size_t>(1 + Below(16), b.size() - at);
                const Bytes slice(b.begin() + at, b.begin() + at + len);
                b.insert(b.begin() + Below(b.size()), slice.begin(), slice.end());
                break;
            }
            default:
                // Removes 1 to 8 bytes from the chosen position, clipped at the end.
                b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + Below(8)));
                break;
            }
        }
        return b;
    }

private:
    // The remainder needs n above zero; callers only pass nonzero sizes.
    size_t Below(size_t n) { return static_cast<size_t>(rng_() % n); }
    std::mt19937 rng_;
};

// Null is an accepted outcome (the input was refused); a returned picture must have positive
// dimensions and no more than MAX_PIXELS, with the product taken in 64 bits so it cannot overflow.
void CheckPicture(const std::unique_ptr<QelBitmap>& b)
{
    if (!b)
        return;
    ASSERT_GT(b->Width(), 0);
    ASSERT_GT(b->Height(), 0);
    ASSERT_LE(static_cast<int64_t>(b->Width()) * b->Height(), QelBitmap::MAX_PIXELS);
}

constexpr int ROUNDS = 2500;

} // namespace

TEST(ImageFuzz, MutatedBmpFiles)
{
    const std::vector<Bytes> seeds = BmpSeeds();
    Mutator m(0xB3F1);
    int decoded = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        // Seeds are used in turn, each about ROUNDS / seed-count times.
        const Bytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
        // Every unmutated seed must decode, else the round would exercise only rejection.
        ASSERT_NE(DecodeBmp(seed), nullptr) << "seed " << i % seeds.size();
        const Bytes input = m.Mutate(seed);
        const auto b = DecodeBmp(input);
        CheckPicture(b);
        decoded += b != nullptr;
        // Mask rectangles built from the same bytes must be valid single rows starting at
        // nonnegative coordinates.
        const auto rects = BuildMaskRectsFromBytes(input, QelRgb(0, 0, 0));
        if (rects) {
            for (const QRect& r : *rects)
                ASSERT_TRUE(r.isValid() && r.left() >= 0 && r.top() >= 0 && r.height() == 1);
        }
        // A BMP handed to the JPEG decoder must fail quietly too.
        ASSERT_EQ(DecodeJpeg(input, JpegQuality::Fast), nullptr);
    }
    // Some mutations touch only pixels; if none decodes, the mutator is broken.
    EXPECT_GT(decoded, ROUNDS / 10);
}

TEST(ImageFuzz, MutatedJpegFiles)
{
    const std::vector<Bytes> seeds = JpegSeeds();
    // A different seed gives the JPEG rounds their own edit sequence.
    Mutator m(0x1E6);
    int decoded = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        const Bytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
        const Bytes input = m.Mutate(seed);
        const auto fast = DecodeJpeg(input, JpegQuality::Fast);
        const auto best = DecodeJpeg(input, JpegQuality::Best);
        CheckPicture(fast);
        CheckPicture(best);
        // Both quality modes must agree on whether an input is acceptable at all.
        EXPECT_EQ(fast != nullptr, best != nullptr) << "round " << i;
        decoded += fast != nullptr;
        // Every mutated JPEG must also be refused by the BMP decoder.
        ASSERT_EQ(DecodeBmp(input), nullptr);
    }
    // At least one mutated JPEG must still decode, so the success path is exercised too.
    EXPECT_GT(decoded, 0);
}

// The headers of a Windows BMP file and access to its stored pixels.
//
// Parse() checks everything a reader could trip over before a single pixel is
// touched: the header chain, the colour table, the channel masks and, for
// uncompressed pictures, that every pixel row lies inside the file. Callers
// can then walk Row() without bounds checks of their own.
#pragma once

#include "platform/qel_bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class BmpCompression { None, Rle8, Rle4, Bitfields };

// One colour channel of a 16- or 32-bit pixel, given by its bit mask.
struct BmpChannel {
    uint32_t mask = 0;
    int shift = 0;     // position of the mask's lowest bit
    uint32_t max = 0;  // mask >> shift: the channel's largest value

    static BmpChannel FromMask(uint32_t mask);
    // The channel's value in a stored pixel, scaled to 0..255.
    uint8_t Decode(uint32_t pixel) const
    {
        const uint64_t v = (pixel & mask) >> shift;
        return static_cast<uint8_t>((v * 255 + max / 2) / max);
    }
    // A 0..255 level in this channel's bits: the level's top bits for channels
    // of up to 8 bits, the level spread over the wider range otherwise.
    uint32_t Encode(uint8_t level) const;
    int Bits() const;
};

// How a BMP file stores its pixels.
struct BmpFormat {
    int width = 0;
    int height = 0;        // > 0; topDown tells in which order the rows are stored
    bool topDown = false;
    int bitsPerPixel = 0;  // 1, 4, 8, 16, 24 or 32
    BmpCompression compression = BmpCompression::None;
    // Channels of 16- and 32-bit pixels; files without masks get the
    // conventional 5-5-5 or 8-8-8 layout.
    BmpChannel red, green, blue;
    // Colour table (0x00BBGGRR) of 1-, 4- and 8-bit pictures, 1..2^bits entries;
    // empty for the other depths. An index beyond it makes the picture invalid.
    std::vector<QelColor> palette;
    size_t rowStride = 0;  // bytes per stored row, padding included (uncompressed only)
};

// A parsed BMP file. It does not own the bytes: they must outlive it.
class BmpFile {
public:
    // Null for anything that is not a BMP file we can read safely; `error`
    // then says why.
    static std::optional<BmpFile> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);

    const BmpFormat& Format() const { return format_; }
    bool IsCompressed() const
    {
        return format_.compression == BmpCompression::Rle8 || format_.compression == BmpCompression::Rle4;
    }

    // Stored bytes of picture row y (0 = top row, whatever the file's row
    // order). Uncompressed pictures only; y must lie in 0..height-1.
    const uint8_t* Row(int y) const;

    // Everything from the pixel offset to the end of the file: the input of
    // the run-length decoders.
    std::span<const uint8_t> PixelData() const { return pixels_; }

private:
    BmpFormat format_;
    std::span<const uint8_t> pixels_;
};

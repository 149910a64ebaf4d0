// Builds BMP files in memory for the image tests.
#pragma once

#include "platform/le_bytes.h"
#include "platform/qel_bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace bmpfix {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

// Byte offsets of header fields that tests damage on purpose.
constexpr size_t OFF_PIXEL_OFFSET = 10;
constexpr size_t OFF_HEADER_SIZE = 14;
constexpr size_t OFF_WIDTH = 18;
constexpr size_t OFF_HEIGHT = 22;
constexpr size_t OFF_BPP = 28;
constexpr size_t OFF_COMPRESSION = 30;
constexpr size_t OFF_COLORS_USED = 46;
constexpr size_t INFO_END = 54; // first byte after BITMAPINFOHEADER

enum class Header { Core, Info, V4, V5 };

struct Picture {
    int width = 1;
    int height = 1;
    int bpp = 24;
    bool topDown = false; // written as a negative height
    Header header = Header::Info;
    uint32_t compression = BI_RGB;
    std::vector<QelColor> palette;
    uint32_t colorsUsed = 0;
    std::array<uint32_t, 3> masks{}; // red, green, blue; written for BI_BITFIELDS
    std::vector<uint8_t> rle;        // the pixel data of RLE pictures
};

// Raw value of pixel (x, y), y counted from the top: a palette index for 1, 4
// and 8 bits, the stored little-endian value for 16, 24 and 32 bits.
using RawPixel = std::function<uint32_t(int x, int y)>;

inline size_t HeaderSize(Header h)
{
    switch (h) {
    case Header::Core:
        return 12;
    case Header::Info:
        return 40;
    case Header::V4:
        return 108;
    case Header::V5:
        return 124;
    }
    return 40;
}

inline std::vector<uint8_t> Rows(const Picture& s, const RawPixel& pixel)
{
    const size_t stride = (static_cast<size_t>(s.width) * s.bpp + 31) / 32 * 4;
    std::vector<uint8_t> out(stride * s.height, 0);
    for (int i = 0; i < s.height; ++i) {
        const int y = s.topDown ? i : s.height - 1 - i;
        uint8_t* row = out.data() + stride * i;
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = pixel(x, y);
            switch (s.bpp) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / s.bpp;
                const int shift = 8 - s.bpp * (x % perByte + 1);
                row[x / perByte] |= static_cast<uint8_t>(v << shift);
                break;
            }
            case 16:
                qv::PutLe16(row + 2 * x, static_cast<uint16_t>(v));
                break;
            case 24:
                row[3 * x] = static_cast<uint8_t>(v);
                row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
                break;
            default:
                qv::PutLe32(row + 4 * x, v);
                break;
            }
        }
    }
    return out;
}

inline std::vector<uint8_t> Encode(const Picture& s, const RawPixel& pixel = {})
{
    const bool core = s.header == Header::Core;
    const bool bitfields = s.compression == BI_BITFIELDS;
    const size_t headerSize = HeaderSize(s.header);
    const size_t maskBytes = (bitfields && s.header == Header::Info) ? 12 : 0;
    const size_t offset = 14 + headerSize + maskBytes + s.palette.size() * (core ? 3 : 4);
    const std::vector<uint8_t> pixels =
        (s.compression == BI_RLE8 || s.compression == BI_RLE4) ? s.rle : Rows(s, pixel);

    std::vector<uint8_t> out;
    qv::LeWriter w(out);
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<uint32_t>(offset + pixels.size()));
    w.u32(0);
    w.u32(static_cast<uint32_t>(offset));
    w.u32(static_cast<uint32_t>(headerSize));
    if (core) {
        w.u16(static_cast<uint16_t>(s.width));
        w.u16(static_cast<uint16_t>(s.height));
        w.u16(1);
        w.u16(static_cast<uint16_t>(s.bpp));
    } else {
        w.i32(s.width);
        w.i32(s.topDown ? -s.height : s.height);
        w.u16(1);
        w.u16(static_cast<uint16_t>(s.bpp));
        w.u32(s.compression);
        w.u32(static_cast<uint32_t>(pixels.size()));
        w.i32(2835);
        w.i32(2835);
        w.u32(s.colorsUsed);
        w.u32(0);
        if (s.header != Header::Info) {
            for (uint32_t m : s.masks)
                w.u32(bitfields ? m : 0);
            w.u32(0);          // alpha mask
            w.u32(0x73524742); // 'sRGB'
            w.zeros(36 + 12);  // end points, gamma
            if (s.header == Header::V5)
                w.zeros(16); // intent, profile offset and size, reserved
        }
    }
    if (maskBytes)
        for (uint32_t m : s.masks)
            w.u32(m);
    for (QelColor c : s.palette) {
        w.u8(static_cast<uint8_t>(QelBlue(c)));
        w.u8(static_cast<uint8_t>(QelGreen(c)));
        w.u8(static_cast<uint8_t>(QelRed(c)));
        if (!core)
            w.u8(0);
    }
    w.bytes(pixels.data(), pixels.size());
    return out;
}

// The stored 24-bit value of a colour (blue in the low byte).
constexpr uint32_t Bgr(QelColor c)
{
    return static_cast<uint32_t>(QelBlue(c)) | static_cast<uint32_t>(QelGreen(c)) << 8 |
           static_cast<uint32_t>(QelRed(c)) << 16;
}

// A small 24-bit picture with a different colour in every pixel.
inline std::vector<uint8_t> Gradient24(int width, int height, bool topDown = false)
{
    Picture s;
    s.width = width;
    s.height = height;
    s.topDown = topDown;
    return Encode(s, [](int x, int y) { return Bgr(QelRgb(10 * x, 20 * y, 100 + x + y)); });
}

} // namespace bmpfix

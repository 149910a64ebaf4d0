/*
 * Reads a BMP file's headers into a BmpFormat and keeps a view of its pixel bytes, refusing the
 * file at the first thing that does not fit. Parse runs in order through the 14-byte file header,
 * the core or info header, the size, the compression and depth, the channel masks and the colour
 * table, and finally checks that there is enough pixel data. BmpChannel turns a mask into the
 * shift and largest value that the decoders scale by, and Row maps a picture row to its stored
 * row.
 */
#include "platform/bmp_file.h"

#include "platform/le_bytes.h"

#include <bit>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

constexpr size_t FILE_HEADER_SIZE = 14;
// The core header holds 16-bit unsigned sizes and 3-byte colour table entries.
constexpr uint32_t CORE_HEADER_SIZE = 12;

// A run-length picture may legitimately be far larger than its data (runs,
// skips, an early end), but a few hundred bytes that claim a gigabyte of
// pixels come from a damaged or hostile file. Small pictures always pass.
constexpr int64_t RLE_FREE_PIXELS = 256 * 256;
// For example, 1000 x 1000 = 1,000,000 pixels need at least 1,000,000 / 4096 = 244 bytes of
// run-length data.
constexpr int64_t RLE_MAX_PIXELS_PER_BYTE = 4096;

bool IsInfoHeaderSize(uint32_t size)
{
    // BITMAPINFOHEADER and its V2, V3, V4 and V5 extensions. The 64-byte OS/2
    // header gives the compression codes other meanings, so it is refused.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Decode divides by the channel's largest value, so a zero mask has to be refused. For contiguity,
// 0x7C00 shifted down is 0x1F and 0x1F & 0x20 is 0. For 0x0500 shifted down to 5, 5 & 6 is 4, so
// that mask fails.
bool ValidMasks(const BmpFormat& f)
{
    const uint32_t masks[3] = {f.red.mask, f.green.mask, f.blue.mask};
    for (uint32_t m : masks) {
        if (m == 0)
            return false;
        const uint32_t run = m >> std::countr_zero(m);
        if ((run & (run + 1)) != 0) // bits not contiguous
            return false;
    }
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
        return false;
    if (f.bitsPerPixel == 16 && ((masks[0] | masks[1] | masks[2]) > 0xFFFF))
        return false;
    return true;
}

} // namespace

// For example, 0x03E0 gives shift 5 and max 0x1F; a zero mask keeps shift and max at 0.
BmpChannel BmpChannel::FromMask(uint32_t mask)
{
    BmpChannel c;
    c.mask = mask;
    if (mask != 0) {
        c.shift = std::countr_zero(mask);
        c.max = mask >> c.shift;
    }
    return c;
}

int BmpChannel::Bits() const
{
    return std::popcount(max);
}

// Level 200 in a 5-bit channel is 200 >> 3 = 25. In a 10-bit channel it is (200 * 1023 + 127) /
// 255 = 802, rounded to the nearest value.
uint32_t BmpChannel::Encode(uint8_t level) const
{
    const int bits = Bits();
    const uint32_t value = bits <= 8 ? static_cast<uint32_t>(level) >> (8 - bits)
                                     : static_cast<uint32_t>((static_cast<uint64_t>(level) * max + 127) / 255);
    return value << shift;
}

const uint8_t* BmpFile::Row(int y) const
{
    // Bottom-up files store the top row last: with height 3, y = 0 reads stored row 2.
    const int stored = format_.topDown ? y : format_.height - 1 - y;
    return pixels_.data() + static_cast<size_t>(stored) * format_.rowStride;
}

std::optional<BmpFile> BmpFile::Parse(std::span<const uint8_t> bytes, std::string* error)
{
    auto fail = [error](const char* why) -> std::optional<BmpFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    qv::LeReader r(bytes);
    const uint8_t b = r.u8();
    const uint8_t m = r.u8();
    r.skip(8); // file size and reserved words: often wrong in the wild, never needed
    const uint32_t pixelOffset = r.u32();
    const uint32_t headerSize = r.u32();
    // This single check covers all six header reads before any of them is used.
    if (!r.ok())
        return fail("truncated file header");
    if (b != 'B' || m != 'M')
        return fail("not a BMP file");

    BmpFile file;
    BmpFormat& f = file.format_;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t compression = BI_RGB;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
    size_t paletteEntrySize = 4;

    // Unsigned 16-bit sizes cannot ask for top-down rows.
    if (headerSize == CORE_HEADER_SIZE) {
        width = r.u16();
        height = r.u16();
        r.u16(); // planes
        f.bitsPerPixel = r.u16();
        paletteEntrySize = 3;
    } else if (IsInfoHeaderSize(headerSize)) {
        width = r.i32();
        height = r.i32();
        r.u16(); // planes
        f.bitsPerPixel = r.u16();
        compression = r.u32();
        r.skip(12); // image size, resolution
        colorsUsed = r.u32();
        r.u32(); // important colours
        // Version 2 and later headers carry the masks inside the header. They are read for every
        // compression, but only Bitfields keeps them: the other 16- and 32-bit pictures get the
        // defaults below.
        if (headerSize >= 52) {
            for (uint32_t& mask : masks)
                mask = r.u32();
        }
    } else {
        return fail("unsupported header size");
    }
    // Skips the remaining fields of the longer headers. A file shorter than its header claims
    // fails here.
    r.seek(FILE_HEADER_SIZE + headerSize);
    if (!r.ok())
        return fail("truncated info header");

    if (width <= 0 || height == 0)
        return fail("bad picture size");
    if (height < 0) {
        f.topDown = true;
        height = -height;
    }
    // The product is taken in 64 bits before any narrowing to int.
    if (width * height > QelBitmap::MAX_PIXELS)
        return fail("picture too large");
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);

    const int bpp = f.bitsPerPixel;
    switch (compression) {
    case BI_RGB:
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return fail("unsupported bit depth");
        f.compression = BmpCompression::None;
        break;
    case BI_RLE8:
        if (bpp != 8)
            return fail("RLE8 needs 8 bits per pixel");
        f.compression = BmpCompression::Rle8;
        break;
    case BI_RLE4:
        if (bpp != 4)
            return fail("RLE4 needs 4 bits per pixel");
        f.compression = BmpCompression::Rle4;
        break;
    case BI_BITFIELDS:
        if (bpp != 16 && bpp != 32)
            return fail("bit fields need 16 or 32 bits per pixel");
        f.compression = BmpCompression::Bitfields;
        break;
    default:
        return fail("unsupported compression");
    }
    // RlePainter paints the first stored row at the bottom, so top-down run-length data has no
    // meaning for it.
    if (file.IsCompressed() && f.topDown)
        return fail("run-length pictures must be stored bottom-up");

    if (f.compression == BmpCompression::Bitfields) {
        // The reader stands right after the header, so the masks are read there and the colour
        // table start moves past them.
        if (headerSize == 40) { // the masks follow the plain header
            for (uint32_t& mask : masks)
                mask = r.u32();
            if (!r.ok())
                return fail("truncated bit field masks");
        }
    } else if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (bpp == 16 || bpp == 32) {
        f.red = BmpChannel::FromMask(masks[0]);
        f.green = BmpChannel::FromMask(masks[1]);
        f.blue = BmpChannel::FromMask(masks[2]);
        if (!ValidMasks(f))
            return fail("bad bit field masks");
    }

    // Headers and any masks end here, and the colour table or the pixels start here.
    const size_t paletteStart = r.pos();
    if (pixelOffset < paletteStart)
        return fail("pixel data overlaps the headers");
    if (pixelOffset > bytes.size())
        return fail("pixel data offset past the end of the file");

    // An 8-bit file with colorsUsed 0 wants 256 entries. If only 64 bytes lie before the pixel
    // offset, room is 64 / 4 = 16 and the table keeps 16 entries; a higher index fails when
    // decoding.
    if (bpp <= 8) {
        const uint32_t full = 1u << bpp;
        size_t entries = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
        // Some writers leave out the unused tail of the table and start the
        // pixels right after the entries they did write.
        const size_t room = (pixelOffset - paletteStart) / paletteEntrySize;
        if (room < entries)
            entries = room;
        if (entries == 0)
            return fail("missing colour table");
        f.palette.reserve(entries);
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t blue = r.u8();
            const uint8_t green = r.u8();
            const uint8_t red = r.u8();
            if (paletteEntrySize == 4)
                r.u8();
            f.palette.push_back(QelRgb(red, green, blue));
        }
        if (!r.ok())
            return fail("truncated colour table");
    }

    // Safe because the offset was checked against the file size above.
    file.pixels_ = bytes.subspan(pixelOffset);
    const auto available = static_cast<int64_t>(file.pixels_.size());
    if (file.IsCompressed()) {
        if (available == 0)
            return fail("no pixel data");
        // Pictures of up to 65,536 pixels pass with any amount of data.
        if (width * height > RLE_FREE_PIXELS && width * height / RLE_MAX_PIXELS_PER_BYTE > available)
            return fail("run-length data too short for the picture size");
    } else {
        // Rows are padded to 4 bytes: width 3 at 24 bits gives rowBits 72 and stride (72 + 31) /
        // 32 * 4 = 12. With height 2 it needs 12 + 9 = 21 bytes.
        const int64_t rowBits = width * bpp;
        f.rowStride = static_cast<size_t>((rowBits + 31) / 32 * 4);
        // The last row's padding may be missing; its pixels may not.
        const int64_t needed = static_cast<int64_t>(f.rowStride) * (height - 1) + (rowBits + 7) / 8;
        if (needed > available)
            return fail("truncated pixel data");
    }
    return file;
}

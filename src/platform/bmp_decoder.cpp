/*
 * Turns a BMP file into a bitmap of 3 bytes per pixel in blue, green, red order, rows from the
 * top. DecodeBmp lets BmpFile::Parse check the headers, allocates the bitmap, then passes
 * run-length data to DecodeBmpRle or converts each stored row according to its depth. Every
 * failure returns null and leaves its reason in `error` when one is given.
 */
#include "platform/bmp_decoder.h"

#include "platform/bmp_file.h"
#include "platform/bmp_rle.h"
#include "platform/le_bytes.h"

#include <cstring>

namespace {

void PutColor(uint8_t* p, QelColor c)
{
    p[0] = static_cast<uint8_t>(QelBlue(c));
    p[1] = static_cast<uint8_t>(QelGreen(c));
    p[2] = static_cast<uint8_t>(QelRed(c));
}

// Indices are packed from the high bits. At 4 bits perByte is 2 and mask 0xF, so pixel 0 uses
// shift 4 and pixel 1 shift 0. At 1 bit pixel 3 uses shift 8 - 1 * 4 = 4.
bool ConvertIndexedRow(const BmpFormat& f, const uint8_t* src, uint8_t* dst)
{
    const int bpp = f.bitsPerPixel;
    const int perByte = 8 / bpp;
    const unsigned mask = (1u << bpp) - 1;
    const size_t colors = f.palette.size();
    for (int x = 0; x < f.width; ++x, dst += 3) {
        const int shift = 8 - bpp * (x % perByte + 1); // leftmost pixel in the high bits
        const unsigned index = (src[x / perByte] >> shift) & mask;
        // Parse may have cut the colour table short to fit before the pixel offset, so an index
        // can still miss it here.
        if (index >= colors)
            return false;
        PutColor(dst, f.palette[index]);
    }
    return true;
}

void ConvertMaskedRow(const BmpFormat& f, const uint8_t* src, uint8_t* dst)
{
    const bool wide = f.bitsPerPixel == 32;
    for (int x = 0; x < f.width; ++x, dst += 3) {
        const uint32_t v = wide ? qv::GetLe32(src + 4 * x) : qv::GetLe16(src + 2 * x);
        dst[0] = f.blue.Decode(v);
        dst[1] = f.green.Decode(v);
        dst[2] = f.red.Decode(v);
    }
}

// With these masks the little-endian pixel lies in memory as blue, green, red, spare byte, so its
// first three bytes are already the output order.
bool IsPlainBgrx(const BmpFormat& f)
{
    return f.bitsPerPixel == 32 && f.red.mask == 0xFF0000 && f.green.mask == 0xFF00 && f.blue.mask == 0xFF;
}

bool ConvertRows(const BmpFile& file, QelBitmap& out, std::string* error)
{
    const BmpFormat& f = file.Format();
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* src = file.Row(y);
        uint8_t* dst = out.ScanLine(y);
        // Row(y) already turns bottom-up storage around, so output row y is always the picture's
        // row y from the top, and Parse has proved that every row lies inside the file.
        if (f.bitsPerPixel <= 8) {
            if (!ConvertIndexedRow(f, src, dst)) {
                if (error)
                    *error = "palette index beyond the colour table";
                return false;
            }
        } else if (f.bitsPerPixel == 24) {
            // 24-bit rows are stored in blue, green, red order, so they are copied unchanged and
            // their padding is left behind.
            std::memcpy(dst, src, static_cast<size_t>(f.width) * 3);
        } else if (IsPlainBgrx(f)) {
            for (int x = 0; x < f.width; ++x)
                std::memcpy(dst + 3 * x, src + 4 * x, 3);
        } else {
            // Covers 16-bit pixels (for example the default 5-5-5) and 32-bit pixels with other
            // masks; each channel is scaled to 0..255 by BmpChannel::Decode.
            ConvertMaskedRow(f, src, dst);
        }
    }
    return true;
}

} // namespace

std::unique_ptr<QelBitmap> DecodeBmp(std::span<const uint8_t> bytes, std::string* error)
{
    const std::optional<BmpFile> file = BmpFile::Parse(bytes, error);
    if (!file)
        return nullptr;
    // Run-length data may skip pixels, which stay black; plain rows cover all.
    const int w = file->Format().width;
    const int h = file->Format().height;
    std::unique_ptr<QelBitmap> out =
        file->IsCompressed() ? QelBitmap::Create(w, h) : QelBitmap::CreateForOverwrite(w, h);
    // A null bitmap from either creator is reported as too large.
    if (!out) {
        if (error)
            *error = "picture too large";
        return nullptr;
    }
    const bool ok = file->IsCompressed() ? DecodeBmpRle(*file, *out, error) : ConvertRows(*file, *out, error);
    if (!ok)
        return nullptr;
    return out;
}

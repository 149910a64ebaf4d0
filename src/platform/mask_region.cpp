/*
 * Turns a BMP picture into the opaque one-pixel-high runs that shape a window. BuildMaskRects
 * reads the file under a size limit and passes the bytes to BuildMaskRectsFromBytes. That function
 * parses them with BmpFile and picks a transparency test for the pixel depth. AddRowRuns then
 * turns each row's test results into rectangles.
 */
#include "platform/mask_region.h"

#include "platform/bmp_file.h"
#include "platform/file_bytes.h"
#include "platform/le_bytes.h"


namespace {

// Appends the runs of pixels for which transparentAt(x) is false.
template <typename IsTransparent>
void AddRowRuns(std::vector<QRect>& rects, int y, int width, IsTransparent transparentAt)
{
    // start is -1 while no run is open; for width 5 with pixels transparent, opaque, opaque,
    // transparent, opaque this yields (1,y,2,1) and, through the edge case below, (4,y,1,1).
    int start = -1;
    for (int x = 0; x < width; ++x) {
        const bool clear = transparentAt(x);
        if (!clear && start < 0) {
            start = x;
        } else if (clear && start >= 0) {
            rects.emplace_back(start, y, x - start, 1);
            start = -1;
        }
    }
    if (start >= 0) // the run reaches the right edge
        rects.emplace_back(start, y, width - start, 1);
}

// Encodes each channel with the format's own channel encoder and ORs the results, giving a raw
// pixel value that is compared with pixels after they are masked with channelBits.
uint32_t RawColor(const BmpFormat& f, QelColor c)
{
    return f.red.Encode(static_cast<uint8_t>(QelRed(c))) | f.green.Encode(static_cast<uint8_t>(QelGreen(c))) |
           f.blue.Encode(static_cast<uint8_t>(QelBlue(c)));
}

} // namespace

std::optional<std::vector<QRect>> BuildMaskRectsFromBytes(std::span<const uint8_t> bmp, QelColor transparent)
{
    const std::optional<BmpFile> file = BmpFile::Parse(bmp);
    if (!file || file->IsCompressed())
        return std::nullopt;
    const BmpFormat& f = file->Format();
    const int bpp = f.bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return std::nullopt;

    // Drops anything above the 24 colour bits, so the palette comparison and the channel
    // extraction see only red, green and blue.
    transparent &= 0xFFFFFF;
    std::vector<bool> clearIndex;
    if (bpp == 8) {
        clearIndex.resize(f.palette.size());
        for (size_t i = 0; i < f.palette.size(); ++i)
            clearIndex[i] = f.palette[i] == transparent;
    }
    // Only the colour channels take part: the spare bits of 5-5-5 and 8-8-8
    // pixels hold whatever the writer left there.
    const uint32_t channelBits = f.red.mask | f.green.mask | f.blue.mask;
    // raw is only used for 16- and 32-bit pixels; 24-bit pixels compare their three bytes, stored
    // blue, green, red, directly.
    const uint32_t raw = (bpp == 16 || bpp == 32) ? RawColor(f, transparent) : 0;
    const uint8_t b = static_cast<uint8_t>(QelBlue(transparent));
    const uint8_t g = static_cast<uint8_t>(QelGreen(transparent));
    const uint8_t r = static_cast<uint8_t>(QelRed(transparent));

    std::vector<QRect> rects;
    rects.reserve(static_cast<size_t>(f.height));
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* row = file->Row(y);
        switch (bpp) {
        case 8:
            for (int x = 0; x < f.width; ++x) {
                // Every index of the row is checked before the lambda runs, because clearIndex has
                // only as many entries as the palette and a larger index would read past it.
                if (row[x] >= clearIndex.size())
                    return std::nullopt; // the decoder refuses such a file too
            }
            AddRowRuns(rects, y, f.width, [&](int x) { return clearIndex[row[x]]; });
            break;
        case 16:
            AddRowRuns(rects, y, f.width,
                       [&](int x) { return (qv::GetLe16(row + 2 * x) & channelBits) == raw; });
            break;
        case 24:
            AddRowRuns(rects, y, f.width, [&](int x) {
                const uint8_t* p = row + 3 * x;
                return p[0] == b && p[1] == g && p[2] == r;
            });
            break;
        default:
            AddRowRuns(rects, y, f.width,
                       [&](int x) { return (qv::GetLe32(row + 4 * x) & channelBits) == raw; });
            break;
        }
    }
    return rects;
}

std::optional<std::vector<QRect>> BuildMaskRects(const QString& bmpPath, QelColor transparent)
{
    const std::optional<QByteArray> data = ReadFileBytes(bmpPath, MAX_IMAGE_FILE_BYTES);
    if (!data)
        return std::nullopt;
    return BuildMaskRectsFromBytes(ByteSpan(*data), transparent);
}

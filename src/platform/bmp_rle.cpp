/*
 * Paints 4- and 8-bit run-length pixel data onto the bitmap. RlePainter keeps a cursor, x_ and
 * row_, and reads two-byte pairs: a nonzero count repeats the code's index, while a zero count is
 * followed by an escape (end of line, end of picture, skip) or by a literal run of that many
 * indices. Every write checks the cursor and the palette index first, and pixels that nothing
 * writes keep the bitmap's initial colour.
 */
#include "platform/bmp_rle.h"

#include "platform/le_bytes.h"

namespace {

// Escape codes that follow a zero count byte.
constexpr uint8_t RLE_END_OF_LINE = 0;
constexpr uint8_t RLE_END_OF_BITMAP = 1;
constexpr uint8_t RLE_DELTA = 2;

class RlePainter {
public:
    RlePainter(const BmpFile& file, QelBitmap& out, std::string* error)
        : f_(file.Format()), out_(out), error_(error), in_(file.PixelData())
    {
    }

    bool Run()
    {
        const bool four = f_.compression == BmpCompression::Rle4;
        for (;;) {
            // row_ reaches height only after the end-of-line code of the last row.
            if (in_.remaining() < 2) {
                // Writers that end the last row with an end-of-line code
                // sometimes leave out the end-of-bitmap code.
                if (row_ >= f_.height)
                    return true;
                return Fail("run-length data ends before the picture");
            }
            const uint8_t count = in_.u8();
            const uint8_t code = in_.u8();
            if (count > 0) {
                if (!Fits(count))
                    return Fail("run past the end of the row");
                for (int i = 0; i < count; ++i) {
                    // In RLE4 a run alternates the code's two nibbles: count 5 with code 0x12
                    // gives 1, 2, 1, 2, 1.
                    const unsigned index = four ? ((i % 2 == 0) ? code >> 4 : code & 0x0F) : code;
                    if (!Put(index))
                        return false;
                }
            } else if (code == RLE_END_OF_LINE) {
                x_ = 0;
                // row_ may equal height, the state after the last row is finished; one more end of
                // line fails.
                if (++row_ > f_.height)
                    return Fail("end of line past the last row");
            } else if (code == RLE_END_OF_BITMAP) {
                return true;
            } else if (code == RLE_DELTA) {
                const uint8_t dx = in_.u8();
                const uint8_t dy = in_.u8();
                if (!in_.ok())
                    return Fail("truncated skip");
                x_ += dx;
                row_ += dy;
                // After a skip the cursor may stand at x_ equal to width, because Fits stops any
                // write there. On row height only x 0 is allowed, the same state as after a final
                // end of line.
                if (x_ > f_.width || row_ > f_.height || (row_ == f_.height && x_ > 0))
                    return Fail("skip past the picture");
            } else if (!Literal(code, four)) {
                return false;
            }
        }
    }

private:
    // `code` >= 3: that many indices stored as they are, padded to 16 bits.
    bool Literal(int n, bool four)
    {
        if (!Fits(n))
            return Fail("literal run past the end of the row");
        // An RLE4 literal of n = 5 packs into 3 bytes and is padded to 4.
        const size_t bytes = four ? (n + 1) / 2 : n;
        if (in_.remaining() < bytes + bytes % 2)
            return Fail("truncated literal run");
        uint8_t packed = 0;
        for (int i = 0; i < n; ++i) {
            unsigned index;
            if (four) {
                if (i % 2 == 0)
                    packed = in_.u8();
                index = (i % 2 == 0) ? packed >> 4 : packed & 0x0F;
            } else {
                index = in_.u8();
            }
            if (!Put(index))
                return false;
        }
        // Drops the pad byte so that the next pair starts on a 16-bit boundary.
        if (bytes % 2)
            in_.u8();
        return true;
    }

    // row_ < height keeps writes away from the state after the last line.
    bool Fits(int n) const { return row_ < f_.height && x_ + n <= f_.width; }

    bool Put(unsigned index)
    {
        if (index >= f_.palette.size())
            return Fail("palette index beyond the colour table");
        // Row 0 of the data is the bitmap's bottom scanline, height - 1.
        out_.SetPixel(x_++, f_.height - 1 - row_, f_.palette[index]);
        return true;
    }

    bool Fail(const char* why)
    {
        if (error_)
            *error_ = why;
        return false;
    }

    const BmpFormat& f_;
    QelBitmap& out_;
    std::string* error_;
    qv::LeReader in_;
    int x_ = 0;
    int row_ = 0; // counted from the bottom, as the data is stored
};

} // namespace

// Each call uses a fresh painter with its cursor at the bottom-left. When it fails, the bitmap may
// already be partly painted.
bool DecodeBmpRle(const BmpFile& file, QelBitmap& out, std::string* error)
{
    return RlePainter(file, out, error).Run();
}

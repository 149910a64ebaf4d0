/*
 * Holds a 24-bit picture as rows of blue, green, red bytes, each row padded to a multiple of four
 * bytes. On top of that it offers pixel access, clipped fills and copies, shrinking, cloning,
 * blending and a box blur. Size checks happen in the factories, so the constructor and Clone take
 * dimensions that already passed SizeAllowed. Pixel access, fills and copies clip to the picture,
 * so out-of-range coordinates read as 0 or are ignored.
 */
#include "platform/qel_bitmap.h"


#include <algorithm>
#include <cstring>

// The stride rounds width * 3 up to a multiple of four: width 5 gives 15 bytes of pixels and a
// stride of 16. data_ is sized from stride_, so stride_ must be initialised before it.
QelBitmap::QelBitmap(int width, int height, bool clear)
    : width_(width), height_(height), stride_((width * 3 + 3) & ~3), data_(static_cast<size_t>(stride_) * height)
{
    if (clear) {
        std::memset(data_.data(), 0, data_.size());
        return;
    }
    // Without clearing, only the padding bytes after each row are zeroed; the pixels are left for
    // the caller to overwrite.
    const int pad = stride_ - width * 3;
    if (pad > 0)
        for (int y = 0; y < height; ++y)
            std::memset(ScanLine(y) + width * 3, 0, static_cast<size_t>(pad));
}

bool QelBitmap::SizeAllowed(int width, int height)
{
    // The product is taken in 64 bits, so large widths and heights cannot overflow int before the
    // MAX_PIXELS comparison.
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= MAX_PIXELS;
}

std::unique_ptr<QelBitmap> QelBitmap::Create(int width, int height)
{
    if (!SizeAllowed(width, height))
        return nullptr;
    return std::unique_ptr<QelBitmap>(new QelBitmap(width, height, true));
}

std::unique_ptr<QelBitmap> QelBitmap::CreateForOverwrite(int width, int height)
{
    if (!SizeAllowed(width, height))
        return nullptr;
    return std::unique_ptr<QelBitmap>(new QelBitmap(width, height, false));
}

QelColor QelBitmap::Pixel(int x, int y) const
{
    if (!Contains(x, y))
        return 0;
    const uint8_t* p = ScanLine(y) + 3 * x;
    return QelRgb(p[2], p[1], p[0]);
}

void QelBitmap::SetPixel(int x, int y, QelColor c)
{
    if (!Contains(x, y))
        return;
    uint8_t* p = ScanLine(y) + 3 * x;
    p[0] = static_cast<uint8_t>(QelBlue(c));
    p[1] = static_cast<uint8_t>(QelGreen(c));
    p[2] = static_cast<uint8_t>(QelRed(c));
}

void QelBitmap::Fill(QelColor c)
{
    FillRect(QRect(0, 0, width_, height_), c);
}

void QelBitmap::FillRect(const QRect& r, QelColor c)
{
    const QRect box = r.intersected(QRect(0, 0, width_, height_));
    if (box.isEmpty())
        return;
    const uint8_t px[3] = {static_cast<uint8_t>(QelBlue(c)), static_cast<uint8_t>(QelGreen(c)),
                           static_cast<uint8_t>(QelRed(c))};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        uint8_t* p = ScanLine(y) + 3 * box.left();
        for (int x = 0; x < box.width(); ++x, p += 3)
            std::memcpy(p, px, 3);
    }
}

void QelBitmap::CopyFrom(const QelBitmap& from, const QRect& src, int x, int y)
{
    QRect s = src.intersected(QRect(0, 0, from.width_, from.height_));
    if (s.isEmpty())
        return;
    // Shift the destination with whatever the source clip cut off.
    int dx = x + (s.left() - src.left());
    int dy = y + (s.top() - src.top());
    // For a source rect starting at (-2,0) drawn at x=0, the clip cuts two columns, so the copy
    // lands at x=2; a destination clip then shifts the source by the same amount.
    QRect d(dx, dy, s.width(), s.height());
    const QRect dc = d.intersected(QRect(0, 0, width_, height_));
    if (dc.isEmpty())
        return;
    s.translate(dc.left() - d.left(), dc.top() - d.top());
    for (int row = 0; row < dc.height(); ++row) {
        std::memmove(ScanLine(dc.top() + row) + 3 * dc.left(), from.ScanLine(s.top() + row) + 3 * s.left(),
                     static_cast<size_t>(dc.width()) * 3);
    }
}

void QelBitmap::Clip(int width, int height)
{
    // A dimension only shrinks: a non-positive value, or one not smaller than the current size,
    // keeps it, so Clip(0, 10) on a 100x50 picture gives 100x10.
    const int w = (width > 0 && width < width_) ? width : width_;
    const int h = (height > 0 && height < height_) ? height : height_;
    if (w == width_ && h == height_)
        return;
    // The copy fills every pixel of cut, so it need not be cleared first.
    QelBitmap cut(w, h, false);
    cut.CopyFrom(*this, QRect(0, 0, w, h), 0, 0);
    *this = std::move(cut);
}

std::unique_ptr<QelBitmap> QelBitmap::Clone() const
{
    // One block copy: the vector's own copy goes byte by byte through the
    // allocator, several times slower on full-window pictures.
    std::unique_ptr<QelBitmap> copy(new QelBitmap(width_, height_, false));
    std::memcpy(copy->data_.data(), data_.data(), data_.size());
    return copy;
}

std::unique_ptr<QelBitmap> QelNewBitmap(int width, int height)
{
    return QelBitmap::Create(width, height);
}

void QelBlendBitmaps(QelBitmap* dst, const QelBitmap* src, int alpha)
{
    if (!dst || !src || dst == src)
        return;
    if (dst->Width() != src->Width() || dst->Height() != src->Height())
        return;
    // At 256 or more dst keeps its own pixels entirely; at 0 or less it becomes a copy of src.
    if (alpha >= 256)
        return;
    const int rowBytes = dst->Width() * 3;
    for (int y = 0; y < dst->Height(); ++y) {
        uint8_t* d = dst->ScanLine(y);
        const uint8_t* s = src->ScanLine(y);
        if (alpha <= 0) {
            std::memcpy(d, s, static_cast<size_t>(rowBytes));
            continue;
        }
        // alpha weighs dst out of 256: alpha 128 with d 200 and s 100 gives (25600 + 12800) >> 8 =
        // 150; row padding is never touched.
        for (int i = 0; i < rowBytes; ++i)
            d[i] = static_cast<uint8_t>((alpha * d[i] + (256 - alpha) * s[i]) >> 8);
    }
}

void QelBlurBitmap(QelBitmap* bmp, int radius, int centreWeight)
{
    if (!bmp || radius <= 0)
        return;
    // The radius is capped at 25 and a negative centre weight counts as zero. Each output is (w *
    // own + window sum) / (w + count), where the window is the (2r+1)-square around the pixel,
    // clipped at the edges.
    const int r = std::min(radius, 25);
    const int64_t w = std::max(centreWeight, 0);
    const int width = bmp->Width();
    const int height = bmp->Height();
    const int rowBytes = width * 3;

    // Horizontal window sums of every row, per channel, taken from the
    // unblurred picture; the vertical pass then slides over those sums.
    std::vector<int32_t> rowSums(static_cast<size_t>(rowBytes) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = bmp->ScanLine(y);
        int32_t* out = rowSums.data() + static_cast<size_t>(y) * rowBytes;
        for (int c = 0; c < 3; ++c) {
            int32_t sum = 0;
            // Starts with the window of x = 0, columns 0..r; each step writes it, then adds column
            // x+r+1 and drops x-r to get the window of x+1.
            for (int x = 0; x <= std::min(r, width - 1); ++x)
                sum += src[3 * x + c];
            for (int x = 0; x < width; ++x) {
                out[3 * x + c] = sum;
                const int add = x + r + 1;
                const int drop = x - r;
                if (add < width)
                    sum += src[3 * add + c];
                if (drop >= 0)
                    sum -= src[3 * drop + c];
            }
        }
    }

    const std::unique_ptr<QelBitmap> original = bmp->Clone();
    std::vector<int64_t> colSum(static_cast<size_t>(rowBytes), 0);
    // colSum starts as the vertical window of row 0 over the row sums and slides the same way
    // after each row.
    for (int y = 0; y <= std::min(r, height - 1); ++y)
        for (int i = 0; i < rowBytes; ++i)
            colSum[i] += rowSums[static_cast<size_t>(y) * rowBytes + i];

    for (int y = 0; y < height; ++y) {
        const int rows = std::min(y + r, height - 1) - std::max(y - r, 0) + 1;
        uint8_t* dst = bmp->ScanLine(y);
        const uint8_t* own = original->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int cols = std::min(x + r, width - 1) - std::max(x - r, 0) + 1;
            // count is the number of pixels in the clipped window: with r = 1, the corner pixel of
            // a large picture has 2 * 2 = 4.
            const int64_t count = static_cast<int64_t>(rows) * cols;
            for (int c = 0; c < 3; ++c) {
                const int i = 3 * x + c;
                dst[i] = static_cast<uint8_t>((w * own[i] + colSum[i]) / (w + count));
            }
        }
        const int add = y + r + 1;
        const int drop = y - r;
        for (int i = 0; i < rowBytes; ++i) {
            if (add < height)
                colSum[i] += rowSums[static_cast<size_t>(add) * rowBytes + i];
            if (drop >= 0)
                colSum[i] -= rowSums[static_cast<size_t>(drop) * rowBytes + i];
        }
    }
}

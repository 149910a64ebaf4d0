// The program's one picture type: 24 bits per pixel, blue-green-red bytes,
// colours handled as 0x00BBGGRR. The GUI shows it without copying
// (platform/desktop/bitmap_view.h).
#pragma once

#include <QRect>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using QelColor = uint32_t; // 0x00BBGGRR, red in the low byte

constexpr QelColor QEL_NO_COLOR = 0x80000000u;

constexpr QelColor QelRgb(int r, int g, int b)
{
    return static_cast<QelColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int QelRed(QelColor c) { return static_cast<int>(c & 0xFF); }
constexpr int QelGreen(QelColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int QelBlue(QelColor c) { return static_cast<int>((c >> 16) & 0xFF); }

class QelBitmap {
public:
    // Largest picture we agree to hold; bigger sizes come only from damaged files.
    static constexpr int64_t MAX_PIXELS = 64LL * 1024 * 1024;

    // Null for a size <= 0 or beyond MAX_PIXELS. Pixels start black.
    static std::unique_ptr<QelBitmap> Create(int width, int height);
    // As Create, for a caller that writes every pixel next (a decoder): the
    // pixels start undefined instead of being cleared first. The padding at
    // the end of each row is still cleared.
    static std::unique_ptr<QelBitmap> CreateForOverwrite(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }

    uint8_t* ScanLine(int y) { return data_.data() + static_cast<size_t>(y) * stride_; }
    const uint8_t* ScanLine(int y) const { return data_.data() + static_cast<size_t>(y) * stride_; }
    uint8_t* Bits() { return data_.data(); }
    const uint8_t* Bits() const { return data_.data(); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Out-of-range reads give 0, out-of-range writes are ignored.
    QelColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, QelColor c);
    void Fill(QelColor c);
    void FillRect(const QRect& r, QelColor c);

    // Copies the rectangle src of `from` to (x, y) of this bitmap, clipped to both.
    void CopyFrom(const QelBitmap& from, const QRect& src, int x, int y);

    // Keeps the top-left part when the picture is larger than the clip size;
    // a size <= 0 leaves that axis alone.
    void Clip(int width, int height);

    std::unique_ptr<QelBitmap> Clone() const;

private:
    // Leaves a value-less byte undefined: a picture about to be overwritten
    // is not written twice (on large skins that is most of a start's faults).
    template <typename T>
    struct UninitializedAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UninitializedAllocator<U>;
        };
        UninitializedAllocator() = default;
        template <typename U>
        UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
        template <typename U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args)
        {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    QelBitmap(int width, int height, bool clear);
    static bool SizeAllowed(int width, int height);

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<uint8_t, UninitializedAllocator<uint8_t>> data_;
};

// Free-function forms used by the rest of the program.
std::unique_ptr<QelBitmap> QelNewBitmap(int width, int height);

// d = (alpha*d + (256-alpha)*s) >> 8 per channel; alpha <= 0 copies the source,
// alpha >= 256 keeps the destination. Nothing happens unless the two are
// distinct and of equal non-zero size.
void QelBlendBitmaps(QelBitmap* dst, const QelBitmap* src, int alpha);

// Box blur of radius 1..25 (larger counts as 25, <= 0 does nothing) with an
// extra weight on the centre pixel (negative counts as 0).
void QelBlurBitmap(QelBitmap* bmp, int radius, int centreWeight);

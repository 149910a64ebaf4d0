// Picture chores that run for every skin a window opens: decoding its images,
// building its shape, and the blur behind dialogs.
#include "platform/image_loader.h"
#include "platform/le_bytes.h"
#include "platform/mask_region.h"
#include "platform/qel_bitmap.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Every generated file and bitmap is 640 x 480; a row is 640 x 3 = 1920 bytes, already a multiple
// of four, so these BMP rows need no padding.
constexpr int W = 640;
constexpr int H = 480;

// A picture with smooth areas and edges, like a skin.
QelColor SkinLike(int x, int y)
{
    // Red rises across and green downwards (x = 639 gives 639 * 255 / 640 = 254), while blue
    // switches between 200 and 30 in 40-pixel squares, which gives the edges.
    const int r = (x * 255) / W;
    const int g = (y * 255) / H;
    const int b = ((x / 40 + y / 40) % 2) ? 200 : 30;
    return QelRgb(r, g, b);
}

// Writes a 24-bit BMP with a 14-byte file header and a 40-byte info header, so the pixels start at
// offset 54 and the file is 54 + 1920 * 480 = 921654 bytes.
std::vector<uint8_t> Bmp24(QelColor (*pixel)(int, int))
{
    const int stride = (W * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    qv::LeWriter w(out);
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<uint32_t>(54 + stride * H));
    w.u32(0);
    w.u32(54);
    w.u32(40);
    w.i32(W);
    w.i32(H);
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(static_cast<uint32_t>(stride * H));
    w.zeros(16);
    // A positive height means the rows are stored bottom-up, so the last picture row is written
    // first, each pixel as blue, green, red.
    for (int y = H - 1; y >= 0; --y) {
        for (int x = 0; x < W; ++x) {
            const QelColor c = pixel(x, y);
            w.u8(static_cast<uint8_t>(QelBlue(c)));
            w.u8(static_cast<uint8_t>(QelGreen(c)));
            w.u8(static_cast<uint8_t>(QelRed(c)));
        }
        w.zeros(static_cast<size_t>(stride - W * 3));
    }
    return out;
}

// A window outline: a rounded panel with a few holes, on the key colour.
QelColor MaskPixel(int x, int y)
{
    // dx and dy measure how far a pixel lies beyond a rectangle inset 40 pixels from each edge.
    // Only the corner areas get past the 40-pixel radius: (0, 0) gives 40 * 40 + 40 * 40 = 3200 >
    // 1600.
    const double dx = std::max(0, std::abs(x - W / 2) - (W / 2 - 40));
    const double dy = std::max(0, std::abs(y - H / 2) - (H / 2 - 40));
    const bool outside = dx * dx + dy * dy > 40.0 * 40.0;
    // The holes are the 43 x 43 inner parts of every fifth diagonal 64-pixel tile.
    const bool hole = (x / 64 + y / 64) % 5 == 0 && x % 64 > 20 && y % 64 > 20;
    return (outside || hole) ? QelRgb(255, 0, 255) : QelRgb(10, 10, 10);
}

struct Files {
    QTemporaryDir dir;
    QString bmp, jpeg, mask;

    Files()
    {
        bmp = Write("skin.bmp", Bmp24(SkinLike));
        mask = Write("mask.bmp", Bmp24(MaskPixel));
        QImage img(W, H, QImage::Format_RGB888);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const QelColor c = SkinLike(x, y);
                img.setPixel(x, y, qRgb(QelRed(c), QelGreen(c), QelBlue(c)));
            }
        // Qt writes the JPEG from the same colours at quality 90.
        jpeg = dir.filePath("skin.jpg");
        img.save(jpeg, "JPG", 90);
    }

    // The path is returned even if the file could not be opened; the load benchmarks then skip
    // with an error.
    QString Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
};

const Files& TestFiles()
{
    // Built on first use and kept until exit, so creating the files is never timed.
    static const Files files;
    return files;
}

void BM_BlurRadius5_640x480(benchmark::State& state)
{
    auto bmp = QelNewBitmap(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            bmp->SetPixel(x, y, SkinLike(x, y));
    // The blur works in place, so each iteration blurs the result of the one before.
    for (auto _ : state) {
        QelBlurBitmap(bmp.get(), 5, 1);
        benchmark::DoNotOptimize(bmp->Bits());
    }
}
BENCHMARK(BM_BlurRadius5_640x480)->Unit(benchmark::kMillisecond);

void LoadOrFail(benchmark::State& state, std::unique_ptr<QelBitmap> (*load)(const QString&, int, int),
                const QString& path)
{
    for (auto _ : state) {
        auto image = load(path, 0, 0);
        if (!image) {
            state.SkipWithError("picture did not load");
            break;
        }
        benchmark::DoNotOptimize(image->Bits());
    }
}

void BM_LoadBmp24_640x480(benchmark::State& state)
{
    LoadOrFail(state, LoadSkinImage, TestFiles().bmp);
}
BENCHMARK(BM_LoadBmp24_640x480)->Unit(benchmark::kMillisecond);

void BM_LoadJpegFast_640x480(benchmark::State& state)
{
    LoadOrFail(state, LoadSkinImage, TestFiles().jpeg);
}
BENCHMARK(BM_LoadJpegFast_640x480)->Unit(benchmark::kMillisecond);

void BM_LoadJpegBest_640x480(benchmark::State& state)
{
    // The same JPEG as the fast benchmark, read through the other loader.
    LoadOrFail(state, QelLoadImage, TestFiles().jpeg);
}
BENCHMARK(BM_LoadJpegBest_640x480)->Unit(benchmark::kMillisecond);

void BM_MaskRects_640x480(benchmark::State& state)
{
    for (auto _ : state) {
        // The key colour is the magenta that MaskPixel gives to the corners and the holes.
        auto rects = BuildMaskRects(TestFiles().mask, QelRgb(255, 0, 255));
        if (!rects) {
            state.SkipWithError("mask did not load");
            break;
        }
        benchmark::DoNotOptimize(rects->data());
    }
}
BENCHMARK(BM_MaskRects_640x480)->Unit(benchmark::kMillisecond);

} // namespace

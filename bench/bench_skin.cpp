// Skin figures: a hover repaint (one element composed and presented) and
// building a full-window skin from its files.
#include "platform/le_bytes.h"
#include "platform/qel_bitmap.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int W = 800;
constexpr int H = 600;
constexpr int COLUMNS = 8;
constexpr int ROWS = 5; // 40 elements

void WriteBmp(const QString& path, const QelBitmap& bmp)
{
    const int stride = (bmp.Width() * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    qv::LeWriter w(out);
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<uint32_t>(54 + stride * bmp.Height()));
    w.u32(0);
    w.u32(54);
    w.u32(40);
    w.i32(bmp.Width());
    w.i32(bmp.Height());
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(static_cast<uint32_t>(stride * bmp.Height()));
    w.zeros(16);
    for (int y = bmp.Height() - 1; y >= 0; --y) {
        w.bytes(bmp.ScanLine(y), static_cast<size_t>(bmp.Width()) * 3);
        w.zeros(static_cast<size_t>(stride - bmp.Width() * 3));
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

QRect ElementRect(int i)
{
    return QRect(20 + (i % COLUMNS) * 96, 40 + (i / COLUMNS) * 100, 84, 40);
}

// An 800 x 600 skin with five state images and 40 elements, written once.
const QString& SkinFolder()
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        const char* names[] = {"normal.bmp", "over.bmp", "down.bmp", "disable.bmp", "hide.bmp"};
        for (int s = 0; s < 5; ++s) {
            auto bmp = QelBitmap::Create(W, H);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    bmp->SetPixel(x, y, QelRgb((x * 255) / W, (y * 255) / H, 40 * s));
            for (int i = 0; i < COLUMNS * ROWS; ++i)
                bmp->FillRect(ElementRect(i), QelRgb(60 + 40 * s, 80, 200 - 30 * s));
            WriteBmp(dir.path() + u'/' + QString::fromLatin1(names[s]), *bmp);
        }
        QString ini = QStringLiteral("[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n"
                                     "Disable=disable.bmp\nHide=hide.bmp\n[BUTTONPOS]\n");
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            const QRect r = ElementRect(i);
            ini += QStringLiteral("%1=Button%1,%2,%3,%4,%5\n").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        QFile f(dir.path() + QStringLiteral("/skin.ini"));
        if (f.open(QIODevice::WriteOnly))
            f.write(ini.toUtf8());
        written = true;
    }
    static const QString root = dir.path() + u'/';
    return root;
}

void Caption(TSkin& skin, int i)
{
    skin.SetCaption(QStringLiteral("Button%1").arg(i), QStringLiteral("Button %1 按键").arg(i), 0, 9, 0xFFFFFF,
                    SKIN_STYLE_BOLD, false, false, false);
}

// One element with a caption gets its hover look composed and presented.
void BM_SkinHoverRepaint(benchmark::State& state)
{
    const bool onScreen = state.range(0) != 0;
    QWidget owner;
    std::unique_ptr<TSkin> skin(TSkin::CreateOnForm(SkinFolder(), QStringLiteral("skin.ini"), &owner, nullptr));
    if (!skin) {
        state.SkipWithError("no skin");
        return;
    }
    Caption(*skin, 9);
    TSkinButton* b = skin->FindButton(QStringLiteral("Button9"));
    // The view's own paint of the changed area, into a window-sized buffer
    // as the backing store would be (the platform's flush is not ours to time).
    QImage backingStore(W, H, QImage::Format_ARGB32_Premultiplied);
    const QRegion area(b->BaseRect.ToQRect());
    bool hovered = false;
    for (auto _ : state) {
        hovered = !hovered;
        b->MainPart.hovered = hovered;
        skin->PaintButton(b);
        skin->Present();
        if (onScreen)
            skin->Image()->render(&backingStore, b->BaseRect.ToQRect().topLeft(), area, QWidget::RenderFlags());
        // What the event loop does between two mouse events: the update
        // requests do not pile up.
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel(onScreen ? "painted, presented and drawn by the view" : "painted and presented");
}
BENCHMARK(BM_SkinHoverRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The mouse moving from one element to the next: two elements repainted
// through the whole mouse handler.
void BM_SkinMouseMoveBetweenElements(benchmark::State& state)
{
    QWidget owner;
    std::unique_ptr<TSkin> skin(TSkin::CreateOnForm(SkinFolder(), QStringLiteral("skin.ini"), &owner, nullptr));
    if (!skin) {
        state.SkipWithError("no skin");
        return;
    }
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        Caption(*skin, i);
    const QPoint a = ElementRect(10).center();
    const QPoint c = ElementRect(11).center();
    bool first = false;
    for (auto _ : state) {
        first = !first;
        const QPoint p = first ? a : c;
        skin->HandleMouse(p.x(), p.y(), false, true);
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_SkinMouseMoveBetweenElements)->Unit(benchmark::kMicrosecond);

// Reading the definition, decoding five 800 x 600 pictures, 40 elements;
// with captions also laying out and drawing 40 captions.
void BM_SkinBuildFullWindow(benchmark::State& state)
{
    const bool captions = state.range(0) != 0;
    QWidget owner;
    SkinFolder();
    for (auto _ : state) {
        std::unique_ptr<TSkin> skin(TSkin::CreateOnForm(SkinFolder(), QStringLiteral("skin.ini"), &owner, nullptr));
        if (captions)
            for (int i = 0; i < COLUMNS * ROWS; ++i)
                Caption(*skin, i);
        benchmark::DoNotOptimize(skin->WorkBitmap());
    }
    state.SetLabel(captions ? "with 40 captions" : "images and elements");
}
BENCHMARK(BM_SkinBuildFullWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

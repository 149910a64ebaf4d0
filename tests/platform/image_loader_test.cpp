/*
 * Tests LoadSkinImage and QelLoadImage on files in a temporary folder: how the file name picks the
 * decoder, refusal of missing, empty, folder and oversized files, clipping to the top-left part,
 * and that skins decode JPEG in fast mode while QelLoadImage uses best. The fixture's folder lives
 * for one test, so files never carry over between tests.
 */
#include "platform/bmp_decoder.h"
#include "bmp_fixture.h"
#include "platform/file_bytes.h"
#include "platform/image_loader.h"
#include "platform/jpeg_decoder.h"
#include "jpeg_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

class ImageLoader : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT because the helper returns a value; a failed open is recorded and
    // the path is still returned.
    QString Write(const QString& name, const Bytes& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    QTemporaryDir dir_;
};

// Compares three bytes per pixel row by row through ScanLine, so any padding past a row's pixels
// is ignored.
bool SamePixels(const QelBitmap& a, const QelBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.Width()) * 3) != 0)
            return false;
    return true;
}

} // namespace

TEST_F(ImageLoader, TheExtensionChoosesTheDecoder)
{
    const Bytes jpeg = jpegfix::Quadrants(16, 8);
    const Bytes bmp = bmpfix::Gradient24(5, 3);
    // Only the last extension counts, ignoring case: ".jpg" and ".jpeg" go to the JPEG decoder and
    // anything else, even ".png" or none, to the BMP decoder; content is never sniffed, so
    // "twice.jpg.bmp" decodes and "twice.bmp.jpg" fails.
    const struct {
        const char* name;
        const Bytes& content;
        bool decodes;
    } cases[] = {
        {"upper.JPG", jpeg, true},
        {"long.jpeg", jpeg, true},
        {"mixed.JpEg", jpeg, true},
        {"jpeg-inside.bmp", jpeg, false},
        {"bmp-inside.jpg", bmp, false},
        {"plain.bmp", bmp, true},
        {"upper.BMP", bmp, true},
        {"other.png", bmp, true},
        {"no-extension", bmp, true},
        {"twice.jpg.bmp", bmp, true},
        {"twice.bmp.jpg", bmp, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.name), c.content);
        // Both loaders must choose the same way; a 0 x 0 clip leaves the picture whole.
        for (auto load : {LoadSkinImage, QelLoadImage}) {
            const auto image = load(path, 0, 0);
            EXPECT_EQ(image != nullptr, c.decodes);
        }
    }
}

TEST_F(ImageLoader, NothingToLoad)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
    const QString empty = Write("empty.bmp", {});
    // An empty path, a missing file, a folder named like a picture and an empty file must all give
    // null.
    for (const QString& path : {QString(), dir_.filePath("missing.bmp"), dir_.filePath("folder.bmp"), empty}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(LoadSkinImage(path, 0, 0), nullptr);
        EXPECT_EQ(QelLoadImage(path, 0, 0), nullptr);
    }
}

TEST_F(ImageLoader, FilesBeyondTheSizeLimitAreNotRead)
{
    // A valid picture followed by a sparse tail: only the size stops it.
    const QString path = Write("huge.bmp", bmpfix::Gradient24(2, 2));
    ASSERT_NE(LoadSkinImage(path, 0, 0), nullptr);
    QFile f(path);
    // Extending the file past the limit adds a sparse tail, so the file is one byte too big while
    // the picture bytes stay valid.
    ASSERT_TRUE(f.resize(MAX_IMAGE_FILE_BYTES + 1));
    EXPECT_EQ(LoadSkinImage(path, 0, 0), nullptr);
    // The byte reader itself refuses a file above the given maximum.
    EXPECT_FALSE(ReadFileBytes(path, MAX_IMAGE_FILE_BYTES).has_value());
}

TEST_F(ImageLoader, ClippingKeepsTheTopLeftPart)
{
    const Bytes bytes = bmpfix::Gradient24(6, 4);
    const auto full = DecodeBmp(bytes);
    ASSERT_NE(full, nullptr);
    const QString path = Write("clip.bmp", bytes);
    // Each dimension is clipped on its own: zero or negative keeps the full size, a value above
    // the picture's size keeps it too, e.g. clip 3 x 0 gives 3 x 4 and 10 x 10 gives 6 x 4.
    const struct {
        int clipW, clipH, width, height;
    } cases[] = {
        {0, 0, 6, 4}, {3, 0, 3, 4}, {0, 2, 6, 2}, {3, 2, 3, 2}, {10, 10, 6, 4}, {-1, -5, 6, 4}, {6, 4, 6, 4}, {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clip " << c.clipW << "x" << c.clipH);
        const auto image = LoadSkinImage(path, c.clipW, c.clipH);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->Width(), c.width);
        ASSERT_EQ(image->Height(), c.height);
        // Pixels must equal the unclipped decode at the same place, so clipping cuts the top-left
        // part rather than scaling.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(image->Pixel(x, y), full->Pixel(x, y));
    }
}

TEST_F(ImageLoader, SkinsDecodeJpegFastAndQelLoadImageBest)
{
    // Sharp stripes of two colours that differ mainly in chroma make the two JPEG modes produce
    // different pixels.
    const Bytes jpeg = jpegfix::Encode(jpegfix::Options{}, [](int x, int y) {
        return (x + y) % 3 == 0 ? Bytes{250, 10, 10} : Bytes{10, 10, 250};
    });
    const QString path = Write("stripes.jpg", jpeg);
    const auto fast = DecodeJpeg(jpeg, JpegQuality::Fast);
    const auto best = DecodeJpeg(jpeg, JpegQuality::Best);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(best, nullptr);
    ASSERT_FALSE(SamePixels(*fast, *best)); // else this test could not tell them apart
    const auto skin = LoadSkinImage(path, 0, 0);
    const auto qel = QelLoadImage(path, 0, 0);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(qel, nullptr);
    EXPECT_TRUE(SamePixels(*skin, *fast));
    EXPECT_TRUE(SamePixels(*qel, *best));
}

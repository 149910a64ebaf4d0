/*
 * Turns QImages into the bytes of two Windows image formats and writes byte buffers to disk.
 * EncodeBmp24 and EncodeIco each build the whole file in memory through a little-endian writer,
 * header first and pixel rows last. WriteBytes then stores such a buffer, and skips the write when
 * the file already holds the same bytes.
 */
#include "image_files.h"

#include "platform/le_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::vector<uint8_t> EncodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // Each row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) &
    // ~3 makes 16.
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    // 54 is the 14-byte file header plus the 40-byte info header, which is also the pixel data
    // offset written below.
    out.reserve(54 + pixelBytes);
    qv::LeWriter wr(out);
    wr.u8('B');
    wr.u8('M');
    wr.u32(54 + pixelBytes);
    wr.u32(0);
    wr.u32(54);
    wr.u32(40); // BITMAPINFOHEADER
    wr.i32(w);
    wr.i32(h);   // positive: bottom-up
    wr.u16(1);
    wr.u16(24);
    wr.u32(0);   // no compression
    wr.u32(pixelBytes);
    wr.i32(2835); // 72 dpi
    wr.i32(2835);
    wr.u32(0);
    wr.u32(0);
    // Rows go out last first to match the positive height, and each pixel turns from RGB888 order
    // into the BGR order BMP stores.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            wr.u8(row[3 * x + 2]);
            wr.u8(row[3 * x + 1]);
            wr.u8(row[3 * x]);
        }
        wr.zeros(stride - static_cast<uint32_t>(w) * 3);
    }
    return out;
}

std::vector<uint8_t> EncodeIco(const std::vector<QImage>& images)
{
    std::vector<std::vector<uint8_t>> entries;
    for (const QImage& source : images) {
        const QImage img = source.convertToFormat(QImage::Format_ARGB32);
        const int s = img.width();
        std::vector<uint8_t> dib;
        qv::LeWriter wr(dib);
        // The AND mask holds one bit per pixel, with rows padded to four bytes: 16 pixels need 4
        // bytes and 48 pixels need 8.
        const uint32_t maskStride = ((static_cast<uint32_t>(s) + 31) / 32) * 4;
        wr.u32(40);
        wr.i32(s);
        wr.i32(s * 2); // colour rows and mask rows
        wr.u16(1);
        wr.u16(32);
        wr.u32(0);
        wr.u32(static_cast<uint32_t>(s * s * 4) + maskStride * static_cast<uint32_t>(s));
        // Four zero 32-bit fields: the two resolutions and the two colour counts.
        wr.zeros(16);
        for (int y = s - 1; y >= 0; --y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < s; ++x) {
                wr.u8(static_cast<uint8_t>(qBlue(row[x])));
                wr.u8(static_cast<uint8_t>(qGreen(row[x])));
                wr.u8(static_cast<uint8_t>(qRed(row[x])));
                wr.u8(static_cast<uint8_t>(qAlpha(row[x])));
            }
        }
        for (int y = s - 1; y >= 0; --y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            std::vector<uint8_t> bits(maskStride, 0);
            // Bits are set most significant first, and only for fully transparent pixels; partly
            // transparent pixels rely on the alpha byte alone.
            for (int x = 0; x < s; ++x)
                if (qAlpha(row[x]) == 0)
                    bits[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            wr.bytes(bits.data(), bits.size());
        }
        entries.push_back(std::move(dib));
    }

    std::vector<uint8_t> out;
    qv::LeWriter wr(out);
    wr.u16(0);
    wr.u16(1); // icon
    wr.u16(static_cast<uint16_t>(entries.size()));
    // Image data starts after the 6-byte header and one 16-byte directory entry per image, and
    // each entry's offset moves past the previous image.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int s = images[i].width();
        // A size byte of 0 stands for 256, since the field holds at most 255.
        wr.u8(static_cast<uint8_t>(s >= 256 ? 0 : s));
        wr.u8(static_cast<uint8_t>(s >= 256 ? 0 : s));
        wr.u8(0);
        wr.u8(0);
        wr.u16(1);
        wr.u16(32);
        wr.u32(static_cast<uint32_t>(entries[i].size()));
        wr.u32(offset);
        offset += static_cast<uint32_t>(entries[i].size());
    }
    for (const auto& e : entries)
        wr.bytes(e.data(), e.size());
    return out;
}

bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes, QString& error)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QFile existing(path);
    // A file that already matches is left untouched and still counts as success.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == data.size() && existing.readAll() == data)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = path + QStringLiteral(": cannot create its folder");
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        error = path + QStringLiteral(": cannot write");
        return false;
    }
    return true;
}

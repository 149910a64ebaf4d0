/*
 * Both public loaders share LoadImage, which reads the file with a size cap, picks the decoder
 * from the file name's extension alone, rejects pictures without area and clips the rest. They
 * differ only in the JPEG quality mode.
 */
#include "platform/image_loader.h"

#include "platform/bmp_decoder.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_decoder.h"

#include <QFileInfo>

namespace {

bool HasJpegExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<QelBitmap> LoadImage(const QString& path, int clipWidth, int clipHeight, JpegQuality quality)
{
    const std::optional<QByteArray> data = ReadFileBytes(path, MAX_IMAGE_FILE_BYTES);
    if (!data)
        return nullptr;
    std::unique_ptr<QelBitmap> image =
        HasJpegExtension(path) ? DecodeJpeg(ByteSpan(*data), quality) : DecodeBmp(ByteSpan(*data));
    // A decoded picture of zero width or height counts as a failed load.
    if (!image || image->Width() <= 0 || image->Height() <= 0)
        return nullptr;
    image->Clip(clipWidth, clipHeight);
    return image;
}

} // namespace

std::unique_ptr<QelBitmap> LoadSkinImage(const QString& path, int clipWidth, int clipHeight)
{
    return LoadImage(path, clipWidth, clipHeight, JpegQuality::Fast);
}

std::unique_ptr<QelBitmap> QelLoadImage(const QString& path, int clipWidth, int clipHeight)
{
    return LoadImage(path, clipWidth, clipHeight, JpegQuality::Best);
}

// Loading of picture files (BMP or JPEG) into 24-bit bitmaps.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

#include <memory>

// The skins' loader. A name ending in ".jpg" or ".jpeg" (any case) is decoded
// as JPEG in fast mode, any other name as BMP, whatever the file holds. Null
// for an empty name, a missing or unreadable file and a picture that does not
// decode. A clip size > 0 cuts a larger picture to that size, keeping its
// top-left part; <= 0 leaves that axis alone.
std::unique_ptr<QelBitmap> LoadSkinImage(const QString& path, int clipWidth, int clipHeight);

// As LoadSkinImage, with JPEG decoded in best-quality mode.
std::unique_ptr<QelBitmap> QelLoadImage(const QString& path, int clipWidth, int clipHeight);

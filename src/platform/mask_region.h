// Window shapes from mask pictures.
#pragma once

#include "platform/qel_bitmap.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>


// The opaque part of a BMP mask as one-pixel-high rectangles, rows from the
// top of the picture down and runs from left to right. A pixel is transparent
// when it has the transparent colour in the file's own pixel format: the
// colour's top bits in each channel for 16 and 32 bits, the exact colour for
// 24 bits and the colour-table entry for 8 bits. Nothing for a file that is
// missing or damaged, run-length coded, or of 1 or 4 bits per pixel.
std::optional<std::vector<QRect>> BuildMaskRects(const QString& bmpPath, QelColor transparent);
std::optional<std::vector<QRect>> BuildMaskRectsFromBytes(std::span<const uint8_t> bmp, QelColor transparent);

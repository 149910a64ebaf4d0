// Run-length decoding (RLE8 and RLE4) of BMP pixel data.
#pragma once

#include "platform/bmp_file.h"
#include "platform/qel_bitmap.h"

#include <string>

// Paints the runs of `file` into `out` (already sized like the picture and
// black). Pixels the data skips stay black. False, with the reason in `error`,
// for runs or skips that leave the row or the picture, palette indices beyond
// the colour table, and data that ends before the picture is complete without
// an end-of-bitmap code.
bool DecodeBmpRle(const BmpFile& file, QelBitmap& out, std::string* error);

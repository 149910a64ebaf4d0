// Decoding of JPEG files into 24-bit bitmaps with libjpeg.
#pragma once

#include "platform/qel_bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

enum class JpegQuality {
    Fast, // fast integer transform, plain upsampling: skin images
    Best, // accurate transform, smooth upsampling and block smoothing
};

// Grey, YCbCr and RGB pictures are converted to blue-green-red; CMYK and YCCK
// are converted by their ink values (inverted when an Adobe marker says the
// file stores them so). Null, with the reason in `error`, for any other colour
// space, a picture beyond QelBitmap::MAX_PIXELS, and damaged data: libjpeg
// would otherwise fill a cut-off picture with grey and carry on.
std::unique_ptr<QelBitmap> DecodeJpeg(std::span<const uint8_t> bytes, JpegQuality quality,
                                      std::string* error = nullptr);

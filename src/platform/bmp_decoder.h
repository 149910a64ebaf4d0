// Decoding of Windows BMP files into 24-bit bitmaps.
#pragma once

#include "platform/qel_bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// Every depth of the format: 1, 4 and 8 bits with a colour table (plain or
// run-length coded), 16 and 32 bits (plain or with channel masks) and 24 bits,
// stored bottom-up or top-down. Null for anything damaged or unsupported,
// with the reason in `error`. A palette index beyond the file's colour table
// makes the whole picture invalid: such a file was written wrongly, and
// guessing a colour would show a picture its author never drew.
std::unique_ptr<QelBitmap> DecodeBmp(std::span<const uint8_t> bytes, std::string* error = nullptr);

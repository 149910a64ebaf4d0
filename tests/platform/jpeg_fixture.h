// Writes JPEG files in memory with libjpeg for the image tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace jpegfix {

struct Options {
    int width = 32;
    int height = 32;
    J_COLOR_SPACE space = JCS_RGB; // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    int quality = 95;
    bool progressive = false;
    int components = 0; // 0: as the colour space has
};

// Sample values of pixel (x, y): r, g, b for RGB; the first for grey; c, m,
// y, k as stored for CMYK (libjpeg writes an Adobe marker, so readers take
// them as inverted: 255 = no ink).
using Samples = std::function<std::vector<uint8_t>(int x, int y)>;

inline std::vector<uint8_t> Encode(const Options& o, const Samples& samples)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(o.width);
    c.image_height = static_cast<JDIMENSION>(o.height);
    c.in_color_space = o.space;
    c.input_components = o.components > 0 ? o.components : o.space == JCS_GRAYSCALE ? 1 : (o.space == JCS_CMYK ? 4 : 3);
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, o.quality, TRUE);
    if (o.progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(o.width) * c.input_components);
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < o.width; ++x) {
            const std::vector<uint8_t> s = samples(x, y);
            for (int i = 0; i < c.input_components; ++i)
                row[static_cast<size_t>(x) * c.input_components + i] = s[i];
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

// Four flat quadrants, red, green, blue and white: large enough flat areas
// that lossy coding keeps their colours close.
inline std::vector<uint8_t> Quadrants(int width = 32, int height = 32, bool progressive = false)
{
    Options o;
    o.width = width;
    o.height = height;
    o.progressive = progressive;
    return Encode(o, [=](int x, int y) -> std::vector<uint8_t> {
        const bool right = x >= width / 2;
        const bool bottom = y >= height / 2;
        if (!right && !bottom)
            return {255, 0, 0};
        if (right && !bottom)
            return {0, 255, 0};
        if (!right)
            return {0, 0, 255};
        return {255, 255, 255};
    });
}

} // namespace jpegfix

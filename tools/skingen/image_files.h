// Writers for the two file formats the skin set ships: 24-bit Windows BMP
// (every skin image) and ICO (the tray icons).
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Bottom-up, 24 bits per pixel, rows padded to four bytes; alpha is dropped.
std::vector<uint8_t> EncodeBmp24(const QImage& image);

// One 32-bit BGRA entry with its AND mask per image; each image square, 1..256.
std::vector<uint8_t> EncodeIco(const std::vector<QImage>& images);

// Creates the folders on the way. The file is replaced only when its bytes
// change, so an unchanged skin keeps its time stamp.
bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes, QString& error);

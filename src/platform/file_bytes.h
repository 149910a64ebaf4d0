// Whole-file reads with a size limit.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// No picture the program uses comes near this; a larger file is refused
// before anything is read.
constexpr qint64 MAX_IMAGE_FILE_BYTES = 256LL * 1024 * 1024;

// The contents of a regular file of at most maxBytes bytes; nothing for a
// missing file, a folder, a device or pipe, a larger file or a read error.
std::optional<QByteArray> ReadFileBytes(const QString& path, qint64 maxBytes);

inline std::span<const uint8_t> ByteSpan(const QByteArray& data)
{
    return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

// Whole-file reads with a size limit, and writes that are all or nothing.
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

// Replaces the file's contents with bytes through a temporary file in the same
// folder and a rename: afterwards the file holds either its old contents or
// all of the new ones, also after a crash or on a full disk. False (with the
// reason in *error when given) when the new contents could not be stored.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Moves a damaged file aside as "<path>.bad" (replacing an older one), so
// that its owner can still recover it before defaults take its place.
void KeepDamagedFile(const QString& path);

inline std::span<const uint8_t> ByteSpan(const QByteArray& data)
{
    return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

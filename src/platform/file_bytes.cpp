#include "platform/file_bytes.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> ReadFileBytes(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size < 0 || size > maxBytes)
        return std::nullopt;
    QByteArray data = file.read(size);
    if (data.size() != size)
        return std::nullopt;
    return data;
}

/*
 * Turns a path into one absolute spelling for comparing files, and leaves an empty path empty.
 */
#include "platform/clean_path.h"

#include <QDir>
#include <QFileInfo>

QString CleanAbsolutePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

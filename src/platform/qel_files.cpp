/*
 * Gives folder paths with a trailing slash, a version text that belongs only to the program's own
 * file, and a stream length read through Qt's device interface.
 */
#include "platform/qel_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QV_VERSION_TEXT
#define QV_VERSION_TEXT "0.0.0"
#endif

QString QelGetAppFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString QelGetTempFolder()
{
    const QString dir = QDir::tempPath();
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.isDir() || !info.isWritable())
        return {};
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

QString QelGetFileVersion(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral(QV_VERSION_TEXT);
    // Canonical paths resolve links and relative parts. A path that does not exist gives an empty
    // canonical path, so it never matches the non-empty self.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!self.isEmpty() && QFileInfo(path).canonicalFilePath() == self)
        return QStringLiteral(QV_VERSION_TEXT);
    return {};
}

qint64 QelFileSize(QIODevice* stream)
{
    if (!stream || !stream->isOpen())
        return -1;
    const qint64 pos = stream->pos();
    const qint64 size = stream->size();
    stream->seek(pos);
    return size;
}

// Folders and file facts.
#pragma once

#include <QIODevice>
#include <QString>

// Folder of the running program, with a trailing "/".
QString QelGetAppFolder();
// The temporary folder with a trailing "/", or empty when it is not usable.
QString QelGetTempFolder();
// The "FileVersion" of a file: the program's own version for an empty path
// or the program's own file; other files carry no version here (empty).
QString QelGetFileVersion(const QString& path = QString());
// Length of an open stream in bytes, its position left where it was; -1 for none.
qint64 QelFileSize(QIODevice* stream);

#include "app/core/app_paths.h"

#include "platform/qel_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString DefaultConfigFolder()
{
    const QString beside = QelGetAppFolder() + QStringLiteral("config/");
    const QFileInfo besideInfo(beside);
    const QFileInfo appInfo(QelGetAppFolder());
    if ((besideInfo.isDir() && besideInfo.isWritable()) || (!besideInfo.exists() && appInfo.isWritable()))
        return beside;
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("quorvex/");
}

QString SkinFolder()
{
    return QelGetAppFolder() + QStringLiteral("skins/");
}

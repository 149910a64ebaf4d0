#include "app/core/app_paths.h"

#include "platform/qel_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Where the data folder lies seen from the program's folder once installed
// (share/quorvex seen from bin); relative, so an installation can be moved.
#ifndef QV_BIN_TO_DATA
#define QV_BIN_TO_DATA "../share/quorvex"
#endif

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

namespace {

bool HoldsSkins(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("skins")).isDir();
}

} // namespace

QString DataFolderFor(const QString& appFolder)
{
    const QString app = WithSlash(appFolder);
    if (HoldsSkins(app))
        return app;
    const QString installed = WithSlash(QDir::cleanPath(app + QStringLiteral(QV_BIN_TO_DATA)));
    if (HoldsSkins(installed))
        return installed;
    // A program copied elsewhere still finds an installation in the usual places.
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("quorvex/skins"),
                                                 QStandardPaths::LocateDirectory);
    if (!found.isEmpty())
        return WithSlash(QFileInfo(found).path());
    return installed;
}

QString DataFolder()
{
    return DataFolderFor(QelGetAppFolder());
}

QString ConfigFolderFor(const QString& appFolder)
{
    const QString app = WithSlash(appFolder);
    // Settings stay beside a program that carries its own skins (a build
    // folder, a portable copy) when it may write there. An installed program
    // never writes into its own folder, even when run by the one user who could.
    if (DataFolderFor(app) == app) {
        const QString beside = app + QStringLiteral("config/");
        const QFileInfo besideInfo(beside);
        const QFileInfo appInfo(app);
        if ((besideInfo.isDir() && besideInfo.isWritable()) || (!besideInfo.exists() && appInfo.isWritable()))
            return beside;
    }
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("quorvex/");
}

QString DefaultConfigFolder()
{
    return ConfigFolderFor(QelGetAppFolder());
}

QString SkinFolder()
{
    return DataFolder() + QStringLiteral("skins/");
}

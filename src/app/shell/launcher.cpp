#include "app/shell/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool OpenLaunchEntry(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.exists()) {
        // The absolute path: a bare name would be looked up in PATH and
        // could start a different program of the same name.
        const QString absolute = info.absoluteFilePath();
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(absolute, {});
        return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    }
    // A one-letter scheme is a drive letter of a path from another system.
    const QUrl url(path, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return false;
}

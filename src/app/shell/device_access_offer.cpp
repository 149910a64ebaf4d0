#include "app/shell/device_access_offer.h"

#include "app/texts/languages.h"
#include "app/texts/text_table.h"
#include "platform/qel_files.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

#ifndef QV_BIN_TO_HELPER
#define QV_BIN_TO_HELPER "../libexec/quorvex/install-udev-rule"
#endif

DeviceAccessOffer::DeviceAccessOffer(QObject* parent)
    : QObject(parent), helperPath(HelperPath()), pkexecPath(QStandardPaths::findExecutable(QStringLiteral("pkexec")))
{
    accessDenied = [](const QString& path) {
        const QByteArray node = QFile::encodeName(path);
        return access(node.constData(), R_OK | W_OK) != 0 && errno == EACCES;
    };
    run = [this](const QString& program, const QStringList& args) {
        auto* process = new QProcess(this);
        connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                emit RuleInstalled();
        });
        connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
        process->start(program, args);
    };
}

QString DeviceAccessOffer::HelperPath()
{
    const QString helper = QDir::cleanPath(QelGetAppFolder() + QStringLiteral(QV_BIN_TO_HELPER));
    const QFileInfo info(helper);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

void DeviceAccessOffer::OnOpenFailed(const QString& path, const QString& error)
{
    if (!accessDenied || !accessDenied(path)) {
        // Busy or gone: nothing the access rule would change.
        if (notify)
            notify(error);
        return;
    }
    // Every node of every device would say the same: once is enough.
    if (offered_)
        return;
    offered_ = true;
    if (helperPath.isEmpty() || pkexecPath.isEmpty() || !ask) {
        if (notify)
            notify(error);
        return;
    }
    // A fixed command: the helper of this installation, no arguments, nothing
    // the user typed. pkexec asks for an administrator's password itself.
    if (ask(error + QStringLiteral("\n\n") + GetText(TEXT_INSTALL_ACCESS_RULE)) && run)
        run(pkexecPath, {helperPath});
}

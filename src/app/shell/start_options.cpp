#include "app/shell/start_options.h"

#include "app/core/app_paths.h"
#include "platform/instance_lock.h"

#include <QDir>

StartOptions ParseStartOptions(const QStringList& arguments)
{
    StartOptions o;
    bool deleteWord = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("Destroy"))
            o.exitRequest = true;
        else if (a == QLatin1String("DestroyDelete"))
            deleteWord = true;
        else if (a == QLatin1String("Hide"))
            o.showAtStart = false;
        else if (a == QLatin1String("Demo"))
            o.demo = true;
        else if (a == QLatin1String("Beta"))
            o.beta = true;
        else if (a == QLatin1String("--simulate"))
            o.source = DeviceSource::Simulator;
        else if (a == QLatin1String("--simulate-if-absent"))
            o.source = DeviceSource::Auto;
        else if (a == QLatin1String("--config") && i + 1 < arguments.size())
            o.configFolder = WithSlash(QDir(arguments[++i]).absolutePath());
        else if (a == QLatin1String("--trace") && i + 1 < arguments.size())
            o.trace = arguments[++i];
    }
    // Deleting the settings is only ever part of an exit request.
    o.deleteOnExit = o.exitRequest && deleteWord;
    o.source = DeviceSourceFromEnvironment(o.source);
    if (o.configFolder.isEmpty())
        o.configFolder = DefaultConfigFolder();
    o.skinsFolder = SkinFolder();
    o.lockPath = InstanceLock::LockPath();
    o.socketPath = InstanceLock::SocketName();
    return o;
}

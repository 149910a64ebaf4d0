/*
 * Turns the command line into StartOptions in two passes: a loop over the arguments sets flags
 * from exact words, then the environment, the default folders and the single-instance paths fill
 * in the rest. Later words overwrite earlier ones, so "--simulate --simulate-if-absent" ends at
 * Auto. StartUsage only returns the help text; printing it is left to its callers.
 */
#include "app/shell/start_options.h"

#include "app/core/app_paths.h"
#include "platform/instance_lock.h"

#include <QDir>

StartOptions ParseStartOptions(const QStringList& arguments)
{
    StartOptions o;
    // Kept apart from the flags so word order does not matter: "DestroyDelete Destroy" still
    // requests deletion.
    bool deleteWord = false;
    // Starts at 1 to skip the program name. An unknown word falls through every branch and is
    // ignored; so is "--config" or "--trace" given as the last argument, since it has no value to
    // take.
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
        else if (a == QLatin1String("--exit-after-first-frame"))
            o.exitAfterFirstFrame = true;
    }
    // Deleting the settings is only ever part of an exit request.
    o.deleteOnExit = o.exitRequest && deleteWord;
    // The parsed source is passed in, so the environment decides last whether the command line's
    // choice stands.
    o.source = DeviceSourceFromEnvironment(o.source);
    // Empty only when "--config" was absent; a given folder has already been made absolute.
    if (o.configFolder.isEmpty())
        o.configFolder = DefaultConfigFolder();
    o.skinsFolder = SkinFolder();
    o.lockPath = InstanceLock::LockPath();
    o.socketPath = InstanceLock::SocketName();
    return o;
}

QString StartUsage()
{
    return QStringLiteral(
        "Usage: quorvex [WORD...] [OPTIONS]\n"
        "\n"
        "The configuration utility of the Quorvex V618-PX keyboard and the R27QD dongle.\n"
        "It runs once per user and lives in the tray; a second start shows the running one.\n"
        "\n"
        "Words:\n"
        "  Destroy                  ask the running program to exit\n"
        "  Destroy DestroyDelete    ask it to exit and delete its settings\n"
        "  Hide                     start in the tray without showing the window\n"
        "  Demo                     show both devices without any hardware\n"
        "\n"
        "Options:\n"
        "  --simulate               use simulated devices instead of the machine's\n"
        "  --simulate-if-absent     use simulated devices when no real one is present\n"
        "  --config DIR             the folder of settings, profiles and macros\n"
        "  --trace FILE             write every report exchanged with the devices to FILE\n"
        "  --autostart on|off       start (or no longer start) in the tray when you log in\n"
        "  -h, --help               this text\n"
        "\n"
        "Environment: QV_SIMULATE=1 (or 0) chooses the simulator; QV_HID_TRACE=FILE traces.\n"
        "The command-line tool quorvexctl reads and changes the devices from scripts.\n");
}

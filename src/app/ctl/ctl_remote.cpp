// "list", "keyboard show", "keyboard set" and "profile select": one
// implementation (app/core/remote_commands) for both ways of running them.
// While the program runs it owns the devices, so they are handed to it over
// its local socket; otherwise a session of our own carries them out.
#include "app/ctl/ctl_commands.h"

#include "app/core/app_paths.h"
#include "app/core/remote_commands.h"
#include "app/core/single_instance.h"
#include "app/ctl/ctl_session.h"

namespace {

// Long enough for a save that meets a device's reply time-outs.
constexpr int REMOTE_REPLY_WAIT_MS = 60000;

} // namespace

bool ForwardToRunningProgram(const CtlOptions& options, const QStringList& words, bool preview, int* exitCode)
{
    if (options.simulate || !IsRemoteCommand(words))
        return false;
    pid_t program = 0;
    QString programFolder;
    if (!SingleInstance::IsProgramRunning(&program, &programFolder))
        return false;
    if (programFolder.isEmpty())
        programFolder = DefaultConfigFolder();
    // Another folder than the program's means a run of our own, which the
    // session refuses while the program owns the devices.
    if (!options.config.isEmpty() && !SameFolder(CtlConfigFolder(options), programFolder))
        return false;
    if (!options.trace.isEmpty()) {
        CtlOutput::Error(QString("the Quorvex program is running (process %1) and owns the devices; its reports "
                                 "cannot be traced from here (start it with --trace FILE instead)")
                             .arg(program));
        *exitCode = EXIT_FAILURE_OTHER;
        return true;
    }
    QString error;
    const std::optional<RemoteReply> reply =
        SingleInstance::SendRemoteRequest(RemoteRequest{words, preview}, REMOTE_REPLY_WAIT_MS, &error);
    if (!reply) {
        CtlOutput::Error(QString("the Quorvex program is running (process %1), but %2").arg(program).arg(error));
        *exitCode = EXIT_FAILURE_OTHER;
        return true;
    }
    *exitCode = PrintReply(options, *reply);
    return true;
}

int PrintReply(const CtlOptions& options, const RemoteReply& reply)
{
    const CtlOutput out(options.json);
    if (reply.Data.isArray())
        out.Print(reply.Data.toArray(), reply.EmptyText);
    else if (reply.Data.isObject())
        out.Print(reply.Data.toObject());
    for (const QString& note : reply.Notes)
        CtlOutput::Note(note);
    for (const QString& e : reply.Errors)
        CtlOutput::Error(e);
    return reply.ExitCode;
}

int RunSharedCommand(const CtlOptions& options, const QStringList& words, bool preview)
{
    CtlSession session(options);
    if (const int rc = session.Start(); rc != EXIT_OK)
        return rc;
    return PrintReply(options, RunRemoteCommand(RemoteRequest{words, preview}, session));
}

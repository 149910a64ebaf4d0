// "list" and "keyboard ...": the devices found and the keyboard's settings
// (all but "reset" shared with the running program: app/core/remote_commands).
#include "app/ctl/ctl_commands.h"

#include "app/core/device_report.h"
#include "devices/device_5126.h"
#include "app/core/keyboard_fields.h"

// Each of these three commands passes its command words to RunSharedCommand. The last argument is
// false except for "keyboard set", which passes the --preview flag on.
int RunList(const CtlOptions& options)
{
    return RunSharedCommand(options, {"list"}, false);
}

int RunKeyboardShow(const CtlOptions& options)
{
    return RunSharedCommand(options, {"keyboard", "show"}, false);
}

int RunKeyboardSet(const CtlOptions& options, const QStringList& assignments, bool preview)
{
    return RunSharedCommand(options, QStringList{"keyboard", "set"} + assignments, preview);
}

int RunKeyboardReset(const CtlOptions& options)
{
    CtlSession session(options);
    int rc = EXIT_OK;
    // StartWithKeyboard returns null when it gets no keyboard, and it then leaves the exit code in
    // rc. The reset runs only on a keyboard it did hand back.
    TClassDevice5126* kb = session.StartWithKeyboard(&rc);
    if (!kb)
        return rc;
    kb->ResetToDefaults();
    QJsonObject out = KeyboardSummary(kb);
    out.insert("settings", DescribeBlock(kb->DeviceBlock));
    CtlOutput(options.json).Print(out);
    // The settings block is read after ResetToDefaults, so the output shows the defaults. The exit
    // code comes from session.Finish, which may differ from EXIT_OK.
    return session.Finish(EXIT_OK);
}

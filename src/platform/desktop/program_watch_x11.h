// Programs seen through the windows they open on an X11 desktop. A window
// manager lists the top-level windows it manages in the root window's
// _NET_CLIENT_LIST: new entries are new windows. Without one, top-level
// windows that are mapped and not override-redirect count. Dialogs and other
// transient windows, our own windows and windows of programs on other hosts
// are left out; the program is the one named by the window's _NET_WM_PID.
#pragma once

#include "platform/program_watch.h"

// Null when the display cannot be opened. Without a name, $DISPLAY.
std::unique_ptr<ProgramWatch> OpenX11ProgramWatch(const QByteArray& displayName = QByteArray());

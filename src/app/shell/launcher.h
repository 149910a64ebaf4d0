// Starts what a key of a device is set to launch: a program, a document or
// a web address.
#pragma once

#include <QString>

// An executable file is started directly with no arguments: the path is
// never handed to a shell nor split into words. Any other existing file or
// folder, or an address with a scheme, opens with the desktop's handler.
// False for an empty path, a path that exists nowhere, or a failed start.
bool OpenLaunchEntry(const QString& path);

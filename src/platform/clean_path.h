// Paths compared as the files they name: "config/./Default1.V618",
// "config//Default1.V618" and "/home/u/config/Default1.V618" are one file.
#pragma once

#include <QString>

// The absolute form of path (relative to the working folder) with "." and
// ".." steps and doubled separators taken out. Symbolic links stay as they are.
QString CleanAbsolutePath(const QString& path);

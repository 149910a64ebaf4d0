// "skin dump": a skin definition file as the toolkit reads it, for skin authors.
#include "app/ctl/ctl_commands.h"

#include "skin/skin_dump.h"

#include <cstdio>

// Prints the dump as text, or with --json as an object whose lines leave out empty ones. A dump
// that begins with "error:" also reports its first line and returns EXIT_INVALID_FILE.
int RunSkinDump(const CtlOptions& options, const QString& folder, const QString& file)
{
    const QString dump = DumpSkinDefinition(folder, file);
    const bool failed = dump.startsWith(QStringLiteral("error:"));
    if (options.json) {
        QJsonArray lines;
        for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts))
            lines.append(line);
        CtlOutput(true).Print(QJsonObject{{"folder", folder}, {"file", file}, {"valid", !failed}, {"lines", lines}});
    } else {
        std::printf("%s", qPrintable(dump));
    }
    if (failed) {
        // mid(7) drops "error:" and the one character after it, so "error: no such file" is
        // reported as "no such file".
        CtlOutput::Error(dump.section(u'\n', 0, 0).mid(7));
        return EXIT_INVALID_FILE;
    }
    return EXIT_OK;
}

#include "platform/desktop/program_watch_session.h"

#include "platform/desktop/program_watch_x11.h"

#include <QGuiApplication>

std::unique_ptr<ProgramWatch> CreateSessionProgramWatch()
{
    const QByteArray choice = qgetenv("QV_PROGRAM_WATCH").trimmed().toLower();
    if (choice == "off")
        return nullptr;
    if (choice == "proc")
        return CreateProcProgramWatch();
    // A run without a screen (the offscreen platform of tests and headless
    // checks) has no user at a desktop starting games.
    if (choice.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return nullptr;
    const bool x11 = choice == "x11" || (choice.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb"));
    if (x11)
        if (std::unique_ptr<ProgramWatch> watch = OpenX11ProgramWatch())
            return watch;
    // No display to watch: processes are still there to see.
    return CreateProcProgramWatch();
}

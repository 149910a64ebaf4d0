// The program's entry: the five windows in their order, the start of device
// handling, then the event loop.
#include "app/core/autostart.h"
#include "app/shell/form1.h"
#include "dialogs/form_edit.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/form_setup.h"
#include "dialogs/update/form_update.h"
#include "platform/qel_tick.h"
#include "platform/desktop/desktop_settings_x11.h"
#include "platform/desktop/first_frame_exit.h"
#include "platform/desktop_settings_gsettings.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // "--help" needs no display: answer it before Qt looks for one.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(qPrintable(StartUsage()), stdout);
            return 0;
        }
    }
    // So is "--autostart on|off": it only writes or removes the entry.
    if (argc == 3 && std::strcmp(argv[1], "--autostart") == 0) {
        QCoreApplication core(argc, argv);
        return RunAutostartCommand(QString::fromLocal8Bit(argv[2]), QCoreApplication::applicationFilePath());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex V618-PX"));
    QApplication::setQuitOnLastWindowClosed(false); // the program lives on in the tray
    // Key repeat and pointer settings that profiles carry go to the X server
    // when there is one, else to GNOME's own settings where they exist (as on
    // Wayland); elsewhere they change nothing.
    if (auto x11 = X11DesktopSettings::Open())
        SetDesktopSettings(std::move(x11));
    else
        SetDesktopSettings(GsettingsDesktopSettings::Open());

    const StartOptions options = ParseStartOptions(QApplication::arguments());
    TForm1 form1(options);
    if (options.exitAfterFirstFrame)
        ExitAfterFirstFrame(&form1);
    if (!form1.Continues())
        return form1.InitFailed() ? 1 : 0;
    TFormSetup formSetup(&form1);
    TFormHint formHint(&form1);
    TFormEdit formEdit(&form1);
    TFormUpdate formUpdate(&form1);
    form1.StartDeviceHandling();
    // An exit request can arrive while the first devices are still being
    // read, before the event loop runs; then there is no loop to quit.
    const int rc = QelIsTerminating() ? 0 : app.exec();
    QelSetTerminating(true);
    return rc;
}

// The program's entry: the five windows in their order, the start of device
// handling, then the event loop.
#include "form1.h"
#include "form_edit.h"
#include "form_hint.h"
#include "forms.h"
#include "qel_tick.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex V618-PX"));
    QApplication::setQuitOnLastWindowClosed(false); // the program lives on in the tray

    const StartOptions options = ParseStartOptions(QApplication::arguments());
    TForm1 form1(options);
    if (!form1.Continues())
        return 0;
    TFormSetup formSetup(&form1);
    TFormHint formHint(&form1);
    TFormEdit formEdit(&form1);
    TFormUpdate formUpdate(&form1);
    form1.StartDeviceHandling();
    const int rc = app.exec();
    QelSetTerminating(true);
    return rc;
}

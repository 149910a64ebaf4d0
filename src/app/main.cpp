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
    // Menus in the program's colours: dark grey, silver text, white on the chosen item.
    app.setStyleSheet(QStringLiteral(
        "QMenu { background: #323232; color: #c0c0c0; border: 1px solid #808080; padding: 2px; }"
        "QMenu::item { padding: 3px 18px 3px 12px; }"
        "QMenu::item:selected { background: #646464; color: #ffffff; }"
        "QMenu::item:disabled { color: #808080; }"
        "QMenu::separator { height: 1px; background: #646464; margin: 3px 6px; }"));

    const StartOptions options = ParseStartOptions(QApplication::arguments());
    TForm1 form1(options);
    if (!form1.Continues())
        return 0;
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

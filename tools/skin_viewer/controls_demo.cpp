// skin_controls_demo SKINS_FOLDER [--menu] [--opacity PERCENT]: a list with
// the skin's scroll bars, scrolled part way down, and (with --menu) a popup
// menu in the main window's look with a checked item that opens a submenu,
// a separator, a disabled item, the default item and a highlighted item. For
// looking at the skinned controls on a real display or under Xvfb.
#include "skin/skin_popup_menu.h"
#include "skin/skin_scroll_bar.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: skin_controls_demo SKINS_FOLDER [--menu] [--opacity PERCENT]\n");
        return 2;
    }
    const QString folder = args[1];
    const bool withMenu = args.contains(QStringLiteral("--menu"));
    const qsizetype at = args.indexOf(QStringLiteral("--opacity"));
    const int opacity = at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : 100;

    // The main window's menu colours.
    SkinPopupMenuSettings look;
    look.frameColor = 0x808080;
    look.backgroundColor = 0x323232;
    look.textColor = 0xC0C0C0;
    look.menuOpacity = opacity;
    look.selectionOpacity = 100;
    look.disabledTextColor = 0x808080;
    look.defaultItemColor = 0xFFFFFF;
    look.highlightedTextColor = 0x0000FF;
    look.selectionFrameColor = 0x808080;
    look.selectionFillColor = 0x646464;
    SkinPopupMenuSetup(look);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Skinned controls"));
    window.setStyleSheet(QStringLiteral("background: #204060;"));
    window.resize(420, 260);
    auto* list = new QListWidget(&window);
    list->setStyleSheet(QStringLiteral("background: white; color: black;"));
    list->setGeometry(10, 10, 180, 200);
    for (int i = 1; i <= 100; ++i)
        list->addItem(QStringLiteral("Macro %1 with a long name to scroll sideways").arg(i));
    if (!UseSkinScrollBars(list, folder))
        std::fprintf(stderr, "no usable ScrollBar.bmp in %s\n", qPrintable(folder));
    window.show();
    list->scrollToItem(list->item(39), QAbstractItemView::PositionAtTop);

    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("Multimedia"));
    sub->addAction(QStringLiteral("Play / pause"));
    sub->addAction(QStringLiteral("Mute"));
    sub->menuAction()->setCheckable(true);
    sub->menuAction()->setChecked(true);
    menu.addSeparator();
    QAction* highlighted = menu.addAction(QStringLiteral("Left Click"));
    menu.addAction(QStringLiteral("Right Click"))->setEnabled(false);
    menu.setDefaultAction(menu.addAction(QStringLiteral("Button off")));
    if (withMenu) {
        QTimer::singleShot(300, &window, [&] {
            menu.popup(window.mapToGlobal(QPoint(210, 20)));
            menu.setActiveAction(highlighted);
        });
    }
    return app.exec();
}

// A main window with a skin on it and services whose popup menus do not
// block: the test sees where a menu would open and may choose an item.
#pragma once

#include "../skin/skin_fixture.h"
#include "app/services/main_services.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>

namespace svcfix {

// Where the owner window sits on the (offscreen) screen.
const QPoint WINDOW_ORIGIN(300, 200);

class TestServices : public MainServices {
public:
    using MainServices::MainServices;

    struct Shown {
        QMenu* menu = nullptr;
        QPoint point;
        bool flagWhileOpen = false;
    };
    std::vector<Shown> shown;
    // Runs while the menu "is open", e.g. to choose an item.
    std::function<void(QMenu*)> whileOpen;

protected:
    void ExecPopup(QMenu* menu, const QPoint& screenPoint) override
    {
        shown.push_back({menu, screenPoint, IsPopupMenuOpen()});
        if (whileOpen)
            whileOpen(menu);
    }
};

// A frameless main window at WINDOW_ORIGIN with a skin built from `buttons`
// lines ("Name,x,y,w,h") on a w x h picture placed at `imagePos`.
class SkinWindow {
public:
    bool Open(int w, int h, const QStringList& buttons, QPoint imagePos = {})
    {
        folder.StateSkin(w, h, buttons);
        return OpenFolder(imagePos);
    }
    bool OpenFolder(QPoint imagePos = {})
    {
        Close();
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->setGeometry(QRect(WINDOW_ORIGIN, QSize(400, 300)));
        skin.reset(TSkin::CreateOnForm(folder.Root(), QStringLiteral("skin.ini"), window.get(), nullptr, imagePos));
        if (!skin)
            return false;
        services = std::make_unique<TestServices>(window.get());
        window->show();
        return true;
    }
    ~SkinWindow() { Close(); }
    // The skin goes before its window.
    void Close()
    {
        services.reset();
        skin.reset();
        window.reset();
    }

    skinfix::SkinFolder folder;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TSkin> skin;
    std::unique_ptr<TestServices> services;
};

} // namespace svcfix

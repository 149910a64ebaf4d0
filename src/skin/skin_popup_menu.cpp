// The service behind the skinned menus: it watches the program's events for
// menus, gives each new one the skinned style, prepares a menu's background
// when it shows and tells the main window when a top-level menu opens and
// closes.
#include "skin/skin_popup_menu.h"

#include "skin/skin_menu_style.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>

namespace {

std::function<void(bool)>& Notify()
{
    static std::function<void(bool)> notify;
    return notify;
}

class SkinPopupMenus : public QObject {
public:
    explicit SkinPopupMenus(std::shared_ptr<const SkinMenuTheme> theme) : theme_(std::move(theme))
    {
        qApp->installEventFilter(this);
        // The program's end takes the looks away before the menus go.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] { SkinPopupMenuTearDown(); });
        // Menus made before now get the look as well.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && !menu->testAttribute(Qt::WA_SetStyle))
                Attach(menu);
    }
    ~SkinPopupMenus() override
    {
        if (QCoreApplication::instance())
            qApp->removeEventFilter(this);
    }

    std::shared_ptr<const SkinMenuTheme> theme_;
    int pendingWidth_ = 0;
    int topLevelWidth_ = 0;
    // The menu popped up on its own (not as a submenu) and whether the main
    // window was told that it is open.
    QMenu* topLevel_ = nullptr;
    bool open_ = false;

    void Attach(QMenu* menu)
    {
        menu->setStyle(new SkinMenuStyle(menu));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { AboutToShow(menu); });
        connect(menu, &QObject::destroyed, this, [this](QObject* gone) {
            if (gone == topLevel_)
                Closed();
        });
    }

    void AboutToShow(QMenu* menu)
    {
        if (open_ && topLevel_ != menu)
            return; // a submenu of the open menu
        topLevel_ = menu;
        topLevelWidth_ = pendingWidth_;
        pendingWidth_ = 0;
        // The menu keeps its item sizes from the last time; this time may
        // have another width floor, or none.
        QEvent measureAgain(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &measureAgain);
    }

    void Closed()
    {
        topLevel_ = nullptr;
        topLevelWidth_ = 0;
        if (open_) {
            open_ = false;
            if (Notify())
                Notify()(false);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu)
            return false;
        if (type == QEvent::Polish) {
            // A menu that was given a style of its own keeps it.
            if (!menu->testAttribute(Qt::WA_SetStyle))
                Attach(menu);
            return false;
        }
        SkinMenuStyle* style = SkinMenuStyle::Of(menu);
        if (!style)
            return false;
        if (type == QEvent::Show) {
            // Before the window maps: the desktop behind is still to be seen.
            if (menu == topLevel_ && !open_) {
                open_ = true;
                if (Notify())
                    Notify()(true);
            }
            style->PrepareBackground(menu->geometry());
        } else {
            style->DropBackground();
            if (menu == topLevel_)
                Closed();
        }
        return false;
    }
};

QPointer<SkinPopupMenus>& Service()
{
    static QPointer<SkinPopupMenus> service;
    return service;
}

} // namespace

std::shared_ptr<const SkinMenuTheme> CurrentSkinMenuTheme()
{
    SkinPopupMenus* s = Service();
    return s ? s->theme_ : nullptr;
}

int SkinMenuWidthFloor(const QMenu* menu)
{
    SkinPopupMenus* s = Service();
    if (!s || !menu || menu != s->topLevel_ || s->topLevelWidth_ <= 0)
        return 0;
    // The items fill the menu inside its frame.
    return s->topLevelWidth_ + 1 - 2 * SKIN_MENU_FRAME_WIDTH;
}

bool SkinPopupMenuSetup(const SkinPopupMenuSettings& settings)
{
    if (!qApp)
        return false;
    std::shared_ptr<const SkinMenuTheme> theme = SkinMenuTheme::Load(settings);
    if (SkinPopupMenus* s = Service()) {
        s->theme_ = std::move(theme);
        return true;
    }
    Service() = new SkinPopupMenus(std::move(theme));
    Service()->setParent(qApp);
    return true;
}

void SkinPopupMenuTearDown()
{
    SkinPopupMenus* s = Service();
    if (!s)
        return;
    if (s->topLevel_)
        s->Closed();
    delete s;
    for (QWidget* w : QApplication::allWidgets()) {
        if (SkinMenuStyle* style = SkinMenuStyle::Of(w)) {
            w->setStyle(nullptr);
            delete style;
        }
    }
}

bool SkinPopupMenuIsActive()
{
    return Service() != nullptr;
}

void SkinPopupMenuSetNotify(std::function<void(bool open)> notify)
{
    Notify() = std::move(notify);
}

void SkinPopupMenuSetWidth(int width)
{
    if (SkinPopupMenus* s = Service())
        s->pendingWidth_ = std::max(width, 0);
}

void SkinPopupMenuSetScreenGrabber(std::function<QImage(const QRect& area)> grab)
{
    MenuScreenGrabber() = std::move(grab);
}

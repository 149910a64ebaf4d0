// Popup menus at skin elements.
#include "app/services/main_services.h"

#include "app/services/menu_item_style.h"
#include "skin/skin_popup_menu.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QAction>
#include <QMenu>

void MainServices::ConnectLeafItems(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            ConnectLeafItems(sub);
            continue;
        }
        if (action->isSeparator())
            continue;
        // Once per item, however often the menu is popped up.
        connect(action, &QAction::triggered, this, &MainServices::OnPopupItemTriggered, Qt::UniqueConnection);
    }
}

void MainServices::OnPopupItemTriggered()
{
    RunCurrentPopupCallback(qobject_cast<QAction*>(sender()));
}

void MainServices::PopupAtElement(QMenu* menu, TSkin* skin, const QString& element, PopupCallback callback,
                                  bool beside)
{
    if (!menu || !skin || !skin->Image())
        return;
    const TSkinButton* b = skin->FindButton(element);
    if (!b)
        return;
    PopupOpenScope open;
    ConnectLeafItems(menu);
    SetCurrentPopupCallback(std::move(callback));
    if (beforePopup_)
        beforePopup_(menu);

    // A caption linked to a button drops its menu from the linked area.
    const SkinRect r = !b->PartnerName.isEmpty() && !b->PartnerRect.IsEmpty() ? b->PartnerRect : b->MainPart.rect;
    const QPoint at = beside ? QPoint(r.right + 1, r.top) : QPoint(r.left + 1, r.bottom);
    const QPoint screen = skin->Image()->mapToGlobal(at);
    // Skinned menus measure their own items; they only learn the width.
    if (SkinPopupMenuIsActive())
        SkinPopupMenuSetWidth(r.Width() - 1);
    else if (MenuItemStyle* style = MenuItemStyle::Of(menu))
        style->SetMinimumItemSize(r.Width() - 1, POPUP_ITEM_HEIGHT);
    skin->ResetMouse();
    ExecPopup(menu, screen);
}

void MainServices::ExecPopup(QMenu* menu, const QPoint& screenPoint)
{
    menu->exec(screenPoint);
}

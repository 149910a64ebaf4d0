/*
 * Keeps the open flag of popup menus and the one callback for chosen items, both shared by every
 * menu. PopupOpenScope saves and restores the flag around a popup.
 */
#include "app/services/popup_state.h"

#include <QAction>

namespace {

bool g_popupOpen = false;

PopupCallback& CurrentCallback()
{
    static PopupCallback callback;
    return callback;
}

} // namespace

bool IsPopupMenuOpen()
{
    return g_popupOpen;
}

void SetPopupMenuOpen(bool open)
{
    g_popupOpen = open;
}

void SetCurrentPopupCallback(PopupCallback callback)
{
    CurrentCallback() = std::move(callback);
}

void RunCurrentPopupCallback(QAction* item)
{
    if (!item)
        return;
    // A copy: the callback may pop another menu up and replace itself.
    const PopupCallback callback = CurrentCallback();
    // The item's data goes along as an int; data that does not convert gives 0.
    if (callback)
        callback(item, item->data().toInt());
}

PopupOpenScope::PopupOpenScope() : wasOpen_(g_popupOpen)
{
    g_popupOpen = true;
}

PopupOpenScope::~PopupOpenScope()
{
    g_popupOpen = wasOpen_;
}

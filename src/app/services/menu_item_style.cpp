/*
 * Gives a menu a proxy style that raises each menu item to a minimum width and height; separators
 * and all other contents keep their base size. Of attaches at most one such style to a menu and
 * returns the existing one on later calls.
 */
#include "app/services/menu_item_style.h"

#include <QApplication>
#include <QMenu>
#include <QStyleOptionMenuItem>

#include <algorithm>

// Built on a new style created from the application style's name, not on the application's style
// object itself.
MenuItemStyle::MenuItemStyle() : QProxyStyle(QApplication::style()->name())
{
}

MenuItemStyle* MenuItemStyle::Of(QMenu* menu)
{
    if (!menu)
        return nullptr;
    if (auto* own = menu->findChild<MenuItemStyle*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    // A menu that already has another style set keeps it, and the caller gets null.
    if (menu->testAttribute(Qt::WA_SetStyle))
        return nullptr;
    auto* style = new MenuItemStyle;
    // A widget does not own its style; parenting it to the menu does, so
    // the two go together.
    style->setParent(menu);
    menu->setStyle(style);
    return style;
}

void MenuItemStyle::SetMinimumItemSize(int width, int height)
{
    // Negative minimums count as zero, which leaves the base size unchanged.
    minWidth_ = std::max(0, width);
    minHeight_ = std::max(0, height);
}

QSize MenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem)
        return result;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || item->menuItemType == QStyleOptionMenuItem::Separator)
        return result;
    // A base size of 80x18 with minimums 120x24 gives 120x24.
    return QSize(std::max(result.width(), minWidth_), std::max(result.height(), minHeight_));
}

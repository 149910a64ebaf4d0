// Sizes the items of a popup menu shown at a skin element: every item that
// is not a separator is at least as wide as the element and a fixed height,
// so the menu lines up with the picture it drops from.
#pragma once

#include <QProxyStyle>

class QMenu;

constexpr int POPUP_ITEM_HEIGHT = 19;

class MenuItemStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The style of `menu`, made on first use and owned by the menu. Null for
    // a menu that brings a style of its own (a skinned menu sizes itself).
    static MenuItemStyle* Of(QMenu* menu);

    void SetMinimumItemSize(int width, int height);
    int MinimumItemWidth() const { return minWidth_; }
    int MinimumItemHeight() const { return minHeight_; }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    MenuItemStyle();

    int minWidth_ = 0;
    int minHeight_ = POPUP_ITEM_HEIGHT;
};

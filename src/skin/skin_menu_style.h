// The style each skinned menu carries: how its items measure and draw. It
// belongs to its menu (a child of it) and keeps that menu's background
// while the menu is shown.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/skin_popup_menu.h"

#include <QImage>
#include <QPointer>
#include <QProxyStyle>

#include <functional>
#include <memory>

class QMenu;

// The settings with their pictures loaded, shared by every skinned menu.
struct SkinMenuTheme {
    SkinPopupMenuSettings settings;
    int menuAlpha = 256;      // opacity x 256 / 100
    int selectionAlpha = 256;
    QImage check;             // transparent where the picture has its bottom-left colour
    std::unique_ptr<QelBitmap> background;
    std::unique_ptr<QelBitmap> selection;

    static std::shared_ptr<const SkinMenuTheme> Load(const SkinPopupMenuSettings& settings);
    // A percentage as a blend weight of 0..256.
    static int Alpha(int percent);
};

class SkinMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Made by the menu service for one menu; owned by that menu.
    explicit SkinMenuStyle(QMenu* menu);
    ~SkinMenuStyle() override;

    static SkinMenuStyle* Of(const QWidget* menu);

    // The menu's background while it shows at `screenRect`: the picture or
    // colour, blended with the blurred desktop behind when translucent.
    // None when the menu is opaque and has no picture.
    void PrepareBackground(const QRect& screenRect);
    void DropBackground() { buffer_.reset(); }
    const QelBitmap* Background() const { return buffer_.get(); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    void FillBackground(QPainter* painter, const QRect& rect) const;
    void DrawItem(const class QStyleOptionMenuItem& item, QPainter* painter) const;
    void DrawSelection(const QRect& rect, QPainter* painter) const;
    void DrawCheck(const QRect& rect, QPainter* painter) const;

    QPointer<QMenu> menu_;
    std::unique_ptr<QelBitmap> buffer_;
};

// The theme the menus draw with now; null when menus are not skinned.
std::shared_ptr<const SkinMenuTheme> CurrentSkinMenuTheme();
// The item width floor of `menu` (0: none), from SkinPopupMenuSetWidth.
int SkinMenuWidthFloor(const QMenu* menu);
// Reads the desktop behind a menu; empty: the screen itself.
std::function<QImage(const QRect& screenRect)>& MenuScreenGrabber();

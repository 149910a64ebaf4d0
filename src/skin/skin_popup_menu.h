// Every popup menu of the program in the skins' colours: once set up, each
// QMenu that the program shows (unless it was given a style of its own) is
// measured and drawn here: frame, background (a picture, or a colour that
// may let the blurred desktop show through), items, selection, check marks,
// separators and submenu arrows.
#pragma once

#include "platform/qel_bitmap.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

struct SkinPopupMenuSettings {
    QelColor frameColor = 0;           // outer frame, separators
    QelColor backgroundColor = 0;      // background without a picture, frame's inner rings
    QelColor textColor = 0;            // items, submenu arrows, check marks
    QString checkImageFile;            // check mark, drawn 16 x 16; empty: a drawn tick
    int menuOpacity = 100;             // percent; below 100 the desktop shows through
    QString backgroundImageFile;       // stretched over the whole menu
    QString selectionImageFile;        // stretched over the highlighted item
    int selectionOpacity = 100;        // percent; 0 draws no selection
    QelColor disabledTextColor = 0;
    QelColor defaultItemColor = 0;     // the default item, also bold
    QelColor highlightedTextColor = 0;
    QelColor selectionFrameColor = 0;  // outline of the selection
    QelColor selectionFillColor = 0;   // selection without a picture
};

// Installs the menu look for the whole program (again: replaces it). Files
// that are empty, missing or not pictures mean no picture. True when menus
// are skinned from now on.
bool SkinPopupMenuSetup(const SkinPopupMenuSettings& settings);
// Gives every menu its own look back.
void SkinPopupMenuTearDown();
bool SkinPopupMenuIsActive();

// Called with true when a top-level menu is about to show and with false
// once it has closed, so the main window can hold its timers meanwhile.
void SkinPopupMenuSetNotify(std::function<void(bool open)> notify);
// The next top-level menu is at least `width` + 1 pixels wide, frame
// included (a menu dropped from an element passes the element's width - 1);
// forgotten once that menu closes.
void SkinPopupMenuSetWidth(int width);

// Reads the desktop behind a translucent menu (screen coordinates);
// replaceable for tests. The default grabs the screen.
void SkinPopupMenuSetScreenGrabber(std::function<QImage(const QRect& area)> grab);

// Measures used by the drawing, for callers that line things up with it.
constexpr int SKIN_MENU_FRAME_WIDTH = 3;      // outer line and inner rings
constexpr int SKIN_MENU_SEPARATOR_HEIGHT = 8;
constexpr int SKIN_MENU_ITEM_MIN_HEIGHT = 18;
constexpr int SKIN_MENU_TEXT_LEFT = 22;       // text from the item's left
constexpr int SKIN_MENU_TEXT_RIGHT = 12;      // and up to this before its right
constexpr int SKIN_MENU_ITEM_EXTRA_WIDTH = 47;
constexpr int SKIN_MENU_ARROW_RIGHT = 10;     // submenu arrow from the right edge
constexpr int SKIN_MENU_CHECK_LEFT = 2;       // check picture from the left edge
constexpr int SKIN_MENU_CHECK_SIZE = 16;
constexpr int SKIN_MENU_TICK_LEFT = 4;        // drawn tick from the left edge
constexpr int SKIN_MENU_BLUR_RADIUS = 5;

// What device pages use of the main window: texts of the current language,
// popup menus at their elements, native controls placed over elements and
// made on demand, and whether now is a moment for live pictures. The main
// window provides one; pages never reach for it directly.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/color_picker.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TClassDevice;
class TSkin;

// Receives the chosen item and its tag (the action's data as an int).
using PopupCallback = std::function<void(QAction* item, int tag)>;

class PageHost {
public:
    virtual ~PageHost() = default;

    // A text of the current language.
    virtual QString Text(int id) = 0;
    // Pops the menu up below the element (beside it when asked); the
    // callback runs for the chosen leaf item.
    virtual void PopupAtElement(QMenu* menu, TSkin* skin, const QString& element, PopupCallback callback,
                                bool beside) = 0;
    // Puts a native control over an element with the element's font and
    // colours (QEL_NO_COLOR: the element's own); false without such an element.
    virtual bool PlaceControlOnElement(TSkin* skin, const QString& element, QWidget* control, bool focus,
                                       QelColor font, QelColor back) = 0;
    // Puts a control at (x, y) of an element's rectangle, over its picture.
    virtual bool PlaceControlOnElementBackground(TSkin* skin, const QString& element, QWidget* control, int x,
                                                 int y, bool focus) = 0;
    // Fills the slot with a colour picker from the main window's pool when it
    // is empty and the pool has room; whether the slot holds one.
    virtual bool CreatePooledColorPicker(QPointer<ColorPicker>* slot, ColorCallback onColor, QWidget* owner,
                                         NumberCallback onNumber) = 0;
    // Pops the key assignment menu up below the element for one key of the
    // active device (its GetKeyAssignment record in the current profile).
    // When the chosen function changed the key's record, `changed` runs; the
    // page then shows the key's new caption.
    virtual void PopupKeyAssignmentMenu(TSkin* skin, const QString& element, int key,
                                        std::function<void()> changed) = 0;
    // The device whose pages the main window shows.
    virtual bool IsActiveDevice(const TClassDevice* device) = 0;
    // The window is shown, not minimised, in front, the primary button up,
    // no popup menu open and no skin event running: a moment to refresh
    // live pictures without getting in the user's way.
    virtual bool QuietForeground() = 0;
};

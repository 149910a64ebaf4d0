// The one popup menu of the program: whichever menu was popped up last at a
// skin element decides what a chosen item does, and timers hold back while a
// menu is open.
#pragma once

#include "pages/page_host.h"

// True while a popup menu of the program is open.
bool IsPopupMenuOpen();
// Also set by menus that are not popped up through PopupAtElement.
void SetPopupMenuOpen(bool open);

// The callback of the menu popped up last; each popup replaces it.
void SetCurrentPopupCallback(PopupCallback callback);
// Runs the current callback (nothing without one).
void RunCurrentPopupCallback(QAction* item);

// Sets the open flag for its lifetime and puts the previous state back, so
// a menu popped from inside another leaves the outer one marked open.
class PopupOpenScope {
public:
    PopupOpenScope();
    ~PopupOpenScope();
    PopupOpenScope(const PopupOpenScope&) = delete;
    PopupOpenScope& operator=(const PopupOpenScope&) = delete;

private:
    bool wasOpen_;
};

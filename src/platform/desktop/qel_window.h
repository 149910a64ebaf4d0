// Window, pointer and folder chores that need the desktop.
#pragma once

#include "platform/qel_process.h"

#include <QString>

#include <memory>

class QWidget;

// The process owning a top-level X11 window (its _NET_WM_PID); null when unknown.
std::unique_ptr<QelProcessHandle> QelOpenWindowProcess(unsigned long x11Window);

// Shows, restores and raises the window and asks the window manager for
// focus (which it may refuse). False for no window.
bool QelForceForeground(QWidget* window);

// Virtual key codes this program asks about.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

// True when the key or button is down now. VK_LBUTTON is always the primary
// button, whichever physical button the user made primary.
bool QelIsKeyDown(int virtualKey);

// The desktop's folder picker, starting at initial; true when a folder was chosen.
bool QelBrowseForFolder(QString* folder, const QString& initial, QWidget* parent = nullptr);

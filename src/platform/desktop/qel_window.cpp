/*
 * Window and input helpers for the X11 desktop: the process behind another program's window,
 * bringing a window forward, mouse buttons and modifier keys, and choosing a folder.
 */
#include "platform/desktop/qel_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::unique_ptr<QelProcessHandle> QelOpenWindowProcess(unsigned long x11Window)
{
    // Only the xcb platform has X11 window ids; elsewhere, and for window 0, there is no process.
    if (x11Window == 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // A short-lived connection of its own serves this one property read and is closed before
    // returning.
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return nullptr;
    pid_t pid = 0;
    // With only_if_exists True, an atom no client has created gives None, and pid stays 0.
    const Atom atom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (atom != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, x11Window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && format == 32 && count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
    }
    XCloseDisplay(dpy);
    return QelOpenProcess(pid);
}

bool QelForceForeground(QWidget* window)
{
    if (!window)
        return false;
    // A minimised window is restored, any other shown, before it is raised and activated.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool QelIsKeyDown(int virtualKey)
{
    // Qt already reports the primary button as the left one, whatever the
    // user's button mapping, which is what callers of VK_LBUTTON mean.
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (virtualKey) {
    case VK_LBUTTON: return buttons & Qt::LeftButton;
    case VK_RBUTTON: return buttons & Qt::RightButton;
    case VK_MBUTTON: return buttons & Qt::MiddleButton;
    // Modifiers are queried at call time instead of taken from the last input event.
    case VK_SHIFT: return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    case VK_CONTROL: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    case VK_MENU: return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    // Any other key reads as up.
    default: return false;
    }
}

bool QelBrowseForFolder(QString* folder, const QString& initial, QWidget* parent)
{
    if (!folder)
        return false;
    const QString chosen = QFileDialog::getExistingDirectory(parent, QString(), initial, QFileDialog::ShowDirsOnly);
    // An empty result means the dialog was cancelled; folder then keeps its old value.
    if (chosen.isEmpty())
        return false;
    *folder = chosen;
    return true;
}

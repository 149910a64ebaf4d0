#include "qel_process.h"

#include "qel_tick.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

QelProcessHandle::~QelProcessHandle()
{
    if (fd_ >= 0)
        close(fd_);
}

std::unique_ptr<QelProcessHandle> QelOpenProcess(pid_t pid)
{
    if (pid <= 0)
        return nullptr;
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<QelProcessHandle>(new QelProcessHandle(pid, static_cast<int>(fd)));
}

std::unique_ptr<QelProcessHandle> QelOpenWindowProcess(unsigned long x11Window)
{
    if (x11Window == 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return nullptr;
    pid_t pid = 0;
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

bool QelWindow_IsProcessExist(const QelProcessHandle* process, int timeoutMs)
{
    if (!process)
        return false;
    pollfd p{process->Fd(), POLLIN, 0};
    int r;
    do {
        r = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        qDebug("QelWindow_IsProcessExist---return WAIT_TIMEOUT");
        return true;
    }
    if (r > 0) {
        qDebug("QelWindow_IsProcessExist---return WAIT_OBJECT_0");
        return false;
    }
    qDebug("QelWindow_IsProcessExist---return WAIT_FAIL %s", strerror(errno));
    return false;
}

bool QelForceForeground(QWidget* window)
{
    if (!window)
        return false;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool QelAllowWindowMessage(unsigned, bool)
{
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
    case VK_SHIFT: return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    case VK_CONTROL: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    case VK_MENU: return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    default: return false;
    }
}

void QelWait(int milliseconds)
{
    if (milliseconds <= 0 || QelIsTerminating() || !QCoreApplication::instance()) {
        QCoreApplication::processEvents();
        return;
    }
    // Sleeps between events rather than spinning.
    const uint32_t start = QelGetTickCount();
    QelWaitUntil([&] { return QelTicksSince(start) >= static_cast<uint32_t>(milliseconds); },
                 static_cast<uint32_t>(milliseconds));
}

// Processes by id, waits that keep the program responsive, and window chores.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <sys/types.h>

// A handle on a running process. Waiting on it does not race with the id
// being reused by another process once this one is gone.
class QelProcessHandle {
public:
    ~QelProcessHandle();
    QelProcessHandle(const QelProcessHandle&) = delete;
    QelProcessHandle& operator=(const QelProcessHandle&) = delete;

    pid_t Pid() const { return pid_; }
    int Fd() const { return fd_; }

private:
    friend std::unique_ptr<QelProcessHandle> QelOpenProcess(pid_t pid);
    QelProcessHandle(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    pid_t pid_;
    int fd_;
};

// Null when there is no such process or it cannot be watched.
std::unique_ptr<QelProcessHandle> QelOpenProcess(pid_t pid);
// The process owning a top-level X11 window (its _NET_WM_PID); null when unknown.
std::unique_ptr<QelProcessHandle> QelOpenWindowProcess(unsigned long x11Window);

// True when the process is still running after waiting up to timeoutMs;
// false for a null handle, when it ended, or when the wait failed. Each
// outcome is written as a debug line.
bool QelWindow_IsProcessExist(const QelProcessHandle* process, int timeoutMs);

// Shows, restores and raises the window and asks the window manager for
// focus (which it may refuse). False for no window.
bool QelForceForeground(QWidget* window);

// Nothing filters messages between our own windows here: always succeeds.
bool QelAllowWindowMessage(unsigned message, bool remove);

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

// Waits while processing events; returns early when the program is quitting.
void QelWait(int milliseconds);

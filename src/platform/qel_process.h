// Processes by id and waits that keep the program responsive.
#pragma once

#include <QString>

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

// True when the process is still running after waiting up to timeoutMs;
// false for a null handle, when it ended, or when the wait failed. Each
// outcome is written as a debug line.
bool QelWindow_IsProcessExist(const QelProcessHandle* process, int timeoutMs);

// Nothing filters messages between our own windows here: always succeeds.
bool QelAllowWindowMessage(unsigned message, bool remove);

// Waits while processing events; returns early when the program is quitting.
void QelWait(int milliseconds);

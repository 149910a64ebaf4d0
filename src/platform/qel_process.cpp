/*
 * Watches processes through Linux pidfds. QelOpenProcess turns an id into a descriptor that the
 * handle owns and closes on destruction, and QelWindow_IsProcessExist polls that descriptor.
 * QelWait builds a timed, event-processing wait on the tick clock's QelWaitUntil.
 */
#include "platform/qel_process.h"

#include "platform/qel_tick.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Off unless asked for: QT_LOGGING_RULES="quorvex.process.debug=true".
Q_LOGGING_CATEGORY(lcProcess, "quorvex.process", QtWarningMsg)

} // namespace

QelProcessHandle::~QelProcessHandle()
{
    if (fd_ >= 0)
        close(fd_);
}

std::unique_ptr<QelProcessHandle> QelOpenProcess(pid_t pid)
{
    if (pid <= 0)
        return nullptr;
    // The descriptor refers to this process itself, so a later reuse of the id cannot mislead the
    // wait. Any failure gives null.
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<QelProcessHandle>(new QelProcessHandle(pid, static_cast<int>(fd)));
}

bool QelWindow_IsProcessExist(const QelProcessHandle* process, int timeoutMs)
{
    if (!process)
        return false;
    pollfd p{process->Fd(), POLLIN, 0};
    int r;
    // A signal that interrupts poll restarts it with the full timeout again. A negative timeout
    // waits without limit.
    do {
        r = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        qCDebug(lcProcess, "QelWindow_IsProcessExist---return WAIT_TIMEOUT");
        return true;
    }
    // A pidfd becomes readable once its process has ended, so a ready descriptor means the process
    // is gone.
    if (r > 0) {
        qCDebug(lcProcess, "QelWindow_IsProcessExist---return WAIT_OBJECT_0");
        return false;
    }
    qCDebug(lcProcess, "QelWindow_IsProcessExist---return WAIT_FAIL %s", strerror(errno));
    return false;
}

bool QelAllowWindowMessage(unsigned, bool)
{
    return true;
}

void QelWait(int milliseconds)
{
    if (milliseconds <= 0 || QelIsTerminating() || !QCoreApplication::instance()) {
        QCoreApplication::processEvents();
        return;
    }
    // Sleeps between events rather than spinning.
    const uint32_t start = QelGetTickCount();
    // The predicate measures elapsed ticks, so a 500 ms wait ends once 500 ticks have passed or
    // earlier on termination.
    QelWaitUntil([&] { return QelTicksSince(start) >= static_cast<uint32_t>(milliseconds); },
                 static_cast<uint32_t>(milliseconds));
}

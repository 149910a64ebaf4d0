/*
 * Implements InstanceLock as an exclusive flock on a file in the user's private runtime folder.
 * TryAcquire and AcquireWithin drop any held lock, open the file and pass it to Take, which keeps
 * the descriptor in fd_ only when flock succeeds. IsHeldElsewhere probes through its own read-only
 * descriptor and reads back the holder's id and note.
 */
#include "platform/instance_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const SEMAPHORE_NAME = "quorvex-v618-px-semaphore";

// A folder that only we can enter: owned by us, no access for group or others.
bool IsPrivateFolder(const QByteArray& path)
{
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR; a mode of 0755
    // leaves 055 after the mask and fails too.
    struct stat st;
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// The holder's process id and note; a folder path is the longest note.
void ReadHolder(int fd, pid_t* pid, QString* note)
{
    // Room for an id line plus a note of PATH_MAX; a failed pread is read as empty text, and a
    // first line that is no number gives a pid of 0.
    QByteArray buf(32 + PATH_MAX, '\0');
    const ssize_t n = pread(fd, buf.data(), static_cast<size_t>(buf.size()), 0);
    const QByteArray text = buf.left(n > 0 ? static_cast<qsizetype>(n) : 0);
    const qsizetype nl = text.indexOf('\n');
    if (pid)
        *pid = static_cast<pid_t>(text.left(nl).trimmed().toLong());
    if (note)
        *note = nl < 0 ? QString() : QString::fromUtf8(text.mid(nl + 1)).section(u'\n', 0, 0);
}

constexpr int RETRY_MS = 20;

} // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

QString InstanceLock::RuntimeFolder()
{
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && IsPrivateFolder(xdg))
        return QString::fromLocal8Bit(xdg) + u'/';
    const QByteArray own = QDir::tempPath().toLocal8Bit() + "/quorvex-" + QByteArray::number(geteuid());
    // An existing folder counts only if it passes IsPrivateFolder, so one made by another user, or
    // a link, gives an empty result.
    if (mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(own) ? QString::fromLocal8Bit(own) + u'/' : QString();
}

QString InstanceLock::LockPath()
{
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(SEMAPHORE_NAME) + ".lock";
}

QString InstanceLock::SocketName()
{
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(SEMAPHORE_NAME) + ".sock";
}

int InstanceLock::OpenLockFile(const QString& path)
{
    if (path.isEmpty())
        return -1;
    // O_NOFOLLOW refuses a symbolic link as the lock file; O_CLOEXEC keeps started programs from
    // inheriting the descriptor and with it the flock.
    return open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool InstanceLock::Take(int fd, const QString& note)
{
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, and AcquireWithin needs the flock's own errno to tell
        // EWOULDBLOCK from other failures.
        const int err = errno;
        close(fd);
        errno = err;
        return false;
    }
    // The lock is ours once flock succeeds; the id and note only help others
    // name us, so a disk too full for them does not undo it.
    QByteArray text = QByteArray::number(getpid()) + '\n';
    if (!note.isEmpty())
        text += note.toUtf8() + '\n';
    // Truncating first keeps a longer old id from leaving digits behind: "42\n" written over
    // "123456\n" alone would leave "42\n456\n".
    if (ftruncate(fd, 0) == 0) {
        const ssize_t n = pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0);
        if (n > 0 && n != text.size()) {
            // Half an id would name the wrong process.
            [[maybe_unused]] const int cleared = ftruncate(fd, 0);
        }
    }
    fd_ = fd;
    return true;
}

bool InstanceLock::TryAcquire(const QString& path, const QString& note)
{
    // A flock belongs to the open file, so a second descriptor of this same process would find our
    // own lock held; releasing first avoids that.
    Release();
    const int fd = OpenLockFile(path);
    return fd >= 0 && Take(fd, note);
}

InstanceLock::Wait InstanceLock::AcquireWithin(const QString& path, int timeoutMs, const QString& note)
{
    Release();
    QDeadlineTimer deadline(std::max(timeoutMs, 0));
    for (;;) {
        const int fd = OpenLockFile(path);
        if (fd < 0)
            return Wait::Unavailable;
        if (Take(fd, note))
            return Wait::Taken;
        if (errno != EWOULDBLOCK)
            return Wait::Unavailable; // a file system without locks: waiting would not help
        if (deadline.hasExpired())
            return Wait::Busy;
        // Sleeps at most the time left: a 50 ms timeout tries at 0, 20, 40 and 50 ms, then returns
        // Busy.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(RETRY_MS, deadline.remainingTime())));
    }
}

void InstanceLock::Release()
{
    if (fd_ < 0)
        return;
    close(fd_); // closing drops the flock
    fd_ = -1;
}

bool InstanceLock::IsHeldElsewhere(const QString& path, pid_t* holder, QString* note)
{
    if (holder)
        *holder = 0;
    if (note)
        note->clear();
    if (path.isEmpty())
        return false;
    // Without O_CREAT a missing lock file means no holder, and probing creates none.
    const int fd = open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared lock fails with EWOULDBLOCK only while another descriptor holds it exclusively;
    // other failures count as not held, and a shared lock that succeeds is dropped by the close
    // below.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (held)
        ReadHolder(fd, holder, note);
    close(fd);
    return held;
}

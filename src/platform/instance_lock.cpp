#include "platform/instance_lock.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const SEMAPHORE_NAME = "quorvex-v618-px-semaphore";

// A folder that only we can enter: owned by us, no access for group or others.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat st;
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

pid_t ReadPid(int fd)
{
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0)
        return 0;
    return static_cast<pid_t>(QByteArray(buf, static_cast<int>(n)).trimmed().toLong());
}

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

bool InstanceLock::TryAcquire(const QString& path)
{
    Release();
    if (path.isEmpty())
        return false;
    const int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    const QByteArray pid = QByteArray::number(getpid()) + '\n';
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0) != pid.size()) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release()
{
    if (fd_ < 0)
        return;
    close(fd_); // closing drops the flock
    fd_ = -1;
}

bool InstanceLock::IsHeldElsewhere(const QString& path, pid_t* holder)
{
    if (holder)
        *holder = 0;
    if (path.isEmpty())
        return false;
    const int fd = open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (held && holder)
        *holder = ReadPid(fd);
    close(fd);
    return held;
}

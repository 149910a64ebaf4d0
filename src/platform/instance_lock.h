// The per-user lock that makes the program a single instance, and the lock
// that keeps two runs from changing one configuration folder at once. The
// lock is an flock on a file: the kernel releases it when the holder dies, so
// a crash never leaves a stale lock behind. The file holds the holder's
// process id on its first line and a note for whoever finds it held (the
// program's configuration folder) on the second.
#pragma once

#include <QString>

#include <sys/types.h>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The user's private runtime folder with a trailing "/": $XDG_RUNTIME_DIR
    // when it is ours and closed to others, else a 0700 folder of our own in
    // the temporary folder. Empty when neither can be had safely.
    static QString RuntimeFolder();
    // Lock and socket names derived from the program's semaphore name.
    static QString LockPath();
    static QString SocketName();

    // Takes the lock and records our process id and the note; false when
    // another process holds it or the file cannot be opened.
    bool TryAcquire(const QString& path = LockPath(), const QString& note = QString());

    enum class Wait { Taken, Busy, Unavailable };
    // Tries for up to timeoutMs: Taken, Busy (another process held it all
    // the while) or Unavailable (the lock file can be neither created nor
    // opened, e.g. in a read-only folder).
    Wait AcquireWithin(const QString& path, int timeoutMs, const QString& note = QString());

    bool IsHeld() const { return fd_ >= 0; }
    void Release();

    // Whether some process holds the lock at path, which (0 when unknown)
    // and the note it left.
    static bool IsHeldElsewhere(const QString& path = LockPath(), pid_t* holder = nullptr, QString* note = nullptr);

private:
    static int OpenLockFile(const QString& path);
    bool Take(int fd, const QString& note);

    int fd_ = -1;
};

// The per-user lock that makes the program a single instance. The lock is an
// flock on a file in the user's private runtime folder: the kernel releases
// it when the holder dies, so a crash never leaves a stale lock behind. The
// file holds the holder's process id.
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

    // Takes the lock and records our process id; false when another process holds it.
    bool TryAcquire(const QString& path = LockPath());
    bool IsHeld() const { return fd_ >= 0; }
    void Release();

    // Whether some process holds the lock at path, and which (0 when unknown).
    static bool IsHeldElsewhere(const QString& path = LockPath(), pid_t* holder = nullptr);

private:
    int fd_ = -1;
};

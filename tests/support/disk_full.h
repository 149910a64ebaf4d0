// A disk that fills up part-way through a write, without root or a mount: the
// file size limit of the process (RLIMIT_FSIZE). A write that would take a
// file past the limit stores what fits and then fails with EFBIG, as a full
// disk stores what fits and then fails with ENOSPC. SIGXFSZ, which the kernel
// sends with the failure, is ignored so the write just fails.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Applies the limit to this process until it goes out of scope. Every file the
// process writes meanwhile is affected, so keep the scope around the code
// under test only.
class ScopedDiskFull {
public:
    explicit ScopedDiskFull(rlim_t bytesPerFile = 0)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytesPerFile;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedDiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedDiskFull(const ScopedDiskFull&) = delete;
    ScopedDiskFull& operator=(const ScopedDiskFull&) = delete;

    // False when the limit could not be set; the caller's test is then void.
    bool Active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// The same for a child process: call it between fork and exec (e.g. from
// QProcess::setChildProcessModifier). Only async-signal-safe calls.
inline void LimitFileSizeInChild(rlim_t bytesPerFile)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytesPerFile;
    setrlimit(RLIMIT_FSIZE, &limit);
}

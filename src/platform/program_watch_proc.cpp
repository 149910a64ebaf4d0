// New processes of this user, seen by looking through /proc once a second.
// It works in any session (Wayland gives no other program's windows), at the
// price of missing processes that end within the second.
#include "platform/program_watch.h"

#include <QHash>
#include <QTimer>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int SCAN_INTERVAL_MS = 1000;

// The process's start time (clock ticks since boot) from /proc/PID/stat: with
// the id it names one process, as ids are reused.
std::optional<quint64> ReadStartTime(pid_t pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[2048];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    const QByteArray text(buffer, static_cast<int>(n));
    // The command name may hold spaces and parentheses: fields are counted
    // from its closing parenthesis, which is the last one.
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    constexpr int START_TIME_FIELD = 22 - 3; // field 22 of the line; field 3 comes first after ')'
    if (fields.size() <= START_TIME_FIELD)
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[START_TIME_FIELD].toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
}

// Now on the clock of the start times in /proc/PID/stat: clock ticks since boot.
quint64 NowInProcessTicks()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const quint64 hz = static_cast<quint64>(sysconf(_SC_CLK_TCK));
    return static_cast<quint64>(now.tv_sec) * hz + static_cast<quint64>(now.tv_nsec) * hz / 1000000000u;
}

// Switching on or off costs no scan: a pause only notes when it began and
// ended, and the next scan leaves out the processes that started inside
// one. So a program started just before a pause is still reported, one
// started during it never is, and a message box opens without delay.
class ProcProgramWatch : public ProgramWatch {
public:
    ProcProgramWatch()
    {
        timer_.setInterval(SCAN_INTERVAL_MS);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Scan(); });
    }

    void SetActive(bool active) override
    {
        if (active == active_)
            return;
        const quint64 now = NowInProcessTicks();
        if (active) {
            // What ran before the first start counts as seen.
            silent_.append({started_ ? pausedAt_ : 0, now});
            started_ = true;
            timer_.start();
        } else {
            pausedAt_ = now;
        }
        active_ = active;
    }
    bool IsActive() const override { return active_; }
    QString SourceName() const override { return QStringLiteral("proc"); }

private:
    struct Span {
        quint64 from, to;
    };

    bool Silent(quint64 start) const
    {
        // Start times come in ticks of 10 ms: a process in the very tick a
        // pause began or ended is taken as started outside it.
        if (!active_ && start > pausedAt_)
            return true;
        for (const Span& s : silent_)
            if (start > s.from && start < s.to)
                return true;
        return false;
    }

    void Scan()
    {
        DIR* dir = ::opendir("/proc");
        if (!dir)
            return;
        const quint64 scannedAt = NowInProcessTicks();
        const uid_t uid = ::getuid();
        const pid_t self = ::getpid();
        QHash<pid_t, quint64> seen;
        QList<ProgramEvent> started;
        while (dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            const long id = std::strtol(entry->d_name, &end, 10);
            if (id <= 0 || !end || *end != '\0')
                continue;
            const pid_t pid = static_cast<pid_t>(id);
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || st.st_uid != uid)
                continue;
            const std::optional<quint64> start = ReadStartTime(pid);
            if (!start)
                continue;
            seen.insert(pid, *start);
            const auto known = known_.constFind(pid);
            if ((known != known_.constEnd() && *known == *start) || pid == self || Silent(*start))
                continue;
            const std::optional<QString> exe = ReadProcessExecutable(pid);
            // Still the process whose start time was read: not an id reused meanwhile.
            if (exe && ReadStartTime(pid) == start)
                started.append({ProgramEventKind::Started, pid, *exe});
        }
        ::closedir(dir);
        known_ = std::move(seen);
        // A process new to the next scan started after this one began.
        QList<Span> keep;
        for (const Span& s : std::as_const(silent_))
            if (s.to + 1 >= scannedAt)
                keep.append(s);
        silent_ = keep;
        // Reported after the scan, so a listener never sees a half-updated list.
        for (const ProgramEvent& e : started)
            Report(e);
    }

    bool active_ = false;
    bool started_ = false;
    quint64 pausedAt_ = 0;
    QList<Span> silent_; // start times of processes never to report
    QTimer timer_;
    QHash<pid_t, quint64> known_;
};

} // namespace

std::unique_ptr<ProgramWatch> CreateProcProgramWatch()
{
    return std::make_unique<ProcProgramWatch>();
}

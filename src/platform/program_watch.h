// Watching for programs that start on the desktop, so that a profile linked to
// a game can be selected when the game comes up. A source reports what it
// sees while it is active; what appeared before it became active, or while it
// was inactive, it never reports.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

enum class ProgramEventKind {
    Started = 1, // a window of the program appeared, or the process itself
    Ended = 2,   // a window reported earlier went away
};

struct ProgramEvent {
    ProgramEventKind kind = ProgramEventKind::Started;
    pid_t pid = 0;
    QString executable; // absolute path of the process's executable
};

class ProgramWatch {
public:
    using Listener = std::function<void(const ProgramEvent&)>;

    virtual ~ProgramWatch() = default;

    // What appears while the source is inactive is taken as already known
    // and never reported. What started while it was active is reported even
    // when the source only comes to see it during a pause. Cheap: callers
    // switch it off and on around every dialog and long operation.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // "x11", "proc" or "fake": for the README's promise and for tests.
    virtual QString SourceName() const = 0;

    // Reports arrive on the thread that owns the source (the GUI thread).
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void Report(const ProgramEvent& event)
    {
        if (listener_)
            listener_(event);
    }

private:
    Listener listener_;
};

// The executable of a running process, read from /proc/PID/exe with
// " (deleted)" taken off. Only a process that is still alive after the read
// counts (checked through a pidfd), so a reused process id never lends its
// executable to another. Nothing for processes we may not inspect.
std::optional<QString> ReadProcessExecutable(pid_t pid);

// What the kernel's link text names: the path without the " (deleted)" it
// appends once the file was removed or replaced.
QString ExecutableFromLinkText(const QString& linkText);

// Polls /proc once a second for new processes of this user.
std::unique_ptr<ProgramWatch> CreateProcProgramWatch();

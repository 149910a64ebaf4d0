// A program watch driven by hand, for tests. Like the real sources it
// reports only while active: a program started while it is inactive is
// taken as known and never reported.
#pragma once

#include "platform/program_watch.h"

class FakeProgramWatch : public ProgramWatch {
public:
    void SetActive(bool active) override
    {
        if (active != active_)
            ++activeChanges;
        active_ = active;
    }
    bool IsActive() const override { return active_; }
    QString SourceName() const override { return QStringLiteral("fake"); }

    // A window of the program appeared (or went away); whether it was reported.
    bool Start(pid_t pid, const QString& executable)
    {
        return Send({ProgramEventKind::Started, pid, executable});
    }
    bool End(pid_t pid, const QString& executable) { return Send({ProgramEventKind::Ended, pid, executable}); }

    int activeChanges = 0;

private:
    bool Send(const ProgramEvent& event)
    {
        if (!active_)
            return false;
        Report(event);
        return true;
    }

    bool active_ = false;
};

#include "devices/save_failures.h"

#include "devices/device_host.h"

void SaveFailures::Note(const QString& cause)
{
    causes_ << cause;
    if (depth_ == 0)
        Report();
}

SaveFailures::Scope::~Scope()
{
    if (--failures_.depth_ == 0 && failures_.Pending())
        failures_.Report();
}

void SaveFailures::Report()
{
    // A file refused twice in one action (written by a save and again by a
    // reload) is one failure for the user.
    QStringList causes = causes_;
    causes.removeDuplicates();
    causes_.clear();
    Host()->ReportSaveFailure(causes);
}

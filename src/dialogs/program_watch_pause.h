// Keeps profile switching by program start paused while a dialog is open.
// The pause nests, so dialogs opened from dialogs need no care.
#pragma once

#include "dialogs/dialog_host.h"

class ProgramWatchPause {
public:
    ProgramWatchPause() : host_(Dialogs())
    {
        if (host_)
            host_->SetProgramWatchPaused(true);
    }
    ~ProgramWatchPause()
    {
        if (host_)
            host_->SetProgramWatchPaused(false);
    }
    ProgramWatchPause(const ProgramWatchPause&) = delete;
    ProgramWatchPause& operator=(const ProgramWatchPause&) = delete;

private:
    DialogHost* host_; // the one paused is the one resumed
};

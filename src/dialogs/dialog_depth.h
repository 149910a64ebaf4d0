// Program-wide counters that timers and device code consult to stay quiet.
#pragma once

// Open modal skinned dialogs (message box, macro manager, editors, update window).
int& DialogDepth();
// Raises DialogDepth for its lifetime.
class DialogDepthGuard {
public:
    DialogDepthGuard() { ++DialogDepth(); }
    ~DialogDepthGuard()
    {
        if (DialogDepth() > 0)
            --DialogDepth();
    }
    DialogDepthGuard(const DialogDepthGuard&) = delete;
    DialogDepthGuard& operator=(const DialogDepthGuard&) = delete;
};

// PLACEHOLDER until the skin toolkit lands: only what the device class calls.
#pragma once

#include <QString>

class TSkin {
public:
    virtual ~TSkin() = default;
    void BringToFront() {}
    void ResetMouse() {}
    void SetFont(const QString&, int) {}
};

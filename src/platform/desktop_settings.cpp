/*
 * Holds the process-wide desktop settings backend, with a fallback that refuses everything. Also
 * maps key repeat steps to milliseconds and repeats per second and back.
 */
#include "platform/desktop_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Every getter and setter fails and leaves its output untouched.
class NoDesktopSettings : public DesktopSettings {
public:
    bool GetKeyboardDelay(int*) override { return false; }
    bool SetKeyboardDelay(int, bool) override { return false; }
    bool GetKeyboardSpeed(int*) override { return false; }
    bool SetKeyboardSpeed(int, bool) override { return false; }
    bool GetMouseSpeed(int*) override { return false; }
    bool SetMouseSpeed(int, bool) override { return false; }
    bool GetMouseAcceleration(bool*) override { return false; }
    bool SetMouseAcceleration(bool, bool) override { return false; }
    bool GetDoubleClickTime(int*) override { return false; }
    bool SetDoubleClickTime(int, bool) override { return false; }
};

std::unique_ptr<DesktopSettings>& Current()
{
    // Null until a backend is installed or Desktop first runs.
    static std::unique_ptr<DesktopSettings> current;
    return current;
}

} // namespace

DesktopSettings& Desktop()
{
    // Also taken after SetDesktopSettings(nullptr), which puts the fallback back.
    if (!Current())
        Current() = std::make_unique<NoDesktopSettings>();
    return *Current();
}

void SetDesktopSettings(std::unique_ptr<DesktopSettings> settings)
{
    Current() = std::move(settings);
}

int RepeatDelayMs(int delay)
{
    // Step 2 gives 750 ms; out-of-range steps are clamped first.
    return 250 + 250 * std::clamp(delay, 0, REPEAT_DELAY_MAX);
}

double RepeatRatePerSecond(int rate)
{
    // Step 31 gives 30 per second and step 0 gives 2.5.
    return 2.5 + 27.5 * std::clamp(rate, 0, REPEAT_RATE_MAX) / 31.0;
}

int RepeatDelayFromMs(int ms)
{
    // 600 ms gives 1.4, which rounds to step 1; results are clamped to 0..3.
    return std::clamp(static_cast<int>(std::lround((ms - 250) / 250.0)), 0, REPEAT_DELAY_MAX);
}

int RepeatRateFromPerSecond(double perSecond)
{
    // 10 per second gives 8.45, which rounds to step 8.
    return std::clamp(static_cast<int>(std::lround((perSecond - 2.5) * 31.0 / 27.5)), 0, REPEAT_RATE_MAX);
}

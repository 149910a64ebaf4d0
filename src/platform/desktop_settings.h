// The desktop's keyboard and pointer settings that device profiles carry:
// key repeat delay and rate, pointer speed and acceleration, double-click
// time. Values use the devices' own scales; each backend maps them to what
// the desktop speaks. Getters return false when the desktop cannot tell.
#pragma once

#include <memory>

class DesktopSettings {
public:
    virtual ~DesktopSettings() = default;

    // Repeat delay 0..3 (250 ms + 250 ms per step), repeat rate 0..31
    // (2.5 + 27.5 * rate / 31 repeats per second).
    virtual bool GetKeyboardDelay(int* value) = 0;
    virtual bool SetKeyboardDelay(int value, bool persist) = 0;
    virtual bool GetKeyboardSpeed(int* value) = 0;
    virtual bool SetKeyboardSpeed(int value, bool persist) = 0;

    // Pointer speed 1..20 (10 = unscaled), acceleration on/off, double-click ms.
    virtual bool GetMouseSpeed(int* value) = 0;
    virtual bool SetMouseSpeed(int value, bool persist) = 0;
    virtual bool GetMouseAcceleration(bool* on) = 0;
    virtual bool SetMouseAcceleration(bool on, bool persist) = 0;
    virtual bool GetDoubleClickTime(int* ms) = 0;
    virtual bool SetDoubleClickTime(int ms, bool persist) = 0;
};

// The settings in use: the backend the program installed (the GUI installs
// X11's when a display is there), otherwise one that changes nothing and can
// tell nothing.
DesktopSettings& Desktop();
// Replaces the backend (tests install an in-memory one); nullptr restores the default.
void SetDesktopSettings(std::unique_ptr<DesktopSettings> settings);

// The desktop's key repeat settings: a delay step 0..3 and a rate step 0..31.
constexpr int REPEAT_DELAY_MAX = 3;
constexpr int REPEAT_RATE_MAX = 31;

// The repeat mappings, shared with the pages that show them.
int RepeatDelayMs(int delay);              // 0..3 -> 250..1000
double RepeatRatePerSecond(int rate);      // 0..31 -> 2.5..30
int RepeatDelayFromMs(int ms);
int RepeatRateFromPerSecond(double perSecond);

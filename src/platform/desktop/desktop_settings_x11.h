// Desktop settings of an X11 session: key repeat through XKB, pointer speed
// and acceleration through the core pointer control. Persisting also writes
// the GNOME desktop's own settings, which would otherwise restore theirs at
// the next login.
#pragma once

#include "platform/desktop_settings.h"

#include <QStringList>

#include <functional>

struct _XDisplay;

class X11DesktopSettings : public DesktopSettings {
public:
    // Null when no X11 display can be opened (Wayland-only, no display).
    static std::unique_ptr<X11DesktopSettings> Open();
    ~X11DesktopSettings() override;

    bool GetKeyboardDelay(int* value) override;
    bool SetKeyboardDelay(int value, bool persist) override;
    bool GetKeyboardSpeed(int* value) override;
    bool SetKeyboardSpeed(int value, bool persist) override;
    bool GetMouseSpeed(int* value) override;
    bool SetMouseSpeed(int value, bool persist) override;
    bool GetMouseAcceleration(bool* on) override;
    bool SetMouseAcceleration(bool on, bool persist) override;
    bool GetDoubleClickTime(int* ms) override;
    bool SetDoubleClickTime(int ms, bool persist) override;

    // Runs `gsettings` with these arguments; replaceable for tests.
    std::function<void(const QStringList&)> runGsettings;

private:
    explicit X11DesktopSettings(_XDisplay* display);
    bool GetRepeat(unsigned* delayMs, unsigned* intervalMs);
    bool SetRepeat(unsigned delayMs, unsigned intervalMs);
    bool GetPointer(int* num, int* denom, int* threshold);
    void Persist(const QStringList& args);

    _XDisplay* display_;
};

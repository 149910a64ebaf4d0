// Desktop settings through GNOME's own settings (the `gsettings` tool): the
// way to reach them where no X server takes them (Wayland) and from programs
// without a display connection. Every change stays, as GNOME keeps it.
#pragma once

#include "platform/desktop_settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Runs gsettings with these arguments (never through a shell) and gives its
// standard output; false when it could not run or failed.
using GsettingsRunner = std::function<bool(const QStringList& args, QString* output)>;

// The runner that starts the real tool; false at once where it is not installed.
bool RunGsettingsTool(const QStringList& args, QString* output);

// GNOME's keyboard and mouse settings exist on this machine (asked once).
bool GnomePeripheralSettingsExist();

class GsettingsDesktopSettings : public DesktopSettings {
public:
    explicit GsettingsDesktopSettings(GsettingsRunner run = RunGsettingsTool);
    // Null where GNOME's settings do not exist.
    static std::unique_ptr<GsettingsDesktopSettings> Open();

    // persist has no meaning here: GNOME keeps every change.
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

private:
    // The value without its type prefix ("uint32 500" -> "500") or quotes.
    bool Get(const char* schema, const char* key, QString* value);
    bool Set(const char* schema, const char* key, const QString& value);

    GsettingsRunner run_;
};

/*
 * Implements DesktopSettings by running gsettings against GNOME's keyboard and mouse schemas,
 * converting between GNOME's units and the devices' scales. Every call goes through the injected
 * runner, so tests can replace the tool. Get strips a type prefix and quotes. Getters fail when
 * the runner fails or the text does not parse, and the persist flag is ignored.
 */
#include "platform/desktop_settings_gsettings.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

const char* const KEYBOARD_SCHEMA = "org.gnome.desktop.peripherals.keyboard";
const char* const MOUSE_SCHEMA = "org.gnome.desktop.peripherals.mouse";
// Applies to each wait, so a hung tool can hold the caller for the wait, the kill and a second
// wait.
constexpr int TOOL_TIMEOUT_MS = 3000;

} // namespace

bool RunGsettingsTool(const QStringList& args, QString* output)
{
    // Looked up on the search path on every call.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty())
        return false;
    QProcess p;
    p.start(tool, args);
    // On timeout the process is killed and reaped, and nothing is returned.
    if (!p.waitForFinished(TOOL_TIMEOUT_MS)) {
        p.kill();
        p.waitForFinished(TOOL_TIMEOUT_MS);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    // *output is filled even when the tool then reports failure.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool GnomePeripheralSettingsExist()
{
    // Computed once per process on first call; both schemas must list their keys.
    static const bool exist = RunGsettingsTool({"list-keys", KEYBOARD_SCHEMA}, nullptr) &&
                              RunGsettingsTool({"list-keys", MOUSE_SCHEMA}, nullptr);
    return exist;
}

GsettingsDesktopSettings::GsettingsDesktopSettings(GsettingsRunner run) : run_(std::move(run)) {}

std::unique_ptr<GsettingsDesktopSettings> GsettingsDesktopSettings::Open()
{
    if (!GnomePeripheralSettingsExist())
        return nullptr;
    return std::make_unique<GsettingsDesktopSettings>();
}

bool GsettingsDesktopSettings::Get(const char* schema, const char* key, QString* value)
{
    QString out;
    // An empty runner makes every get fail.
    if (!run_ || !run_({"get", schema, key}, &out))
        return false;
    QString v = out.trimmed();
    // Numbers of some types come with the type's name first: "uint32 500".
    if (v.contains(QLatin1Char(' ')))
        v = v.section(QLatin1Char(' '), -1);
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    *value = v;
    // An empty value counts as failure.
    return !v.isEmpty();
}

bool GsettingsDesktopSettings::Set(const char* schema, const char* key, const QString& value)
{
    return run_ && run_({"set", schema, key, value}, nullptr);
}

bool GsettingsDesktopSettings::GetKeyboardDelay(int* value)
{
    QString v;
    bool ok = false;
    // GNOME stores the delay in milliseconds; 500 ms gives step 1.
    const int ms = Get(KEYBOARD_SCHEMA, "delay", &v) ? v.toInt(&ok) : 0;
    if (!ok)
        return false;
    *value = RepeatDelayFromMs(ms);
    return true;
}

bool GsettingsDesktopSettings::SetKeyboardDelay(int value, bool)
{
    return Set(KEYBOARD_SCHEMA, "delay", QString::number(RepeatDelayMs(value)));
}

bool GsettingsDesktopSettings::GetKeyboardSpeed(int* value)
{
    QString v;
    bool ok = false;
    const int ms = Get(KEYBOARD_SCHEMA, "repeat-interval", &v) ? v.toInt(&ok) : 0;
    // repeat-interval is milliseconds between repeats; 33 ms gives about 30.3 per second, which is
    // step 31.
    if (!ok || ms <= 0)
        return false;
    *value = RepeatRateFromPerSecond(1000.0 / ms);
    return true;
}

bool GsettingsDesktopSettings::SetKeyboardSpeed(int value, bool)
{
    // Step 31 gives 30 per second, stored as 33 ms.
    const long ms = std::lround(1000.0 / RepeatRatePerSecond(value));
    return Set(KEYBOARD_SCHEMA, "repeat-interval", QString::number(ms));
}

bool GsettingsDesktopSettings::GetMouseSpeed(int* value)
{
    // GNOME's speed runs from -1 to 1 with 0 unscaled; ours from 1 to 20 with 10 unscaled.
    QString v;
    bool ok = false;
    const double speed = Get(MOUSE_SCHEMA, "speed", &v) ? v.toDouble(&ok) : 0.0;
    if (!ok)
        return false;
    *value = std::clamp(static_cast<int>(std::lround(10.0 + 10.0 * speed)), 1, 20);
    return true;
}

bool GsettingsDesktopSettings::SetMouseSpeed(int value, bool)
{
    value = std::clamp(value, 1, 20);
    // Speed 15 is stored as 0.5 and 1 as -0.9.
    return Set(MOUSE_SCHEMA, "speed", QString::number((value - 10) / 10.0));
}

bool GsettingsDesktopSettings::GetMouseAcceleration(bool* on)
{
    QString v;
    if (!Get(MOUSE_SCHEMA, "accel-profile", &v))
        return false;
    // "default" is the device's own profile, which accelerates.
    *on = v != QLatin1String("flat");
    return true;
}

bool GsettingsDesktopSettings::SetMouseAcceleration(bool on, bool)
{
    // Turning acceleration on writes "adaptive", not "default".
    return Set(MOUSE_SCHEMA, "accel-profile", on ? QStringLiteral("adaptive") : QStringLiteral("flat"));
}

bool GsettingsDesktopSettings::GetDoubleClickTime(int* ms)
{
    QString v;
    bool ok = false;
    const int value = Get(MOUSE_SCHEMA, "double-click", &v) ? v.toInt(&ok) : 0;
    if (!ok)
        return false;
    *ms = value;
    return true;
}

bool GsettingsDesktopSettings::SetDoubleClickTime(int ms, bool)
{
    // The milliseconds are stored as given, with no range check.
    return Set(MOUSE_SCHEMA, "double-click", QString::number(ms));
}

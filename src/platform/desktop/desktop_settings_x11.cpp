/*
 * Reads and sets key repeat, pointer speed, pointer acceleration and double-click time for an X11
 * session over one XKB display connection, which Open creates and the destructor closes. Each
 * setter applies the value live first; with persist it also hands gsettings arguments to
 * runGsettings. The constructor sets runGsettings to start gsettings detached only when the tool
 * is found and the GNOME peripheral schemas exist. The key-repeat methods read delay and interval
 * together, so changing one keeps the other. Double-click time lives only in Qt's style hints.
 */
#include "platform/desktop/desktop_settings_x11.h"

#include "platform/desktop_settings_gsettings.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const KEYBOARD_SCHEMA = "org.gnome.desktop.peripherals.keyboard";
const char* const MOUSE_SCHEMA = "org.gnome.desktop.peripherals.mouse";

} // namespace

std::unique_ptr<X11DesktopSettings> X11DesktopSettings::Open()
{
    // XkbOpenDisplay checks the server's XKB version against these library values; any failure,
    // whatever the reason, gives null.
    int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    Display* dpy = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    if (!dpy)
        return nullptr;
    return std::unique_ptr<X11DesktopSettings>(new X11DesktopSettings(dpy));
}

X11DesktopSettings::X11DesktopSettings(_XDisplay* display) : display_(display)
{
    runGsettings = [](const QStringList& args) {
        // Only a GNOME desktop keeps these settings and restores them at login.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        if (!tool.isEmpty() && GnomePeripheralSettingsExist())
            QProcess::startDetached(tool, args);
    };
}

X11DesktopSettings::~X11DesktopSettings()
{
    XCloseDisplay(display_);
}

void X11DesktopSettings::Persist(const QStringList& args)
{
    if (runGsettings)
        runGsettings(args);
}

bool X11DesktopSettings::GetRepeat(unsigned* delayMs, unsigned* intervalMs)
{
    // Delay and interval are both in milliseconds; XkbUseCoreKbd addresses the core keyboard.
    return XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
}

bool X11DesktopSettings::SetRepeat(unsigned delayMs, unsigned intervalMs)
{
    const bool ok = XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
    // XSync sends the request and waits for the server, so the new rate is in effect when this
    // returns.
    XSync(display_, False);
    return ok;
}

bool X11DesktopSettings::GetKeyboardDelay(int* value)
{
    unsigned delay = 0, interval = 0;
    if (!GetRepeat(&delay, &interval))
        return false;
    *value = RepeatDelayFromMs(static_cast<int>(delay));
    return true;
}

bool X11DesktopSettings::SetKeyboardDelay(int value, bool persist)
{
    unsigned delay = 0, interval = 0;
    // The current interval is read first so that setting the delay leaves the repeat speed as it
    // was.
    if (!GetRepeat(&delay, &interval))
        return false;
    const unsigned ms = static_cast<unsigned>(RepeatDelayMs(value));
    if (!SetRepeat(ms, interval))
        return false;
    if (persist)
        Persist({"set", KEYBOARD_SCHEMA, "delay", QString::number(ms)});
    return true;
}

bool X11DesktopSettings::GetKeyboardSpeed(int* value)
{
    unsigned delay = 0, interval = 0;
    // A zero interval would divide by zero below, so the read fails instead; an interval of 40 ms
    // gives 25 keys per second.
    if (!GetRepeat(&delay, &interval) || interval == 0)
        return false;
    *value = RepeatRateFromPerSecond(1000.0 / interval);
    return true;
}

bool X11DesktopSettings::SetKeyboardSpeed(int value, bool persist)
{
    unsigned delay = 0, interval = 0;
    if (!GetRepeat(&delay, &interval))
        return false;
    // The rate in keys per second becomes an interval in whole milliseconds: 30 per second gives
    // lround(33.33) = 33 ms. The current delay is kept.
    const unsigned ms = static_cast<unsigned>(std::lround(1000.0 / RepeatRatePerSecond(value)));
    if (!SetRepeat(delay, ms))
        return false;
    if (persist)
        Persist({"set", KEYBOARD_SCHEMA, "repeat-interval", QString::number(ms)});
    return true;
}

bool X11DesktopSettings::GetPointer(int* num, int* denom, int* threshold)
{
    XGetPointerControl(display_, num, denom, threshold);
    // A zero denominator would leave the speed ratio undefined, so that read fails.
    return *denom > 0;
}

bool X11DesktopSettings::GetMouseSpeed(int* value)
{
    int num = 0, denom = 0, threshold = 0;
    if (!GetPointer(&num, &denom, &threshold))
        return false;
    *value = std::clamp(static_cast<int>(std::lround(10.0 * num / denom)), 1, 20);
    return true;
}

bool X11DesktopSettings::SetMouseSpeed(int value, bool persist)
{
    // The core pointer scales motion by num/denom: speed 10 is 1:1.
    value = std::clamp(value, 1, 20);
    // doAccel true and doThreshold false change only the ratio value/10 and keep the threshold:
    // speed 15 scales motion by 1.5.
    XChangePointerControl(display_, True, False, value, 10, 0);
    XSync(display_, False);
    if (persist)
        Persist({"set", MOUSE_SCHEMA, "speed", QString::number((value - 10) / 10.0)});
    return true;
}

bool X11DesktopSettings::GetMouseAcceleration(bool* on)
{
    int num = 0, denom = 0, threshold = 0;
    if (!GetPointer(&num, &denom, &threshold))
        return false;
    *on = threshold > 0;
    return true;
}

bool X11DesktopSettings::SetMouseAcceleration(bool on, bool persist)
{
    // Acceleration here means slow motion stays unscaled below a threshold;
    // with threshold 0 the speed factor applies evenly.
    XChangePointerControl(display_, False, True, 0, 1, on ? 4 : 0);
    XSync(display_, False);
    if (persist)
        Persist({"set", MOUSE_SCHEMA, "accel-profile", on ? "adaptive" : "flat"});
    return true;
}

namespace {

// Style hints exist only in a GUI program; the command-line tool has none.
QStyleHints* Hints()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::styleHints() : nullptr;
}

} // namespace

bool X11DesktopSettings::GetDoubleClickTime(int* ms)
{
    if (!Hints())
        return false;
    *ms = Hints()->mouseDoubleClickInterval();
    return true;
}

bool X11DesktopSettings::SetDoubleClickTime(int ms, bool persist)
{
    // X11 keeps no double-click time; this program's own widgets take it at
    // once, the desktop when it is persisted.
    if (Hints())
        Hints()->setMouseDoubleClickInterval(ms);
    if (persist)
        Persist({"set", MOUSE_SCHEMA, "double-click", QString::number(ms)});
    return true;
}

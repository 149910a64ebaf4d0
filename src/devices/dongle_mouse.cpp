// The pointer settings a dongle profile carries into the desktop.
#include "devices/device_r27qd.h"

#include "platform/desktop_settings.h"

void TClassDeviceR27QD::ApplyMouseSettings(int profile)
{
    profile = ResolveProfile(profile);
    if (profile < 0 || !IsOpen() || !FirmwareAccepted)
        return;
    const DongleProfile& p = Profile(profile);
    DesktopSettings& desktop = Desktop();

    const bool wanted = p.PointerPrecision != 0;
    bool accelerated = false;
    if (desktop.GetMouseAcceleration(&accelerated) && accelerated != wanted)
        desktop.SetMouseAcceleration(wanted, true);

    int speed = 0;
    if (p.CursorSpeed >= CURSOR_SPEED_MIN && p.CursorSpeed <= CURSOR_SPEED_MAX && desktop.GetMouseSpeed(&speed) &&
        speed != p.CursorSpeed)
        desktop.SetMouseSpeed(p.CursorSpeed, true);

    // Values outside the range a profile can hold leave the desktop alone.
    int ms = 0;
    if (p.DoubleClickTime >= DOUBLE_CLICK_MIN_MS && p.DoubleClickTime <= DOUBLE_CLICK_MAX_MS &&
        (!desktop.GetDoubleClickTime(&ms) || ms != p.DoubleClickTime))
        desktop.SetDoubleClickTime(p.DoubleClickTime, true);
}

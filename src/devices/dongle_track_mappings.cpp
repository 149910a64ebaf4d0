/*
 * Converts the profile's double-click time and cursor speed to track-bar positions and back. Input
 * outside either range is clamped to the nearest end value, in both directions.
 */
#include "devices/dongle_track_mappings.h"

#include "devices/dongle_profile.h"

int DoubleClickTimeOfPosition(int position)
{
    if (position <= 0)
        return DOUBLE_CLICK_MIN_MS;
    if (position >= 10)
        return DOUBLE_CLICK_MAX_MS;
    return DOUBLE_CLICK_MIN_MS + 70 * position;
}

int PositionOfDoubleClickTime(int ms)
{
    if (ms <= DOUBLE_CLICK_MIN_MS)
        return 0;
    if (ms >= DOUBLE_CLICK_MAX_MS)
        return 10;
    // Truncates to the step below: 339 ms gives (339 - 200) / 70 = 1, position 1.
    return (ms - DOUBLE_CLICK_MIN_MS) / 70;
}

int CursorSpeedOfPosition(int position)
{
    if (position <= -5)
        return CURSOR_SPEED_MIN;
    if (position >= 5)
        return CURSOR_SPEED_MAX;
    return 10 + 2 * position;
}

int PositionOfCursorSpeed(int speed)
{
    if (speed <= CURSOR_SPEED_MIN)
        return -5;
    if (speed >= CURSOR_SPEED_MAX)
        return 5;
    return (speed - 10) / 2; // C++ division truncates toward zero: 9 and 11 both sit in the middle
}

// How the dongle's performance page shows the profile's mouse settings on its
// track bars, and what a track position stores. Out-of-range values on either
// side end at the nearest end.
#pragma once

// "Click TrackBar" 0..10 (shown reversed): 200 ms and 70 ms a step up to 900.
int DoubleClickTimeOfPosition(int position);
int PositionOfDoubleClickTime(int ms);

// "Cursor Speed TrackBar" -5..5: 10 in the middle, two a step, 1 and 20 at the ends.
int CursorSpeedOfPosition(int position);
int PositionOfCursorSpeed(int speed);

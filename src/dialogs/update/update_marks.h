// Which devices are offered a firmware update, as the main window shows it.
#pragma once

// Marks the devices offered a firmware update and shows their number on the
// main window's update badge. False, changing nothing, while an update runs.
bool MarkFirmwareUpdatesAndShow();

// Firmware file names: family id, build date, release, version and checksum
// joined by "-", then ".hex".
#pragma once

#include <QString>

// Checks the ".hex" extension (any case), cuts its last three characters and
// scans the rest with a scanf format whose first two conversions are the
// version and the checksum. True when the version was read; a number not read
// is given as -1.
bool ParseFirmwareNameWithFormat(const QString& name, const char* format, int* outVersion, int* outChecksum);

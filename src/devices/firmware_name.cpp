/*
 * Reads a version and, when present, a checksum out of a firmware file name by scanning its stem
 * with a scanf format the caller supplies.
 */
#include "devices/firmware_name.h"

#include <cstdio>

bool ParseFirmwareNameWithFormat(const QString& name, const char* format, int* outVersion, int* outChecksum)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || name.mid(dot).compare(QStringLiteral(".hex"), Qt::CaseInsensitive) != 0)
        return false;
    // Cutting only "hex" keeps the dot, so the format scans a stem ending in "." and the version
    // and checksum come before it.
    const QByteArray stem = name.left(name.size() - 3).toUtf8();
    unsigned version = 0, checksum = 0;
    const int got = std::sscanf(stem.constData(), format, &version, &checksum);
    if (got < 1)
        return false;
    if (outVersion)
        *outVersion = static_cast<int>(version);
    if (outChecksum)
        *outChecksum = got >= 2 ? static_cast<int>(checksum) : -1;
    return true;
}

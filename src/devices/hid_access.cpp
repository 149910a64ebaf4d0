/*
 * Answers presence and report questions about a THidDevice pointer, giving false or 0 for null.
 * The open test builds on the plugged test and the same test on the open test; the report tests
 * search a report type's value capabilities for a report id.
 */
#include "devices/hid_access.h"

#include <algorithm>

bool HidIsPlugged(const THidDevice* dev)
{
    return dev && dev->IsPluggedIn();
}

bool HidIsOpen(const THidDevice* dev)
{
    return HidIsPlugged(dev) && dev->IsCheckedOut();
}

bool HidIsSame(const THidDevice* dev, const THidDevice* own)
{
    return dev == own && HidIsOpen(dev);
}

int HidValueCapsCount(const THidDevice* dev, HidReportType type, HidValueCap* buffer, int count)
{
    if (!dev || count <= 0)
        return 0;
    const auto& caps = dev->ValueCaps(type);
    const int n = std::min(static_cast<int>(caps.size()), count);
    if (buffer)
        std::copy_n(caps.begin(), n, buffer);
    return n;
}

bool HidHasReport(const THidDevice* dev, uint8_t reportId, HidReportType type)
{
    // Only the first 256 capability entries are searched; a report id first appearing after them
    // is not found.
    HidValueCap caps[256];
    const int n = HidValueCapsCount(dev, type, caps, 256);
    return std::any_of(caps, caps + n, [reportId](const HidValueCap& c) { return c.ReportID == reportId; });
}

bool HidHasInputReport(const THidDevice* dev, uint8_t reportId)
{
    return HidHasReport(dev, reportId, HidReportType::Input);
}

bool HidHasOutputReport(const THidDevice* dev, uint8_t reportId)
{
    return HidHasReport(dev, reportId, HidReportType::Output);
}

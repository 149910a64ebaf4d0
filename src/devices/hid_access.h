// Null-safe questions about a HID device, as the device classes ask them.
#pragma once

#include "platform/hid/hid_device.h"

bool HidIsPlugged(const THidDevice* dev);
bool HidIsOpen(const THidDevice* dev);
bool HidIsSame(const THidDevice* dev, const THidDevice* own);
// Number of value capability entries of a report type (at most `count`
// copied to `buffer` when given; 512 counted without one).
int HidValueCapsCount(const THidDevice* dev, HidReportType type, HidValueCap* buffer = nullptr, int count = 512);
bool HidHasReport(const THidDevice* dev, uint8_t reportId, HidReportType type);
bool HidHasInputReport(const THidDevice* dev, uint8_t reportId);
bool HidHasOutputReport(const THidDevice* dev, uint8_t reportId);

// What the program knows of a HID device before opening it.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum class HidReportType : int { Input = 0, Output = 1, Feature = 2 };

struct HidAttributes {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t VersionNumber = 0; // bcdDevice
};

// Report lengths count the longest report of their type plus the report-id
// byte; 0 means the device has no report of that type.
struct HidCaps {
    uint16_t Usage = 0;
    uint16_t UsagePage = 0;
    uint16_t InputReportByteLength = 0;
    uint16_t OutputReportByteLength = 0;
    uint16_t FeatureReportByteLength = 0;
};

struct HidValueCap {
    uint8_t ReportID = 0;
    uint16_t UsagePage = 0;
    uint16_t Usage = 0;
    uint16_t BitSize = 0;
    uint16_t ReportCount = 0;
};

struct HidDeviceInfo {
    QString Path;          // /dev/hidrawN, or a simulator name
    uint64_t Identity = 0; // changes whenever the device enumerates anew
    HidAttributes Attributes;
    HidCaps Caps;
    std::array<std::vector<HidValueCap>, 3> ValueCaps; // by HidReportType
    QString ProductName;
    QByteArray ReportDescriptor;
};

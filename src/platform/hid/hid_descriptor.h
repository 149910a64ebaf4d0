// A small HID report descriptor parser: enough to learn the top-level usage,
// the report ids and the byte length of every report.
#pragma once

#include "platform/hid/hid_types.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct HidDescriptorInfo {
    HidCaps Caps;                                        // lengths as HidCaps defines them
    std::array<std::vector<HidValueCap>, 3> ValueCaps;   // one entry per main item with its report id
    bool UsesReportIds = false;
};

// nullopt for a descriptor that is malformed (truncated item, unbalanced
// collections, absurd sizes); *error then says why.
std::optional<HidDescriptorInfo> ParseReportDescriptor(const QByteArray& bytes, QString* error = nullptr);

// Report descriptors for simulated devices, built from a list of reports so
// that a simulated device describes itself exactly as a real one would.
#pragma once

#include "platform/hid/hid_types.h"

#include <QByteArray>

#include <vector>

struct SimReportSpec {
    HidReportType type;
    uint8_t id;
    uint16_t dataBytes; // without the id byte
};

// One vendor application collection holding every report as an array of bytes.
QByteArray BuildVendorDescriptor(uint16_t usagePage, uint16_t usage, const std::vector<SimReportSpec>& reports);

// The two products' descriptors, as the devices describe themselves.
QByteArray KeyboardDescriptor();
QByteArray DongleDescriptor();

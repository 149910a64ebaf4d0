/*
 * Encodes HID report descriptors as short items. Item writes a prefix byte whose low two bits give
 * the data size, then the value with its low byte first, and SizeFor picks the smallest of 1, 2 or
 * 4 bytes for a value. BuildVendorDescriptor wraps the given reports in one application collection
 * of 8-bit fields ranging 0..255. It gives each report its id, its count of data bytes and one
 * main item chosen by its type. The keyboard and dongle descriptors are two fixed report lists
 * passed through it.
 */
#include "sim/sim_descriptor.h"

namespace {

void Item(QByteArray& d, uint8_t prefix, uint32_t value, int size)
{
    // Maps a byte count of 0, 1, 2 or 4 to the item's size code 0, 1, 2 or 3.
    static const uint8_t sizeBits[5] = {0, 1, 2, 0, 3};
    d.append(static_cast<char>(prefix | sizeBits[size]));
    // Value bytes go low byte first, so 0xFF19 with size 2 appends 0x19 and then 0xFF.
    for (int i = 0; i < size; ++i)
        d.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int SizeFor(uint32_t v)
{
    return v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : 4;
}

} // namespace

QByteArray BuildVendorDescriptor(uint16_t usagePage, uint16_t usage, const std::vector<SimReportSpec>& reports)
{
    QByteArray d;
    Item(d, 0x04, usagePage, 2); // Usage Page
    Item(d, 0x08, usage, SizeFor(usage));
    Item(d, 0xA0, 0x01, 1);      // Collection (Application)
    Item(d, 0x14, 0, 1);         // Logical Minimum 0
    // Written in two bytes because HID logical limits are signed, and a single byte 0xFF would
    // read as -1.
    Item(d, 0x24, 0xFF, 2);      // Logical Maximum 255
    Item(d, 0x74, 8, 1);         // Report Size 8
    for (const SimReportSpec& r : reports) {
        Item(d, 0x84, r.id, 1);  // Report ID
        // Report Count is the number of data bytes. The keyboard's report 19 has 8*32*3+5 = 773 of
        // them, so SizeFor gives two bytes.
        Item(d, 0x94, r.dataBytes, SizeFor(r.dataBytes));
        Item(d, 0x08, 0x01, 1);  // Usage (vendor 1)
        // Input maps to 0x80, Output to 0x90, and every other type to Feature, 0xB0.
        const uint8_t main = r.type == HidReportType::Input ? 0x80 : r.type == HidReportType::Output ? 0x90 : 0xB0;
        Item(d, main, 0x02, 1);  // Data, Variable, Absolute
    }
    // End Collection carries no data, so size 0 yields the single byte 0xC0.
    Item(d, 0xC0, 0, 0);         // End Collection
    return d;
}

QByteArray KeyboardDescriptor()
{
    return BuildVendorDescriptor(0xFF19, 0xFF19,
                                 {{HidReportType::Input, 8, 63},
                                  {HidReportType::Output, 8, 63},
                                  {HidReportType::Feature, 16, 7},
                                  {HidReportType::Feature, 19, 8 * 32 * 3 + 5},
                                  {HidReportType::Feature, 20, 15},
                                  {HidReportType::Feature, 5, 134},
                                  {HidReportType::Feature, 6, 7}});
}

QByteArray DongleDescriptor()
{
    return BuildVendorDescriptor(0xFF19, 0xFF19,
                                 {{HidReportType::Input, 6, 8},
                                  {HidReportType::Feature, 16, 1},
                                  {HidReportType::Feature, 17, 1},
                                  {HidReportType::Feature, 18, 3 + 128},
                                  {HidReportType::Feature, 19, 3},
                                  {HidReportType::Feature, 32, 8},
                                  {HidReportType::Feature, 33, 1},
                                  {HidReportType::Feature, 34, 128}});
}

/*
 * Checks the HID report descriptor parser against recorded descriptors of four devices, against
 * the simulated keyboard and dongle, against small hand-made broken inputs and against random
 * mutations of the recordings. Each case feeds bytes to ParseReportDescriptor and compares what it
 * returns: usage page and usage, the byte length of input, output and feature reports, and the set
 * of report ids of each report type. Ids gathers those ids from the value caps of one type, so the
 * comparisons ignore order and repeats.
 */
#include "descriptor_fixtures.h"
#include "platform/hid/hid_descriptor.h"
#include "sim/sim_descriptor.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// A set is used, so several value caps with the same ReportID count once and the order of the caps
// does not matter.
std::set<int> Ids(const HidDescriptorInfo& info, HidReportType t)
{
    std::set<int> ids;
    for (const HidValueCap& c : info.ValueCaps[static_cast<int>(t)])
        ids.insert(c.ReportID);
    return ids;
}

} // namespace

// The boot keyboard expects id 0 for its input and output reports, so a report declared without
// any report id item is recorded with ReportID 0, while an explicit report id item of 0 is refused
// further down.
TEST(HidDescriptor, RecordedDescriptors)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        uint16_t page, usage, in, out, feature;
        std::set<int> inIds, outIds, featureIds;
    } cases[] = {
        {"keyboard", KeyboardVendorFixture(), 0xFF19, 0xFF19, 64, 64, 774, {8}, {8}, {5, 6, 16, 19, 20}},
        {"dongle", DongleVendorFixture(), 0xFF19, 0xFF19, 9, 0, 132, {6}, {}, {16, 17, 18, 19, 32, 33, 34}},
        {"boot keyboard", BootKeyboardFixture(), 0x0001, 0x0006, 9, 2, 0, {0}, {0}, {}},
        {"wheel mouse", WheelMouseFixture(), 0x0001, 0x0002, 5, 0, 0, {1}, {}, {}},
    };
    for (const Case& c : cases) {
        QString error;
        const auto info = ParseReportDescriptor(c.bytes, &error);
        // ASSERT stops at the first descriptor that fails to parse, because every check below
        // dereferences the result.
        ASSERT_TRUE(info) << c.name << ": " << error.toStdString();
        EXPECT_EQ(info->Caps.UsagePage, c.page) << c.name;
        EXPECT_EQ(info->Caps.Usage, c.usage) << c.name;
        EXPECT_EQ(info->Caps.InputReportByteLength, c.in) << c.name;
        EXPECT_EQ(info->Caps.OutputReportByteLength, c.out) << c.name;
        EXPECT_EQ(info->Caps.FeatureReportByteLength, c.feature) << c.name;
        EXPECT_EQ(Ids(*info, HidReportType::Input), c.inIds) << c.name;
        EXPECT_EQ(Ids(*info, HidReportType::Output), c.outIds) << c.name;
        EXPECT_EQ(Ids(*info, HidReportType::Feature), c.featureIds) << c.name;
    }
}

// Only the three byte lengths are compared; the dongle's output length is checked against 0, the
// value its recording also gives in the first test.
TEST(HidDescriptor, SimulatedDevicesDescribeThemselvesLikeTheRecordings)
{
    const auto kb = ParseReportDescriptor(KeyboardDescriptor());
    const auto kbRec = ParseReportDescriptor(KeyboardVendorFixture());
    ASSERT_TRUE(kb && kbRec);
    EXPECT_EQ(kb->Caps.InputReportByteLength, kbRec->Caps.InputReportByteLength);
    EXPECT_EQ(kb->Caps.OutputReportByteLength, kbRec->Caps.OutputReportByteLength);
    EXPECT_EQ(kb->Caps.FeatureReportByteLength, kbRec->Caps.FeatureReportByteLength);
    const auto dg = ParseReportDescriptor(DongleDescriptor());
    const auto dgRec = ParseReportDescriptor(DongleVendorFixture());
    ASSERT_TRUE(dg && dgRec);
    EXPECT_EQ(dg->Caps.InputReportByteLength, dgRec->Caps.InputReportByteLength);
    EXPECT_EQ(dg->Caps.OutputReportByteLength, 0);
    EXPECT_EQ(dg->Caps.FeatureReportByteLength, dgRec->Caps.FeatureReportByteLength);
}

TEST(HidDescriptor, MalformedDescriptorsAreRefused)
{
    // Each input breaks exactly one rule: 0x06 announces a two-byte item but one byte follows, and
    // 0xFE opens a long item whose size byte promises 5 data bytes when only one follows.
    const QByteArray cases[] = {
        Bytes({0x06, 0x19}),                         // item cut short
        Bytes({0x06, 0x19, 0xFF, 0xA1, 0x01}),       // collection never closed
        Bytes({0xC0}),                               // end without collection
        Bytes({0xB4}),                               // pop without push
        Bytes({0x85, 0x00}),                         // report id 0
        Bytes({0xFE, 0x05, 0x00, 0x01}),             // long item running past the end
    };
    for (const QByteArray& bytes : cases) {
        QString error;
        EXPECT_FALSE(ParseReportDescriptor(bytes, &error)) << bytes.toHex().toStdString();
        // A refusal must also carry a reason, so an empty error string fails the case even when
        // parsing returned nothing.
        EXPECT_FALSE(error.isEmpty());
    }
    // An empty descriptor is no error: the device just has no reports.
    const auto empty = ParseReportDescriptor(QByteArray());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Caps.InputReportByteLength, 0);
}

TEST(HidDescriptor, MutatedDescriptorsNeverCrash)
{
    // The fixed seed makes all 20000 rounds the same on every run, so a crash can be reproduced.
    std::mt19937 rng(1234);
    const QByteArray seeds[] = {KeyboardVendorFixture(), DongleVendorFixture(), BootKeyboardFixture(),
                                WheelMouseFixture()};
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        // Seeds are taken in turn by round, and each copy gets 1 to 4 edits.
        QByteArray b = seeds[round % 4];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position is taken modulo the current size; the isEmpty break below keeps that
            // size above zero, since a truncate at position 0 empties the buffer.
            const int pos = static_cast<int>(rng() % static_cast<uint32_t>(b.size()));
            switch (rng() % 3) {
            // An edit overwrites one byte, cuts everything from pos on, or inserts a random byte
            // at pos.
            case 0: b[pos] = static_cast<char>(rng()); break;
            case 1: b.truncate(pos); break;
            default: b.insert(pos, static_cast<char>(rng())); break;
            }
            if (b.isEmpty())
                break;
        }
        // The result is only counted; what this test catches is a crash or hang inside the parser.
        if (ParseReportDescriptor(b))
            ++parsed;
    }
    EXPECT_GT(parsed, 0); // some mutations stay valid: the parser is not refusing everything
}

/*
 * Tests the HID link between device objects and a simulated bus: which interfaces a device class
 * claims, attach and detach through Poll, command framing and reply waiting, pacing, feature
 * reports, input routing, the device table, base class behaviour and the trace file. Each test
 * builds a SimHost, adds simulated keyboards or dongles, enumerates, then polls a device object so
 * it claims a matching interface. The HidLink fixture shares one keyboard, a ProbeDevice that
 * receives routed input, and a Seen record that Watch fills from the keyboard's ReportSeen signal.
 * Faults set on the simulated keyboard inject stray replies, dropped replies, wrong lengths,
 * unplugs and failed feature reads.
 */
#include "devices/device_r27qd.h"
#include "devices/hid_access.h"
#include "probe_device.h"
#include "sim/sim_descriptor.h"
#include "sim/sim_dongle.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"
#include "sim/sim_keyboard.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

namespace {

// Output reports the simulated device received, with a parallel list of arrival times; entry i of
// both describes the same report.
struct Seen {
    std::vector<QByteArray> outputs;
    std::vector<qint64> times;
};

// Records only reports whose direction is "output", so seen holds what the host wrote and nothing
// it read. The lambda keeps raw pointers, so seen and clock must live as long as the connection
// can fire; in the fixture both are members destroyed with it.
void Watch(SimDevice* dev, Seen* seen, QElapsedTimer* clock)
{
    QObject::connect(dev, &SimDevice::ReportSeen, [seen, clock](const QString& dir, const QByteArray& r) {
        if (dir == "output") {
            seen->outputs.push_back(r);
            seen->times.push_back(clock->nsecsElapsed());
        }
    });
}

class HidLink : public ::testing::Test {
protected:
    // The keyboard is added and enumerated before any test polls, and the clock starts before
    // Watch, so every recorded time is measured from the same start.
    void SetUp() override
    {
        // The sim takes ownership of the keyboard; kb is a non-owning pointer the tests use to set
        // faults, versions and inputs.
        kb = host.Sim().Add(std::make_unique<SimKeyboard>());
        host.Hid()->Enumerate();
        host.routeTo = {&probe};
        clock.start();
        Watch(kb, &seen, &clock);
    }

    // Members are built in declaration order and destroyed in reverse, so host is built before
    // probe and destroyed after it.
    SimHost host;
    SimKeyboard* kb = nullptr;
    ProbeDevice probe;
    Seen seen;
    QElapsedTimer clock;
};

} // namespace

// The keyboard as built is claimed: Poll returns 1 and the object is open. Changing any single
// property (usage page, usage, report size, output report id, vendor or product id) makes Poll
// return 0.
TEST(HidMatching, OnlyTheRightInterfaceIsClaimed)
{
    struct Case {
        const char* name;
        std::function<void(SimKeyboard*)> change;
        bool claimed;
    } cases[] = {
        {"as built", [](SimKeyboard*) {}, true},
        {"other usage page",
         [](SimKeyboard* k) {
             k->SetDescriptor(BuildVendorDescriptor(0xFF00, 0xFF19, {{HidReportType::Input, 8, 63},
                                                                     {HidReportType::Output, 8, 63}}));
         },
         false},
        {"other usage",
         [](SimKeyboard* k) {
             k->SetDescriptor(BuildVendorDescriptor(0xFF19, 0x0001, {{HidReportType::Input, 8, 63},
                                                                     {HidReportType::Output, 8, 63}}));
         },
         false},
        {"32-byte reports",
         [](SimKeyboard* k) {
             // Payload size 31 instead of 63: with the report id byte that is a 32-byte report
             // rather than 64, and the claim is refused.
             k->SetDescriptor(BuildVendorDescriptor(0xFF19, 0xFF19, {{HidReportType::Input, 8, 31},
                                                                     {HidReportType::Output, 8, 31}}));
         },
         false},
        {"output report with another id",
         [](SimKeyboard* k) {
             k->SetDescriptor(BuildVendorDescriptor(0xFF19, 0xFF19, {{HidReportType::Input, 8, 63},
                                                                     {HidReportType::Output, 9, 63}}));
         },
         false},
        {"other product", [](SimKeyboard* k) { k->SetIds(0x062A, 0x8558); }, false},
        {"other vendor", [](SimKeyboard* k) { k->SetIds(0x062B, 0x8557); }, false},
    };
    for (const Case& c : cases) {
        // A fresh host per case, so a keyboard from one case is never still on the bus for the
        // next.
        SimHost host;
        auto kb = std::make_unique<SimKeyboard>();
        c.change(kb.get());
        host.Sim().Add(std::move(kb));
        host.Hid()->Enumerate();
        ProbeDevice probe;
        EXPECT_EQ(probe.Poll(), c.claimed ? 1 : 0) << c.name;
        EXPECT_EQ(probe.IsOpen(), c.claimed) << c.name;
    }
}

// The dongle is claimed only with a single input report of id 6 and 8 data bytes; an output
// report, a 9-byte payload or id 7 each prevent the claim.
TEST(HidMatching, DongleNeedsNineByteInputAndNoOutput)
{
    struct Case {
        const char* name;
        QByteArray descriptor;
        bool claimed;
    } cases[] = {
        {"as built", DongleDescriptor(), true},
        {"with an output report",
         BuildVendorDescriptor(0xFF19, 0xFF19, {{HidReportType::Input, 6, 8}, {HidReportType::Output, 6, 8}}),
         false},
        {"ten-byte input", BuildVendorDescriptor(0xFF19, 0xFF19, {{HidReportType::Input, 6, 9}}), false},
        {"input report 7", BuildVendorDescriptor(0xFF19, 0xFF19, {{HidReportType::Input, 7, 8}}), false},
    };
    for (const Case& c : cases) {
        SimHost host;
        auto dongle = std::make_unique<SimDongle>();
        dongle->SetDescriptor(c.descriptor);
        host.Sim().Add(std::move(dongle));
        host.Hid()->Enumerate();
        TClassDeviceR27QD device;
        device.Poll();
        EXPECT_EQ(device.IsOpen(), c.claimed) << c.name;
    }
}

TEST(HidMatching, TwoKeyboardsTheFirstListedIsClaimed)
{
    SimHost host;
    host.Sim().Add(std::make_unique<SimKeyboard>("first"));
    host.Sim().Add(std::make_unique<SimKeyboard>("second"));
    host.Hid()->Enumerate();
    ProbeDevice probe;
    ASSERT_EQ(probe.Poll(), 1);
    EXPECT_EQ(probe.HidDevice->Path(), "sim:first");
    const auto devices = host.Hid()->Devices();
    ASSERT_EQ(devices.size(), 2u);
    // Claiming the first keyboard checks out only that one; the second stays free for another
    // object of the same class.
    EXPECT_FALSE(devices[1]->IsCheckedOut());
    // A second object of the same model takes the one left.
    ProbeDevice other;
    ASSERT_EQ(other.Poll(), 1);
    EXPECT_EQ(other.HidDevice->Path(), "sim:second");
}

TEST_F(HidLink, AttachAndDetachThroughPoll)
{
    kb->SetVersion(0x0010);
    // Replug makes the bus report the keyboard again so the new version is read; Pump runs before
    // each Poll so the bus change has been delivered.
    host.Sim().Replug(kb); // pick up the new version
    Pump();
    ASSERT_EQ(probe.Poll(), 1);
    EXPECT_EQ(probe.attached, 1);
    EXPECT_EQ(probe.AttachSerial, 1);
    EXPECT_EQ(probe.FirmwareVersion, 0x0010);
    EXPECT_EQ(probe.ProductName, kb->Info().ProductName);
    EXPECT_TRUE(probe.FirmwareAccepted);
    EXPECT_TRUE(probe.Probed);
    EXPECT_EQ(probe.Poll(), 0); // nothing changed

    probe.DeviceReady = true;
    probe.UpdateAvailable = true;
    probe.UpdateDeselected = false;
    probe.FirmwareLines << "x";
    probe.ProfilePrograms[2] = "/usr/bin/game";
    host.Sim().Unplug(kb);
    Pump();
    // Poll returns -1 on detach, and every per-device field set above is reset, including the
    // update state and the program linked to profile 2.
    EXPECT_EQ(probe.Poll(), -1);
    EXPECT_EQ(probe.HidDevice, nullptr);
    EXPECT_EQ(probe.FirmwareVersion, -1);
    EXPECT_TRUE(probe.ProductName.isEmpty());
    EXPECT_FALSE(probe.DeviceReady);
    EXPECT_FALSE(probe.UpdateAvailable);
    EXPECT_TRUE(probe.UpdateDeselected);
    EXPECT_TRUE(probe.FirmwareLines.isEmpty());
    EXPECT_TRUE(probe.ProfilePrograms[2].isEmpty());
    EXPECT_EQ(probe.detached, 1);
    EXPECT_EQ(probe.Poll(), 0);
    // After detach the interface is checked in and dropped from the controller's list, so only a
    // later Plug can bring it back.
    EXPECT_TRUE(host.Hid()->Devices().empty()); // checked in and gone

    host.Sim().Plug(kb);
    Pump();
    EXPECT_EQ(probe.Poll(), 1);
    // AttachSerial counts attaches across the object's life: the reattach makes it 2.
    EXPECT_EQ(probe.AttachSerial, 2);
}

TEST_F(HidLink, FirmwareOutsideTheRangeGetsNoReports)
{
    // Version 0x0006 is refused where 0x0010 was accepted; the object still attaches but sends
    // nothing and ignores the keyboard's input.
    kb->SetVersion(0x0006);
    host.Sim().Replug(kb);
    Pump();
    ASSERT_EQ(probe.Poll(), 1);
    EXPECT_FALSE(probe.FirmwareAccepted);
    EXPECT_FALSE(probe.SendCommand(1, 0, nullptr, 0));
    uint8_t buf[15];
    EXPECT_FALSE(probe.GetFeatureReport(20, buf, 15));
    EXPECT_TRUE(seen.outputs.empty());
    kb->SendInput(QByteArray(64, '\x08'));
    Pump(5);
    EXPECT_TRUE(probe.received.empty());
}

TEST_F(HidLink, CommandFraming)
{
    ASSERT_EQ(probe.Poll(), 1);
    const uint8_t data[] = {0xAA, 0xBB, 0xCC};
    EXPECT_TRUE(probe.SendCommand(5, 0x1234, data, 3));
    ASSERT_EQ(seen.outputs.size(), 1u);
    QByteArray expected(64, '\0');
    // Worked frame: report id 8, command 5, the 16-bit argument 0x1234 low byte first (0x34,
    // 0x12), data length 3, the three data bytes, then zero padding to 64 bytes.
    const uint8_t head[] = {8, 5, 0x34, 0x12, 3, 0xAA, 0xBB, 0xCC};
    for (int i = 0; i < 8; ++i)
        expected[i] = static_cast<char>(head[i]);
    EXPECT_EQ(seen.outputs[0].toHex(' '), expected.toHex(' '));
    EXPECT_FALSE(probe.CommandBusy);
    EXPECT_EQ(probe.LastReplyCommand, 5u);

    // 252 data bytes never go out; 251 do (cut to the report).
    std::vector<uint8_t> big(252, 1);
    // The 252-byte call writes no report at all. With 251 the length byte at index 4 still reads
    // 251 although only 59 data bytes fit after the 5 header bytes.
    EXPECT_FALSE(probe.SendCommand(5, 0, big.data(), 252));
    EXPECT_EQ(seen.outputs.size(), 1u);
    EXPECT_TRUE(probe.SendCommand(5, 0, big.data(), 251));
    EXPECT_EQ(seen.outputs.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(seen.outputs[1][4]), 251);
}

TEST_F(HidLink, AReplyWithAnotherCodeDoesNotEndTheWait)
{
    ASSERT_EQ(probe.Poll(), 1);
    // The keyboard first sends a reply carrying command code 1; the wait continues until code 2
    // arrives, and both replies still reach received.
    kb->Faults().otherCodeFirst = 1;
    kb->Faults().replyDelayMs = 20;
    EXPECT_TRUE(probe.SendCommand(2, 0, nullptr, 0));
    ASSERT_EQ(probe.received.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(probe.received[0][0]), 1); // the stray status came first
    EXPECT_EQ(static_cast<uint8_t>(probe.received[1][0]), 2);
}

TEST_F(HidLink, NoReplyTimesOut)
{
    ASSERT_EQ(probe.Poll(), 1);
    kb->Faults().dropReplies = 1;
    // dropReplies leaves the first command unanswered, so SendCommand returns false at its timeout
    // and clears CommandBusy.
    ScopedFastClock fast(100); // 5000 ms pass in about 50
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(probe.SendCommand(1, 0, nullptr, 0));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(probe.CommandBusy);
    EXPECT_TRUE(probe.SendCommand(1, 0, nullptr, 0)); // the next one is answered
}

TEST_F(HidLink, WrongReplyLengthIsNotAccepted)
{
    ASSERT_EQ(probe.Poll(), 1);
    kb->Faults().wrongReplyLength = 1;
    ScopedFastClock fast(100);
    EXPECT_FALSE(probe.SendCommand(1, 0, nullptr, 0));
    // A reply of the wrong length neither ends the wait nor reaches received.
    EXPECT_TRUE(probe.received.empty());
}

TEST_F(HidLink, UnplugDuringAWaitFailsTheCommandAndThePollReattaches)
{
    ASSERT_EQ(probe.Poll(), 1);
    // The keyboard drops off the bus and comes back while the host waits.
    kb->Faults().unplugOnWrite = 1;
    kb->Faults().replugAfterUnplug = true;
    // Polling from DeviceChange lets the object detach and reattach while SendCommand is waiting,
    // without any poll from the test; AttachSerial reaching 2 shows the reattach happened.
    QObject::connect(host.Hid(), &HidController::DeviceChange, [&] { probe.Poll(); });
    EXPECT_FALSE(probe.SendCommand(1, 0, nullptr, 0));
    Pump(5);
    EXPECT_TRUE(probe.IsOpen());
    EXPECT_EQ(probe.AttachSerial, 2);
    EXPECT_EQ(probe.detached, 1);
    EXPECT_TRUE(probe.SendCommand(1, 0, nullptr, 0));
}

TEST_F(HidLink, ExchangesKeepTwoMillisecondsApart)
{
    ASSERT_EQ(probe.Poll(), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(probe.SendCommand(1, 0, nullptr, 0));
    ASSERT_EQ(seen.times.size(), 5u);
    for (size_t i = 1; i < seen.times.size(); ++i)
        EXPECT_GE(seen.times[i] - seen.times[i - 1], 2'000'000) << i; // nanoseconds
}

TEST_F(HidLink, FeatureReportsUseExactLengths)
{
    ASSERT_EQ(probe.Poll(), 1);
    uint8_t block[15] = {};
    EXPECT_TRUE(probe.GetFeatureReport(20, block, 15));
    EXPECT_EQ(std::vector<uint8_t>(block, block + 15),
              std::vector<uint8_t>(kb->StoredBlock().begin(), kb->StoredBlock().end()));
    // Report 20 is 15 bytes long; asking for 14 or 0 bytes fails rather than truncating.
    EXPECT_FALSE(probe.GetFeatureReport(20, block, 14)); // the device knows its length
    EXPECT_FALSE(probe.GetFeatureReport(20, block, 0));
    uint8_t layout[7] = {};
    EXPECT_TRUE(probe.GetFeatureReport(16, layout, 7));
    EXPECT_EQ(layout[2], 6);
    kb->Faults().failGetFeature = {20};
    EXPECT_FALSE(probe.GetFeatureReport(20, block, 15));
    // Feature writes fail on this keyboard, as does a null buffer.
    EXPECT_FALSE(probe.SetFeatureReport(20, block, 15)); // the keyboard takes no settings by feature
    EXPECT_FALSE(probe.SetFeatureReport(20, nullptr, 15));
}

TEST_F(HidLink, CommandsToADeviceWithoutOutputReportFailAtOnce)
{
    host.Sim().Add(std::make_unique<SimDongle>());
    host.Hid()->Enumerate();
    TClassDeviceR27QD dongle;
    ASSERT_EQ(dongle.Poll(), 1);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(dongle.SendCommand(1, 0, nullptr, 0));
    // With no output report there is nothing to wait for: the call must fail well under 100 ms,
    // not at a reply timeout.
    EXPECT_LT(t.elapsed(), 100);
}

TEST_F(HidLink, InputGoesToTheFirstObjectThatAcceptsIt)
{
    ASSERT_EQ(probe.Poll(), 1);
    ProbeDevice second; // has no device: never accepts
    // Routing tries objects in list order; second holds no device, so the report passes on to
    // probe.
    host.routeTo = {&second, &probe};
    QByteArray report(64, '\0');
    report[0] = 8;
    // Byte 1 of a report with id 8 is the command code, shown as LastReplyCommand 17.
    report[1] = 17;
    kb->SendInput(report);
    Pump(5);
    EXPECT_TRUE(second.received.empty());
    ASSERT_EQ(probe.received.size(), 1u);
    EXPECT_EQ(probe.LastReplyCommand, 17u);

    // Another report id or length reaches nobody.
    report[0] = 9;
    kb->SendInput(report);
    // Report id 9 and a 10-byte report both fail the id and length check, so received keeps its
    // single entry.
    kb->SendInput(QByteArray(10, '\x08'));
    Pump(5);
    EXPECT_EQ(probe.received.size(), 1u);
}

TEST(DeviceTable, DemoObjectsAreAvailableWithoutHardware)
{
    SimHost host;
    QString error;
    // With demo objects requested, the table holds two virtual objects; each reports available and
    // attaches on every Poll but never opens a device.
    ASSERT_TRUE(CreateDeviceTable(true, &error));
    ASSERT_EQ(DeviceCount, 2);
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        EXPECT_TRUE(d->IsVirtual());
        EXPECT_TRUE(d->IsAvailable(false));
        EXPECT_EQ(d->Poll(), 1);
        EXPECT_EQ(d->Poll(), 1); // a virtual object attaches on every poll
        EXPECT_FALSE(d->IsOpen());
    }
    DestroyDeviceTable();
    EXPECT_EQ(DeviceCount, 0);
    // Destroying the table resets DeviceCount to 0 and nulls the slots.
    EXPECT_EQ(DeviceTable[0], nullptr);

    ASSERT_TRUE(CreateDeviceTable(false));
    EXPECT_FALSE(DeviceTable[0]->IsAvailable(false));
    // Without demo objects and with no hardware on the simulated bus, the first object is not
    // available and Poll reports no change.
    EXPECT_EQ(DeviceTable[0]->Poll(), 0);
}

TEST(DeviceClass, BaseBehaviours)
{
    SimHost host;
    ProbeDevice d;
    d.CurrentProfile = 2;
    d.SelectProfile(5);
    // 5 and -1 are both ignored, leaving profile 2; 4 is accepted.
    d.SelectProfile(-1);
    EXPECT_EQ(d.CurrentProfile, 2);
    d.SelectProfile(4);
    EXPECT_EQ(d.CurrentProfile, 4);

    d.ShowPage(4);
    EXPECT_EQ(d.RequestedPage, 4);
    EXPECT_EQ(d.GetPageId(3), -1);
    EXPECT_EQ(d.GetPageId(1), 88);
    EXPECT_EQ(d.GetPageCaptionId(-1), -1);

    d.ProfilePrograms[1] = "/Games/Run.bin";
    d.AppliedProfile = 3;
    // The profile that holds the link, whichever was applied last.
    EXPECT_EQ(d.FindProfileForProgram(1, "/games/run.BIN"), 1);
    EXPECT_EQ(d.FindProfileForProgram(1, "/games/other"), -1);
    EXPECT_EQ(d.FindProfileForProgram(7, "/games/run.bin"), -1);

    // While a firmware update runs, the device being updated counts as there.
    EXPECT_FALSE(d.IsAvailable(true));
    // FirmwareUpdate() returns shared state; it is reset to {} afterwards so later tests do not
    // see an update in progress.
    FirmwareUpdate() = {true, true, &d};
    EXPECT_TRUE(d.IsAvailable(true));
    FirmwareUpdate() = {};
}

TEST(DeviceClass, KeyboardSettingsAreReadAtConstruction)
{
    SimHost host;
    QFile f(host.ConfigFolder() + "config_V618.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Setting]\nActiveProfile=7\nActivePage=1\n");
    f.close();
    TClassDevice5126 kb;
    // ActiveProfile=7 is read as profile 0 while ActivePage=1 stays 1; in the second file
    // ActiveProfile=3 is kept and ActivePage=3 reads as page 2.
    EXPECT_EQ(kb.ActiveProfile, 0);
    EXPECT_EQ(kb.CurrentProfile, 0);
    EXPECT_EQ(kb.CurrentPage, 1);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Setting]\nActiveProfile=3\nActivePage=3\n");
    f.close();
    TClassDevice5126 kb2;
    EXPECT_EQ(kb2.ActiveProfile, 3);
    EXPECT_EQ(kb2.AppliedProfile, 3);
    EXPECT_EQ(kb2.CurrentPage, 2);
}

TEST(DeviceClass, FirmwareFileNames)
{
    SimHost host;
    TClassDevice5126 kb;
    int version = 0, sum = 0;
    EXPECT_TRUE(kb.ParseFirmwareFileName("XF-5126-QB4410C-200521-1.00-0007-4FA1.hex", &version, &sum));
    // The version field is hex: "0007" gives 7 and "0012" gives 0x12, that is 18. The trailing
    // checksum field is optional and -1 when absent.
    EXPECT_EQ(version, 7);
    EXPECT_EQ(sum, 0x4FA1);
    EXPECT_TRUE(kb.ParseFirmwareFileName("XF-5126-QB4410C-200521-1.00-0012.HEX", &version, &sum));
    EXPECT_EQ(version, 0x12);
    EXPECT_EQ(sum, -1);
    // The extension must be .hex in either case, and the model number must be this class's own.
    EXPECT_FALSE(kb.ParseFirmwareFileName("XF-5126-QB4410C-200521-1.00-0007-4FA1.bin", &version, &sum));
    EXPECT_FALSE(kb.ParseFirmwareFileName("XF-9999-QB4410C-200521-1.00-0007-4FA1.hex", &version, &sum));
    TClassDeviceR27QD dongle;
    // The dongle has its own name pattern; "0102" gives version 0x102 and "ABCD" the checksum.
    EXPECT_TRUE(dongle.ParseFirmwareFileName("XF-DualKM-Dongle-QB772RP-6-210101-1.02-0102-ABCD.hex", &version, &sum));
    EXPECT_EQ(version, 0x102);
    EXPECT_EQ(sum, 0xABCD);
}

TEST_F(HidLink, TraceShowsEveryExchangedReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trace.txt");
    ASSERT_TRUE(host.Hid()->Trace().Open(path));
    ASSERT_EQ(probe.Poll(), 1);
    ASSERT_TRUE(probe.SendCommand(1, 0, nullptr, 0));
    uint8_t block[15];
    ASSERT_TRUE(probe.GetFeatureReport(20, block, 15));
    kb->Faults().failGetFeature = {16};
    uint8_t layout[7];
    EXPECT_FALSE(probe.GetFeatureReport(16, layout, 7));
    host.Hid()->Trace().Close();

    QStringList lines;
    for (const TraceLine& t : ReadTrace(path))
        lines << t.text;
    // One line each for the open, the command written, its reply, the feature read and the failed
    // feature read.
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "sim:keyboard -- opened");
    EXPECT_TRUE(lines[1].startsWith("sim:keyboard -> output 8 01 00 00 00 00")) << lines[1].toStdString();
    // The command line reads "sim:keyboard -> output" then the report id 8 and 63 data bytes: 67
    // tokens separated by 66 spaces.
    EXPECT_EQ(lines[1].count(' '), 3 + 63);
    EXPECT_TRUE(lines[2].startsWith("sim:keyboard <- input 8 01 ")) << lines[2].toStdString();
    const auto& b = kb->StoredBlock();
    // Feature data appears as space-separated hex of exactly the 15 bytes read.
    EXPECT_EQ(lines[3], "sim:keyboard <- feature 20 " + QByteArray(reinterpret_cast<const char*>(b.data()), 15).toHex(' '));
    // A failed read is traced with its report id and FAILED in place of data.
    EXPECT_EQ(lines[4], "sim:keyboard <- feature 16 FAILED");
}

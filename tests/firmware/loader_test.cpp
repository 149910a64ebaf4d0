// Firmware transfers against the simulated keyboard's loader: the order of
// the reports, what a window is told, and how each fault of the keyboard
// ends.
#include "devices/builtin_firmware.h"
#include "firmware_fixture.h"
#include "sim/sim_descriptor.h"

namespace {

using States = std::vector<int>;

class Loader : public FirmwareFixture {};

// The requests of one undisturbed pass over a region of `size` bytes.
QStringList OnePass(int size, bool withRun)
{
    QStringList expected;
    for (int b = 0; b < 9; ++b)
        expected << QStringLiteral("hs %1").arg(b);
    expected << "start" << QStringLiteral("erase %1").arg((size + 127) / 128);
    for (const char* command : {"write", "verify"})
        for (int offset = 0; offset < size; offset += 128)
            expected << QStringLiteral("%1 %2 %3")
                            .arg(command)
                            .arg(0x8000 + offset, 4, 16, QChar('0'))
                            .arg(std::min(128, size - offset));
    if (withRun)
        expected << "run 32";
    return expected;
}

constexpr int BUILTIN_REGION = 27008; // 0x8000..0xE97F

} // namespace

TEST_F(Loader, BuiltInFirmwareReplacesAnOldOne)
{
    Start(0x0006);
    ASSERT_FALSE(kb->FirmwareAccepted);

    const FirmwareUpdateOutcome outcome = Update();

    EXPECT_EQ(outcome.Code, FW_UPDATE_DONE) << outcome.Detail.toStdString();
    EXPECT_EQ(ui.states, (States{222, 224, 226, 228, 230}));
    EXPECT_EQ(LoaderRequests(), OnePass(BUILTIN_REGION, true));
    // Write and verify each drive the bar from 0 to the region's size in 1 KiB steps.
    ASSERT_EQ(ui.ranges.size(), 2u);
    EXPECT_EQ(ui.ranges[1], (std::array<int, 3>{0, BUILTIN_REGION, 0}));
    ASSERT_EQ(ui.progress.size(), 26u);
    EXPECT_EQ(ui.progress.front(), 1024);
    EXPECT_EQ(ui.progress.back(), 26 * 1024);
    EXPECT_EQ(ui.finishes, 2);

    // Back under a new identity, running the new firmware, attached as usual.
    EXPECT_TRUE(kb->IsOpen());
    EXPECT_EQ(kb->FirmwareVersion, 7);
    EXPECT_TRUE(kb->FirmwareAccepted);
    EXPECT_TRUE(kb->DeviceReady);
    EXPECT_TRUE(FlagsCleared());
    // The flash holds the firmware region; the loader's own part was left alone.
    const FirmwareImage& flash = sim->Loader().Flash();
    EXPECT_TRUE(std::equal(BUILTIN_FIRMWARE_IMAGE + 0x8000, BUILTIN_FIRMWARE_IMAGE + BUILTIN_FIRMWARE_SIZE,
                           flash.Data() + 0x8000));
    EXPECT_FALSE(std::equal(BUILTIN_FIRMWARE_IMAGE, BUILTIN_FIRMWARE_IMAGE + 0x8000, flash.Data()));
}

TEST_F(Loader, OrdinaryReportsWaitWhileTheTransferRuns)
{
    // A keyboard with accepted firmware, written again (as the update button does).
    Start(0x0007);
    ASSERT_TRUE(kb->GetFeatureReport(16, nullptr, 7));
    RestartTrace();
    std::vector<bool> ordinary;
    ui.onState = [this, &ordinary](int id) {
        if (id == TEXT_FW_WRITING || id == TEXT_FW_VERIFYING)
            ordinary.push_back(kb->GetFeatureReport(16, nullptr, 7) || kb->SendCommand(1, 0, nullptr, 0));
    };
    ASSERT_EQ(Update().Code, FW_UPDATE_DONE);
    EXPECT_EQ(ordinary, (std::vector<bool>{false, false}));
    // Refused by the program, not by the keyboard: nothing reached it.
    const QString loaderTime = TraceBeforeRun();
    EXPECT_FALSE(loaderTime.contains(" output ")) << loaderTime.toStdString();
    EXPECT_FALSE(loaderTime.contains("feature 16")) << loaderTime.toStdString();
    EXPECT_TRUE(kb->GetFeatureReport(16, nullptr, 7));
    EXPECT_TRUE(kb->SendCommand(1, 0, nullptr, 0));
}

class LoaderRegion : public FirmwareFixture, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(LoaderRegion, SmallFirmwareWithItsLastBlockErased)
{
    // The keyboard's flash holds old firmware everywhere, and writing can
    // only clear bits: a last block that is only partly used must be erased
    // like the others, or its bytes cannot be written.
    const uint16_t end = GetParam();
    const int size = end - 0x7FFF;
    Start(0x0007);
    const QString file = WriteFirmwareFile(Image(0x0008, end), 0x0008);
    const FirmwareUpdateOutcome outcome = Update(file);
    EXPECT_EQ(outcome.Code, FW_UPDATE_DONE) << outcome.Detail.toStdString();
    EXPECT_EQ(LoaderRequests(), OnePass(size, true));
    EXPECT_EQ(kb->FirmwareVersion, 8);
}

// 256 bytes: two blocks, two writes, two verifies. 192 bytes: the second block half used.
INSTANTIATE_TEST_SUITE_P(Ends, LoaderRegion, ::testing::Values(uint16_t{0x80FF}, uint16_t{0x80BF}));

struct FaultCase {
    const char* name;
    std::function<void(SimFaults&)> fault;
    States states;
    bool updated;
    const char* detail; // part of the reason given
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoaderFault : public FirmwareFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LoaderFault, EndsInItsState)
{
    const FaultCase& c = GetParam();
    Start(0x0006);
    c.fault(sim->Faults());
    const FirmwareUpdateOutcome outcome = Update();
    EXPECT_EQ(ui.states, c.states);
    EXPECT_EQ(outcome.Code, c.updated ? FW_UPDATE_DONE : FW_UPDATE_FAILED);
    EXPECT_EQ(outcome.StateTextId, c.states.back());
    EXPECT_TRUE(outcome.Detail.contains(QLatin1String(c.detail))) << outcome.Detail.toStdString();
    EXPECT_TRUE(FlagsCleared());
}

const FaultCase kFaultCases[] = {
    {"HandshakeRefusedOnce", [](SimFaults& f) { f.refuseHandshakeBlock = 3, f.refuseHandshakes = 1; },
     {222, 223, 222, 224, 226, 228, 230}, true, ""},
    {"HandshakeAlwaysRefusedAtBlock5", [](SimFaults& f) { f.refuseHandshakeBlock = 4, f.refuseHandshakes = 99; },
     {222, 223, 222, 223, 222, 223, 222, 223, 222, 223}, false, "refused handshake block 5"},
    {"HandshakeAlwaysRefusedAtItsFirstBlock", [](SimFaults& f) { f.refuseHandshakeBlock = 0, f.refuseHandshakes = 99; },
     {222, 223, 222, 223, 222, 223, 222, 223, 222, 223}, false, "did not take the start"},
    {"NotReadyForAWhile", [](SimFaults& f) { f.loaderNotReady = 60; }, {222, 224, 226, 228, 230}, true, ""},
    {"NotReadyLongerThanARequestWaits", [](SimFaults& f) { f.loaderNotReady = 150; },
     {222, 223, 222, 224, 226, 228, 230}, true, ""},
    {"AnswerWithAWrongSum", [](SimFaults& f) { f.loaderBadAnswerSum = 1; }, {222, 223, 222, 224, 226, 228, 230}, true,
     ""},
    {"AnswerForAnotherAddress", [](SimFaults& f) { f.loaderBadAnswerAddress = 1; },
     {222, 223, 222, 224, 226, 228, 230}, true, ""},
    {"FlashErrorAtAnAddress", [](SimFaults& f) { f.loaderErrorAddress = 0x8400; },
     {222, 224, 225, 224, 225, 224, 225, 224, 225, 224, 225}, false, "write at 0x8400 with status 5"},
    {"OneVerifyMismatch", [](SimFaults& f) { f.loaderVerifyMismatch = 1; }, {222, 224, 226, 227, 224, 226, 228, 230},
     true, ""},
    {"VerifyNeverMatches", [](SimFaults& f) { f.loaderVerifyMismatch = 1000; },
     {222, 224, 226, 227, 224, 226, 227, 224, 226, 227, 224, 226, 227, 224, 226, 227}, false, "the keyboard holds"},
    {"NoReenumeration", [](SimFaults& f) { f.loaderNoReenumeration = true; }, {222, 224, 226, 228, 229}, false,
     "did not restart"},
    {"BackOnlyAfter45Seconds", [](SimFaults& f) { f.loaderReturnDelayMs = 45000; }, {222, 224, 226, 228, 229}, false,
     "did not come back"},
    {"BackAtTheOldVersion", [](SimFaults& f) { f.loaderReturnOldVersion = true; }, {222, 224, 226, 228, 227}, false,
     "came back at version 0.06 instead of 0.07"},
};

INSTANTIATE_TEST_SUITE_P(Faults, LoaderFault, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(Loader, ANotReadyAnswerIsReadAgainButABadOneEndsTheRequest)
{
    Start(0x0006);
    // Every request but the handshake's and the run is answered once.
    const int answers = static_cast<int>(OnePass(BUILTIN_REGION, false).size()) - 9;
    sim->Faults().loaderNotReady = 5;
    ASSERT_EQ(Update().Code, FW_UPDATE_DONE);
    EXPECT_EQ(LoaderReads(), answers + 5);

    RestartTrace();
    sim->Faults().loaderBadAnswerSum = 1;
    ASSERT_EQ(Update().Code, FW_UPDATE_DONE);
    // The start's answer was read once and not again: the next pass begins
    // with the handshake.
    EXPECT_EQ(LoaderRequests().mid(0, 11), OnePass(0, false).mid(0, 10) << "hs 0");
    EXPECT_EQ(LoaderReads(), answers + 1);
}

TEST_F(Loader, UnplugMidWriteLeavesALoaderThatTakesTheNextUpdate)
{
    Start(0x0006);
    // Handshake 9, start 2, erase 2, then two reports a write: the 11th write's request.
    sim->Faults().unplugOnFeature = 9 + 2 + 2 + 2 * 10 + 1;
    const FirmwareUpdateOutcome outcome = Update();
    EXPECT_EQ(ui.states, (States{222, 224, 225}));
    EXPECT_EQ(outcome.Code, FW_UPDATE_FAILED);
    EXPECT_TRUE(outcome.Detail.contains("went away")) << outcome.Detail.toStdString();
    EXPECT_TRUE(FlagsCleared());
    EXPECT_FALSE(kb->IsOpen());

    // Plugged in again, the keyboard finds no firmware it can start and stays
    // in its loader, at version 0: refused by the program, offered the update.
    host.Sim().Plug(sim);
    ASSERT_TRUE(QelWaitUntil([this] { return kb->IsOpen(); }, 5000));
    EXPECT_EQ(kb->FirmwareVersion, 0);
    EXPECT_FALSE(kb->FirmwareAccepted);
    EXPECT_EQ(MarkFirmwareUpdates(), 1);
    EXPECT_TRUE(kb->UpdateAvailable);

    ui = RecordingUi{};
    EXPECT_EQ(Update().Code, FW_UPDATE_DONE);
    EXPECT_EQ(kb->FirmwareVersion, 7);
}

TEST_F(Loader, AKeyboardWithoutTheLoaderReport)
{
    auto other = std::make_unique<SimKeyboard>();
    other->SetDescriptor(BuildVendorDescriptor(
        0xFF19, 0xFF19,
        {{HidReportType::Input, 8, 63}, {HidReportType::Output, 8, 63}, {HidReportType::Feature, 20, 15}}));
    sim = host.Sim().Add(std::move(other));
    host.Hid()->Enumerate();
    ASSERT_TRUE(CreateDeviceTable(false));
    kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
    PollDeviceTable();
    ASSERT_TRUE(kb->IsOpen());
    const FirmwareUpdateOutcome outcome = Update();
    EXPECT_EQ(ui.states, (States{223}));
    EXPECT_EQ(outcome.Code, FW_UPDATE_FAILED);
    EXPECT_TRUE(FlagsCleared());
}

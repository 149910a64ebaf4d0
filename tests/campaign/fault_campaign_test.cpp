// A seeded fault campaign: random faults of the simulated devices across the
// operations that write to a device or a file, and what must hold after each
// whatever went wrong. The suite runs a few schedules; a long run:
//   QV_CAMPAIGN_SCHEDULES=1000 QV_CAMPAIGN_SEED=N build/bin/test_campaign
// A failure names the seed and the schedule, which replays it alone:
//   QV_CAMPAIGN_SEED=N QV_CAMPAIGN_ONLY=K build/bin/test_campaign
#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "devices/device_table.h"
#include "devices/dongle_profile.h"
#include "devices/firmware_update.h"
#include "devices/keyboard_block.h"
#include "devices/keyboard_profile.h"
#include "devices/light_sync_record.h"
#include "devices/macro_library_file.h"
#include "platform/desktop_settings_memory.h"
#include "sim/sim_dongle.h"
#include "sim/sim_fault_options.h"
#include "sim/sim_keyboard.h"
#include "tests/firmware/firmware_fixture.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <random>

namespace {

enum class Op { LivePush, Save, Attach, FactoryReset, DongleWrite, DongleReset, Firmware, COUNT };

const char* OpName(Op op)
{
    switch (op) {
    case Op::LivePush: return "live push";
    case Op::Save: return "save";
    case Op::Attach: return "attach";
    case Op::FactoryReset: return "factory reset";
    case Op::DongleWrite: return "dongle memory write";
    case Op::DongleReset: return "dongle reset";
    case Op::Firmware: return "firmware transfer";
    case Op::COUNT: break;
    }
    return "?";
}

// Faults a schedule draws from, with the largest count each may get. Faults
// that make a device hold still for good (a loader that never lets go, a
// dongle that is busy forever) are left to the tests of their own: here the
// device must be usable again once the faults are gone.
struct FaultDraw {
    const char* name;
    int maxCount; // 0: a flag
};
constexpr FaultDraw FAULTS[] = {
    {"lost", 3},           {"short-reply", 2},         {"other-code-first", 3}, {"unplug-at", 40},
    {"replug", 0},         {"fail-writes", 0},         {"unplug-at-feature", 40}, {"busy", 4},
    {"wrong-read-data", 2}, {"refuse-handshake", 8},   {"not-ready", 4},        {"bad-answer-sum", 2},
    {"bad-answer-address", 2}, {"verify-mismatch", 2}, {"return-old-version", 0}, {"fail-get-feature", -1},
    {"fail-set-feature", -1},
};
// Feature report ids of both devices, for the fail-*-feature faults.
constexpr int FEATURE_IDS[] = {5, 6, 16, 17, 18, 19, 20, 32, 33, 34};

struct Totals {
    int schedules = 0;
    int faults = 0;
    int filesChecked = 0;
    int failedFlashes = 0;
    int failuresTold = 0; // schedules after which the user was shown a message
    int tornDongleWrites = 0; // dongle writes cut off mid-block, mended at the next attach
    std::array<int, static_cast<size_t>(Op::COUNT)> byOp{};
};

using Files = QMap<QString, QByteArray>;

Files ReadFiles(const QString& folder)
{
    Files out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out[QDir(folder).relativeFilePath(path)] = f.readAll();
    }
    return out;
}

std::span<const uint8_t> Span(const QByteArray& b)
{
    return {reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size())};
}

// A changed file must be a whole new file: every format the program writes
// carries a checksum, so a file cut short or mixed from two writes fails it.
QString WholeFileProblem(const QString& name, const QByteArray& bytes)
{
    if (name.endsWith(QLatin1String(".V618")))
        return ParseProfileRecord(bytes) ? QString() : QStringLiteral("not a whole keyboard profile");
    if (name.endsWith(QLatin1String(".R27QD")))
        return ParseDongleProfile(Span(bytes)) ? QString() : QStringLiteral("not a whole dongle profile");
    if (name.endsWith(QLatin1String("macro.qel"))) {
        std::vector<KeyAssignmentRecord> macros;
        return ParseMacroLibrary(Span(bytes), &macros) ? QString() : QStringLiteral("not a whole macro library");
    }
    if (name.endsWith(QLatin1String("lightSyncData.bin"))) {
        const auto r = ParseLightSyncRecord(Span(bytes));
        return r && bytes == SerializeLightSyncFile(*r) ? QString() : QStringLiteral("not a whole light sync file");
    }
    if (name.endsWith(QLatin1String(".ini")))
        return bytes.isEmpty() ? QStringLiteral("an emptied settings file") : QString();
    return QString();
}

class Campaign {
public:
    explicit Campaign(uint32_t seed) : rng_(seed) {}

    int Draw(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }

    // Three faults at most, on one device or both.
    QString DrawFaults(int* count)
    {
        QStringList entries;
        const int n = 1 + Draw(3);
        for (int i = 0; i < n; ++i) {
            const FaultDraw& f = FAULTS[Draw(static_cast<int>(std::size(FAULTS)))];
            const int where = Draw(3);
            QString e = where == 0 ? QStringLiteral("keyboard:") : where == 1 ? QStringLiteral("dongle:") : QString();
            e += QLatin1String(f.name);
            if (f.maxCount < 0)
                e += QStringLiteral("=%1").arg(FEATURE_IDS[Draw(static_cast<int>(std::size(FEATURE_IDS)))]);
            else if (f.maxCount > 0)
                e += QStringLiteral("=%1").arg(1 + Draw(f.maxCount));
            entries << e;
        }
        *count = n;
        return entries.join(QLatin1Char(','));
    }

private:
    std::mt19937 rng_;
};

class FaultCampaign : public ::testing::Test {
protected:
    void SetUp() override { SetDesktopSettings(std::make_unique<MemoryDesktopSettings>()); }
    void TearDown() override
    {
        FirmwareUpdate() = FirmwareUpdateState{};
        SetDesktopSettings(nullptr);
    }

    static int EnvInt(const char* name, int def)
    {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue(name, &ok);
        return ok ? v : def;
    }

    void RunSchedule(uint32_t seed, int index, Totals& totals);
};

void ClearFaults(SimBackend& sim)
{
    for (const auto& d : sim.Devices())
        d->Faults() = SimFaults{};
}

void FaultCampaign::RunSchedule(uint32_t seed, int index, Totals& totals)
{
    Campaign draw(seed * 7919u + static_cast<uint32_t>(index));
    const Op op = static_cast<Op>(draw.Draw(static_cast<int>(Op::COUNT)));
    int faultCount = 0;
    const QString faults = draw.DrawFaults(&faultCount);
    SCOPED_TRACE(QStringLiteral("seed %1 schedule %2: %3 with QV_SIM_FAULTS=\"%4\"")
                     .arg(seed)
                     .arg(index)
                     .arg(QLatin1String(OpName(op)), faults)
                     .toStdString());

    SimHost host;
    BusyClock clock;
    auto* simKb = host.Sim().Add(std::make_unique<SimKeyboard>());
    auto* simDongle = host.Sim().Add(std::make_unique<SimDongle>());
    simKb->SetStateFile(host.ConfigFolder() + QStringLiteral("simulator/keyboard.state"));
    simDongle->SetStateFile(host.ConfigFolder() + QStringLiteral("simulator/dongle.state"));
    host.Hid()->Enumerate();
    ASSERT_TRUE(CreateDeviceTable(false));
    QObject::connect(host.Hid(), &HidController::DeviceChange, [] { PollDeviceTable(); });
    PollDeviceTable();
    auto* kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
    auto* dongle = dynamic_cast<TClassDeviceR27QD*>(DeviceTable[1]);
    ASSERT_TRUE(kb && kb->IsOpen());
    ASSERT_TRUE(dongle && dongle->IsOpen());
    // Something to save: every schedule changes what it writes.
    kb->CurrentBlock()[SB_BRIGHTNESS] = static_cast<uint8_t>(draw.Draw(6));
    kb->CurrentBlock()[SB_EFFECT] = static_cast<uint8_t>(1 + draw.Draw(9));
    DongleProfile& dp = dongle->Profile(dongle->CurrentProfile);
    dp.Mode = WithDpiLevel(dp.Mode, draw.Draw(6));
    for (int k = 0; k < 4; ++k)
        dp.Buttons[static_cast<size_t>(3 + draw.Draw(13))] = dp.Buttons[static_cast<size_t>(draw.Draw(3))];

    const Files before = ReadFiles(host.ConfigFolder());
    const SimKeyboard::Block storedBefore = simKb->StoredBlock();
    const SimDongle::Memory memoryBefore = simDongle->MemoryBytes();
    QString why;
    ASSERT_TRUE(ArmSimFaults(host.Sim(), faults, &why)) << why.toStdString();
    totals.faults += faultCount;
    ++totals.byOp[static_cast<size_t>(op)];

    QElapsedTimer took;
    took.start();
    FirmwareUpdateOutcome flash;
    switch (op) {
    case Op::LivePush: kb->LivePush(false, false); kb->LivePush(true, false); break;
    case Op::Save: kb->Apply(true); break;
    case Op::Attach:
        host.Sim().Replug(draw.Draw(2) ? static_cast<SimDevice*>(simKb) : simDongle);
        Pump(20);
        PollDeviceTable();
        break;
    case Op::FactoryReset: kb->ResetToDefaults(); break;
    case Op::DongleWrite: dongle->Apply(true); break;
    case Op::DongleReset: dongle->ResetToDefaults(); break;
    case Op::Firmware: {
        FirmwareUpdateRequest request;
        request.Device = kb;
        request.UseDeviceFirmware = true;
        request.Confirm = false;
        flash = RunFirmwareUpdate(request, nullptr);
        break;
    }
    case Op::COUNT: break;
    }
    Pump(10);
    // Each operation has its own time-outs, all far below this: beyond it the
    // program would look frozen.
    EXPECT_LT(took.elapsed(), 20000) << "the operation hung";

    // Old or new, never a mix.
    const Files after = ReadFiles(host.ConfigFolder());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        ++totals.filesChecked;
        if (before.value(it.key()) == it.value())
            continue;
        const QString problem = WholeFileProblem(it.key(), it.value());
        EXPECT_TRUE(problem.isEmpty()) << it.key().toStdString() << ": " << problem.toStdString();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString() << " vanished";
    const SimKeyboard::Block stored = simKb->StoredBlock();
    EXPECT_TRUE(stored == storedBefore || SettingsBlockSealed(stored)) << "the keyboard holds a torn block";
    if (op == Op::LivePush) {
        EXPECT_TRUE(stored == storedBefore) << "a live preview was stored";
    }
    // A save the device did not take is never silent.
    if (!host.messages.isEmpty())
        ++totals.failuresTold;
    if (op == Op::Save && simKb->IsPlugged()) {
        const SettingsBlock& wanted = kb->CurrentBlock();
        const bool taken = std::equal(wanted.begin(), wanted.end(), stored.begin());
        EXPECT_TRUE(taken || !host.messages.isEmpty()) << "the keyboard did not store the save and nobody was told";
    }
    if (op == Op::DongleWrite && simDongle->IsPlugged()) {
        const DongleProfile& active = dongle->Profile(dongle->ActiveProfile);
        bool taken = simDongle->Mode() == active.Mode;
        for (int b = 0; b < SimDongle::BLOCK_COUNT; ++b) {
            const SimDongle::Block block = simDongle->MemoryBlock(b);
            const DongleBlock& want = active.ButtonBlocks[static_cast<size_t>(b)];
            taken = taken && std::equal(want.begin(), want.end(), block.begin());
        }
        EXPECT_TRUE(taken || !host.messages.isEmpty()) << "the dongle did not store the write and nobody was told";
    }

    // The dongle takes a block in two pieces, so a write cut off between
    // them leaves that block torn in its memory, as a real one would be. The
    // program must never take such a block in, and must mend it once the
    // dongle is back on a healthy line.
    int torn = 0;
    for (int b = 0; b < SimDongle::BLOCK_COUNT; ++b) {
        const SimDongle::Block block = simDongle->MemoryBlock(b);
        DongleBlock asBlock;
        std::copy(block.begin(), block.end(), asBlock.begin());
        const bool old = std::equal(block.begin(), block.end(), memoryBefore.begin() + b * SimDongle::BLOCK_SIZE);
        torn += old || DongleBlockSealed(asBlock) ? 0 : 1;
    }
    if (torn > 0) {
        ++totals.tornDongleWrites;
        ClearFaults(host.Sim());
        host.Sim().Replug(simDongle);
        Pump(20);
        PollDeviceTable();
        dongle = dynamic_cast<TClassDeviceR27QD*>(DeviceTable[1]);
        ASSERT_TRUE(dongle && dongle->IsOpen());
        const DongleProfile& active = dongle->Profile(dongle->ActiveProfile);
        for (int b = 0; b < SimDongle::BLOCK_COUNT; ++b) {
            const SimDongle::Block block = simDongle->MemoryBlock(b);
            const DongleBlock& want = active.ButtonBlocks[static_cast<size_t>(b)];
            EXPECT_TRUE(DongleBlockSealed(want)) << "block " << b << " of the active profile is damaged";
            EXPECT_TRUE(std::equal(want.begin(), want.end(), block.begin()))
                << "dongle block " << b << " was not mended at the next attach";
        }
        const Files mended = ReadFiles(host.ConfigFolder());
        for (auto it = mended.cbegin(); it != mended.cend(); ++it) {
            const QString problem = WholeFileProblem(it.key(), it.value());
            EXPECT_TRUE(problem.isEmpty()) << it.key().toStdString() << " after mending: " << problem.toStdString();
        }
    }

    // Nothing left marked busy.
    EXPECT_EQ(kb->WriteDepth, 0);
    EXPECT_EQ(host.readyDepth, 0);
    const FirmwareUpdateState& u = FirmwareUpdate();
    EXPECT_FALSE(u.FirmwareUpdating || u.TransferActive || u.UpdateDevice || u.RunBusy);

    // A failed flash leaves the keyboard to its loader; a second one, on a
    // healthy line, must bring it back.
    if (op == Op::Firmware && flash.Code != FW_UPDATE_DONE) {
        ++totals.failedFlashes;
        ClearFaults(host.Sim());
        if (!simKb->IsPlugged())
            host.Sim().Plug(simKb);
        Pump(20);
        PollDeviceTable();
        kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
        ASSERT_TRUE(kb && kb->IsOpen()) << "the keyboard is not reachable after a failed flash: "
                                        << flash.Detail.toStdString();
        FirmwareUpdateRequest again;
        again.Device = kb;
        again.UseDeviceFirmware = true;
        again.Confirm = false;
        const FirmwareUpdateOutcome second = RunFirmwareUpdate(again, nullptr);
        EXPECT_EQ(second.Code, FW_UPDATE_DONE) << second.Detail.toStdString();
        EXPECT_FALSE(simKb->InLoader());
    }
    ++totals.schedules;
}

TEST_F(FaultCampaign, EveryScheduleLeavesFilesAndDevicesWhole)
{
    const auto seed = static_cast<uint32_t>(EnvInt("QV_CAMPAIGN_SEED", 20261215));
    const int count = EnvInt("QV_CAMPAIGN_SCHEDULES", 40);
    const int only = EnvInt("QV_CAMPAIGN_ONLY", -1);
    Totals totals;
    for (int i = 0; i < count; ++i) {
        if (only >= 0 && i != only)
            continue;
        RunSchedule(seed, i, totals);
        if (HasFatalFailure())
            break;
    }
    std::printf("campaign seed %u: %d schedules, %d faults armed, %d file checks, %d failed flashes recovered,"
                " %d failures told to the user, %d torn dongle blocks mended; by operation:",
                seed, totals.schedules, totals.faults, totals.filesChecked, totals.failedFlashes, totals.failuresTold,
                totals.tornDongleWrites);
    for (size_t o = 0; o < totals.byOp.size(); ++o)
        std::printf(" %s %d%s", OpName(static_cast<Op>(o)), totals.byOp[o], o + 1 < totals.byOp.size() ? "," : "\n");
    EXPECT_EQ(totals.schedules, only >= 0 ? 1 : count);
}

} // namespace

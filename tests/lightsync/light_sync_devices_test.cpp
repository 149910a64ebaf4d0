// Handing the record to the devices of the table, and the editor's steps
// around it (OK saves and sends, Cancel sends the saved record back).
#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "devices/light_sync.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>
#include <vector>

namespace {

// One entry per ApplyLightSync call. The record is copied when a pointer is given, and nullopt
// stands for a null pointer.
struct ApplyCall {
    std::optional<LightSyncRecord> record; // nothing: light sync off
    int a;
    int b;
};

template <typename Model>
class Spy : public Model {
public:
    // This override replaces the model's own ApplyLightSync, so a dispatch reaches no HID code and
    // every call is only recorded.
    void ApplyLightSync(const LightSyncRecord* record, int a, uint8_t b) override
    {
        calls.push_back({record ? std::optional<LightSyncRecord>(*record) : std::nullopt, a, b});
    }
    std::vector<ApplyCall> calls;
};

// The keyboard and the dongle as they are, plus a mouse-kind device that
// takes part, as a future model would.
class LightSyncMouse : public Spy<TClassDeviceR27QD> {
public:
    // The dongle's model answers true here, so its kind counts: LightSyncKindsPresent rises from 1
    // to 3 once this device is available.
    bool SupportsLightSync() override { return true; }
};

class LightSyncDevices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The devices sit in the global DeviceTable at 0..2. TearDown clears the whole table and
        // the count, so CreateDeviceTable and later tests start empty.
        DeviceTable[0] = &keyboard;
        DeviceTable[1] = &dongle;
        DeviceTable[2] = &mouse;
        DeviceCount = 3;
    }
    void TearDown() override
    {
        DeviceTable = {};
        DeviceCount = 0;
    }
    void SetAvailable(bool kb, bool dg, bool ms)
    {
        keyboard.SetVirtual(kb);
        dongle.SetVirtual(dg);
        mouse.SetVirtual(ms);
    }
    void ClearCalls()
    {
        keyboard.calls.clear();
        dongle.calls.clear();
        mouse.calls.clear();
    }

    // Members are destroyed in reverse order of declaration, so declaring host first is what lets
    // it outlive the devices.
    SimHost host; // outlives the devices
    Spy<TClassDevice5126> keyboard;
    Spy<TClassDeviceR27QD> dongle;
    LightSyncMouse mouse;
};

enum class Got { Nothing, Record, Off, NoRecordPassedOn };

// Outcome sorts one device's calls, and more than one call fails the test. No call gives Nothing.
// A record gives Record, which must equal sent with a = 5 and b = 200. A null record with a and b
// both zero gives Off, and a null record with 5 and 200 gives NoRecordPassedOn.
Got Outcome(const std::vector<ApplyCall>& calls, const LightSyncRecord& sent)
{
    if (calls.empty())
        return Got::Nothing;
    EXPECT_EQ(calls.size(), 1u);
    const ApplyCall& c = calls.front();
    if (c.record) {
        EXPECT_EQ(*c.record, sent);
        EXPECT_EQ(c.a, 5);
        EXPECT_EQ(c.b, 200);
        return Got::Record;
    }
    if (c.a == 0 && c.b == 0)
        return Got::Off;
    EXPECT_EQ(c.a, 5);
    EXPECT_EQ(c.b, 200);
    return Got::NoRecordPassedOn;
}

} // namespace

TEST_F(LightSyncDevices, DispatchTable)
{
    const int keyboardBit = 1 << LIGHT_SYNC_KIND_KEYBOARD;
    const int mouseBit = 1 << LIGHT_SYNC_KIND_MOUSE;
    const struct {
        const char* name;
        bool available;
        std::optional<uint32_t> mask; // nothing: no record
        int kind;
        Got keyboard;
        Got mouse;
    } cases[] = {
        {"no device available", false, keyboardBit | mouseBit, LIGHT_SYNC_ALL_KINDS, Got::Nothing, Got::Nothing},
        {"all kinds, both in the mask", true, keyboardBit | mouseBit, LIGHT_SYNC_ALL_KINDS, Got::Record, Got::Record},
        {"all kinds, keyboard only", true, keyboardBit, LIGHT_SYNC_ALL_KINDS, Got::Record, Got::Off},
        {"mask disjoint from every kind", true, 0xFFFFFF00u, LIGHT_SYNC_ALL_KINDS, Got::Off, Got::Off},
        {"empty mask", true, 0u, LIGHT_SYNC_ALL_KINDS, Got::Off, Got::Off},
        {"no record", true, std::nullopt, LIGHT_SYNC_ALL_KINDS, Got::NoRecordPassedOn, Got::NoRecordPassedOn},
        {"keyboard kind only", true, keyboardBit | mouseBit, LIGHT_SYNC_KIND_KEYBOARD, Got::Record, Got::Nothing},
        {"mouse kind only, not in the mask", true, keyboardBit, LIGHT_SYNC_KIND_MOUSE, Got::Nothing, Got::Off},
        {"a kind nobody has", true, keyboardBit | mouseBit, LIGHT_SYNC_KIND_HUB, Got::Nothing, Got::Nothing},
        {"kind beyond the mask width", true, keyboardBit | mouseBit, 40, Got::Nothing, Got::Nothing},
        {"negative kind other than all", true, keyboardBit | mouseBit, -2, Got::Nothing, Got::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetAvailable(c.available, c.available, c.available);
        ClearCalls();
        LightSyncRecord record;
        record.Effect = 2;
        if (c.mask)
            record.DeviceMask = *c.mask;
        // DispatchLightSync returns 3 in every row, whichever devices it reached.
        EXPECT_EQ(DispatchLightSync(c.mask ? &record : nullptr, 5, 200, c.kind), 3);
        EXPECT_EQ(Outcome(keyboard.calls, record), c.keyboard);
        EXPECT_EQ(Outcome(mouse.calls, record), c.mouse);
        // The dongle names a kind but takes no part in light sync.
        EXPECT_TRUE(dongle.calls.empty());
    }
}

TEST_F(LightSyncDevices, UnavailableDeviceIsSkipped)
{
    // Only the keyboard is unavailable. The mouse, with its bit among 0xFF, still gets its one
    // call.
    SetAvailable(false, true, true);
    LightSyncRecord record;
    record.DeviceMask = 0xFF;
    DispatchLightSync(&record, 1, 0, LIGHT_SYNC_ALL_KINDS);
    EXPECT_TRUE(keyboard.calls.empty());
    EXPECT_EQ(mouse.calls.size(), 1u);
}

TEST_F(LightSyncDevices, KindsPresent)
{
    SetAvailable(false, false, false);
    EXPECT_EQ(LightSyncKindsPresent(), 0);
    SetAvailable(true, true, false);
    EXPECT_EQ(LightSyncKindsPresent(), 1); // the dongle's kind does not count
    SetAvailable(true, true, true);
    // The kinds add up as bits: the keyboard gives 1, the mouse 2, and the dongle nothing.
    EXPECT_EQ(LightSyncKindsPresent(), 3);
}

TEST_F(LightSyncDevices, TheProgramsOwnModels)
{
    // TearDown empties the table the fixture filled before CreateDeviceTable builds the program's
    // own two devices. With two devices, the dispatch returns 2, and the table is destroyed again
    // before the fixture's TearDown runs.
    TearDown();
    ASSERT_TRUE(CreateDeviceTable(true));
    EXPECT_EQ(LightSyncKindsPresent(), 1);
    TClassDevice* kb = DeviceTable[0];
    TClassDevice* dg = DeviceTable[1];
    EXPECT_TRUE(kb->SupportsLightSync());
    EXPECT_FALSE(dg->SupportsLightSync());
    EXPECT_EQ(dg->GetLightSyncKinds(), 2);
    EXPECT_EQ(kb->GetTickReportId(), 0);
    EXPECT_EQ(dg->GetTickReportId(), 0);
    EXPECT_FALSE(kb->SendTick()); // no tick report: nothing is sent
    LightSyncRecord record;
    record.DeviceMask = 1;
    EXPECT_EQ(DispatchLightSync(&record, 1, 0, LIGHT_SYNC_ALL_KINDS), 2);
    DestroyDeviceTable();
}

TEST_F(LightSyncDevices, EditorOkSavesAndSendsCancelKeepsTheFile)
{
    SetAvailable(true, true, true);
    LightSync ls(host.ConfigFolder());
    ls.LoadLightSync();
    QFile f(ls.FilePath());
    const auto fileBytes = [&f] {
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        f.close();
        return b;
    };
    LightSyncRecord edited;
    edited.Effect = 0;
    edited.DeviceMask = 1 << LIGHT_SYNC_KIND_KEYBOARD;

    const QByteArray before = fileBytes();
    // A callback that returns 2 leaves the saved record, the file and the devices as they were. A
    // callback that returns 1 saves the record, writes the file and dispatches it.
    EXPECT_EQ(ls.EditLightSync([&](LightSyncRecord& r) {
        EXPECT_EQ(r, LightSyncRecord{}); // the editor starts from the saved record
        r = edited;
        return 2;
    }), 2);
    EXPECT_EQ(ls.Saved(), LightSyncRecord{});
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(keyboard.calls.empty());

    EXPECT_EQ(ls.EditLightSync([&](LightSyncRecord& r) {
        r = edited;
        return 1;
    }), 1);
    EXPECT_EQ(ls.Saved(), edited);
    EXPECT_EQ(fileBytes(), SerializeLightSyncFile(edited));
    ASSERT_EQ(keyboard.calls.size(), 1u);
    EXPECT_EQ(keyboard.calls[0].record, edited);
    ASSERT_EQ(mouse.calls.size(), 1u);
    // The edited mask has only the keyboard's bit, so the mouse is sent a null record, which is
    // off.
    EXPECT_FALSE(mouse.calls[0].record.has_value()); // not in the mask: off
}

TEST_F(LightSyncDevices, CancelSendsTheSavedRecordBack)
{
    SetAvailable(true, false, false);
    LightSync ls(host.ConfigFolder());
    ls.LoadLightSync();
    // BeginEdit returns the working record by reference. CommitEdit saves it and dispatches it,
    // and the calls that dispatch leaves are then cleared.
    ls.BeginEdit().DeviceMask = 1 << LIGHT_SYNC_KIND_KEYBOARD;
    ASSERT_TRUE(ls.CommitEdit());
    const LightSyncRecord saved = ls.Saved();
    QFile f(ls.FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    f.close();
    keyboard.calls.clear();

    // Two previews, then Cancel: the keyboard goes back to the saved record,
    // not to "off" and not to the last preview.
    LightSyncRecord& working = ls.BeginEdit();
    for (int effect : {0, 3}) {
        working.Effect = static_cast<uint8_t>(effect);
        DispatchLightSync(&working, 1, 0, LIGHT_SYNC_ALL_KINDS);
    }
    // RestoreSaved sends the saved record out again and resets Working to it. That is the third
    // keyboard call, after the previews for effects 0 and 3, and the file keeps its bytes.
    ls.RestoreSaved();
    ASSERT_EQ(keyboard.calls.size(), 3u);
    ASSERT_TRUE(keyboard.calls[1].record.has_value());
    EXPECT_EQ(keyboard.calls[1].record->Effect, 3);
    EXPECT_EQ(keyboard.calls.back().record, saved);
    EXPECT_EQ(ls.Working, saved);
    EXPECT_EQ(ls.Saved(), saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), file);
}

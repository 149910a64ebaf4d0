// A program around the simulated keyboard for firmware tests: the device
// table on a simulated backend, polled on every device change as the main
// window polls it (the keyboard leaves and comes back when new firmware
// starts), the host's report trace, and a recording update UI.
#pragma once

#include "devices/device_5126.h"
#include "devices/device_host.h"
#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "sim/firmware_image_builder.h"
#include "sim/sim_keyboard.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>
#include <vector>

inline const QString KEYBOARD_FAMILY = QStringLiteral("XF-5126-QB4410C");

// What a window would have seen of an update.
class RecordingUi : public FirmwareUpdateUi {
public:
    void ShowUpdateState(int textId) override
    {
        states.push_back(textId);
        if (onState)
            onState(textId);
    }
    void SetUpdateProgressRange(int min, int max, int value) override
    {
        ranges.push_back({min, max, value});
        progress.clear();
    }
    void SetUpdateProgress(int value) override { progress.push_back(value); }
    void FinishUpdateProgress() override { ++finishes; }
    bool ConfirmUpdate(TClassDevice&, const FirmwareFileCheck& file) override
    {
        confirmedVersions.push_back(file.NameVersion);
        return confirm;
    }
    void ShowFileError(TClassDevice&, const FirmwareFileCheck& file) override { fileErrors.push_back(file.Error); }

    std::vector<int> states;
    std::vector<std::array<int, 3>> ranges;
    std::vector<int> progress; // of the last phase
    int finishes = 0;
    bool confirm = true;
    std::vector<int> confirmedVersions;
    QStringList fileErrors;
    std::function<void(int)> onState;
};

// The program's tick clock for these tests: 50 times real time, and three
// more milliseconds each time it is read. Reading it is what waits do, so the
// 2 ms gap between two reports has passed by the time it is checked instead
// of after a real millisecond, while the 30-second limits of the reboot
// still take a fraction of a second.
class BusyClock {
public:
    BusyClock()
    {
        timer_.start();
        const uint32_t base = QelGetTickCount();
        QelSetTickSource([this, base] {
            return base + static_cast<uint32_t>(timer_.nsecsElapsed() * 50 / 1000000) + 3 * ++reads_;
        });
    }
    ~BusyClock() { QelSetTickSource(nullptr); }
    BusyClock(const BusyClock&) = delete;
    BusyClock& operator=(const BusyClock&) = delete;

private:
    QElapsedTimer timer_;
    uint32_t reads_ = 0;
};

class FirmwareFixture : public ::testing::Test {
protected:
    // The keyboard starts at `version`.
    void Start(uint16_t version)
    {
        sim = host.Sim().Add(std::make_unique<SimKeyboard>());
        sim->SetFirmwareVersion(version);
        host.Hid()->Enumerate();
        ASSERT_TRUE(CreateDeviceTable(false));
        kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
        QObject::connect(host.Hid(), &HidController::DeviceChange, [] { PollDeviceTable(); });
        PollDeviceTable();
        ASSERT_TRUE(kb->IsOpen());
        RestartTrace();
    }
    // The trace from here on.
    void RestartTrace()
    {
        ASSERT_TRUE(trace.isOpen() || trace.open());
        ASSERT_TRUE(host.Hid()->Trace().Open(trace.fileName()));
    }
    void TearDown() override { FirmwareUpdate() = FirmwareUpdateState{}; }

    FirmwareUpdateOutcome Update(const QString& path = QString())
    {
        FirmwareUpdateRequest request;
        request.Device = kb;
        request.UseDeviceFirmware = path.isEmpty();
        request.Path = path;
        request.Confirm = false;
        return RunFirmwareUpdate(request, &ui);
    }

    // The loader reports the program sent, in order: "hs N" for handshake
    // block N (checked against the table), "start", "erase <blocks>",
    // "write <address> <length>", "verify <address> <length>", "run".
    QStringList LoaderRequests() const
    {
        QStringList out;
        const auto hex = [](uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')); };
        for (const TraceLine& t : FeatureLines(true)) {
            const auto byte = [&t](int i) { return static_cast<uint8_t>(t.bytes[i]); };
            if (t.id == 6) {
                int block = -1;
                for (size_t b = 0; b < LoaderHandshakeTable.size(); ++b) {
                    bool same = t.bytes.size() == 7;
                    for (int i = 1; same && i < 8; ++i)
                        same = byte(i - 1) == LoaderHandshakeTable[b][static_cast<size_t>(i)];
                    if (same)
                        block = static_cast<int>(b);
                }
                out << QStringLiteral("hs %1").arg(block);
                continue;
            }
            if (t.id != 5 || t.bytes.size() < 6)
                continue;
            const uint cmd = byte(0);
            const QString address = hex(byte(3)) + hex(byte(2));
            const int length = byte(4);
            if (cmd == LDR_START)
                out << "start";
            else if (cmd == LDR_ERASE)
                out << QStringLiteral("erase %1").arg(byte(5));
            else if (cmd == LDR_WRITE)
                out << QStringLiteral("write %1 %2").arg(address).arg(length);
            else if (cmd == LDR_VERIFY)
                out << QStringLiteral("verify %1 %2").arg(address).arg(length);
            else if (cmd == LDR_RUN)
                out << QStringLiteral("run %1").arg(hex(byte(1)));
            else
                out << QStringLiteral("command %1").arg(hex(byte(0)));
        }
        return out;
    }
    // The trace up to the run request: what the keyboard saw while in its loader.
    QString TraceBeforeRun() const
    {
        QString before;
        for (const TraceLine& t : ReadTrace(trace.fileName())) {
            if (t.toDevice && t.type == QLatin1String("feature") && t.id == 5 && !t.bytes.isEmpty() &&
                static_cast<uint8_t>(t.bytes[0]) == LDR_RUN)
                break;
            before += t.text + u'\n';
        }
        return before;
    }
    // Answer reads of the loader report.
    int LoaderReads() const
    {
        int n = 0;
        for (const TraceLine& t : FeatureLines(false))
            n += t.id == 5 ? 1 : 0;
        return n;
    }

    // A firmware file of the keyboard's family in a temporary folder, named
    // as the program expects (or with the name given).
    QString WriteFirmwareFile(const FirmwareImage& image, uint16_t version, QString name = QString())
    {
        if (name.isEmpty())
            name = FirmwareFileNameFor(KEYBOARD_FAMILY, "200601", "1.01", version, image.Sum());
        const uint16_t end = ReadFirmwareImageInfo(image).EndAddress;
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteIntelHex(image, FIRMWARE_REGION_START, end));
        return f.fileName();
    }

    static FirmwareImage Image(uint16_t version, uint16_t end, uint32_t seed = 99)
    {
        FirmwareImageOrder order;
        order.FamilyId = KEYBOARD_FAMILY;
        order.Version = version;
        order.EndAddress = end;
        order.Seed = seed;
        return BuildFirmwareImage(order);
    }

    static bool FlagsCleared()
    {
        const FirmwareUpdateState& u = FirmwareUpdate();
        return !u.FirmwareUpdating && !u.TransferActive && u.UpdateDevice == nullptr;
    }

    SimHost host;
    BusyClock clock;
    SimKeyboard* sim = nullptr;
    TClassDevice5126* kb = nullptr;
    RecordingUi ui;
    QTemporaryFile trace;
    QTemporaryDir files;

private:
    // Feature reports that went through, to the device or from it.
    std::vector<TraceLine> FeatureLines(bool toDevice) const
    {
        std::vector<TraceLine> lines;
        for (TraceLine& t : ReadTrace(trace.fileName()))
            if (t.toDevice == toDevice && t.type == QLatin1String("feature") && !t.failed)
                lines.push_back(std::move(t));
        return lines;
    }
};

// A dongle object on the simulated dongle, with the report trace, an
// in-memory desktop and a private configuration folder.
#pragma once

#include "devices/device_r27qd.h"
#include "platform/desktop_settings_memory.h"
#include "platform/file_bytes.h"
#include "sim/sim_dongle.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryFile>

#include <memory>

// Each test gets a fresh simulated dongle added to the host and enumerated, a TClassDeviceR27QD
// that host messages are routed to, an in-memory desktop and a trace file of the dongle's feature
// reports, which tests read through Exchanges.
class DongleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps a raw pointer to the memory desktop while SetDesktopSettings takes
        // ownership, so tests can read what the dongle wrote into it.
        auto desktop = std::make_unique<MemoryDesktopSettings>();
        settings = desktop.get();
        SetDesktopSettings(std::move(desktop));
        sim = host.Sim().Add(std::make_unique<SimDongle>());
        host.Hid()->Enumerate();
        dongle = std::make_unique<TClassDeviceR27QD>();
        host.routeTo = {dongle.get()};
        // open() creates the temporary file on disk, so its name can be handed to the HID trace on
        // the next line.
        ASSERT_TRUE(trace.open());
        ASSERT_TRUE(host.Hid()->Trace().Open(trace.fileName()));
    }
    void TearDown() override
    {
        // The dongle is destroyed while the in-memory desktop is still installed, and only then is
        // the desktop cleared.
        dongle.reset();
        SetDesktopSettings(nullptr);
    }

    // The dongle's feature reports since the last call (see DongleExchanges).
    QStringList Exchanges()
    {
        // Only lines after seenLines are read, and seenLines then moves to the file's end, so each
        // call returns just what came since the previous call.
        const std::vector<TraceLine> lines = ReadTrace(trace.fileName(), seenLines);
        seenLines = TraceLineCount(trace.fileName());
        return DongleExchanges(lines);
    }

    void Attach()
    {
        // Attaching needs Poll to return 1 and the device to be ready; the attach traffic is then
        // read and dropped, so a later Exchanges shows only the test's own reports.
        ASSERT_EQ(dongle->Poll(), 1);
        ASSERT_TRUE(dongle->DeviceReady);
        Exchanges();
    }

    QString ConfigFile(const QString& name) { return host.ConfigFolder() + name; }

    QByteArray FileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static SimDongle::Block BlockOf(const KeyActionBlock& action)
    {
        // Converts the program's block for an action into the simulator's block type, zero past
        // the copied bytes, so it can be compared with SimDongle::MemoryBlock.
        const DongleBlock b = MakeDongleBlock(action);
        SimDongle::Block out{};
        std::copy(b.begin(), b.end(), out.begin());
        return out;
    }

    SimHost host;
    SimDongle* sim = nullptr;
    MemoryDesktopSettings* settings = nullptr;
    std::unique_ptr<TClassDeviceR27QD> dongle;
    QTemporaryFile trace;
    int seenLines = 0;
};

// "set 19 lo hi 80", "get 33", "get 34" for each 128-byte piece of a read.
inline QStringList ReadPieces(int firstAddress, int pieces)
{
    QStringList out;
    for (int k = 0; k < pieces; ++k) {
        // Example: firstAddress 0x180 gives "set 19 80 01 80"; the address goes out low byte
        // first, each as two lowercase hex digits.
        const int a = firstAddress + 128 * k;
        out << QStringLiteral("set 19 %1 %2 80").arg(a & 0xFF, 2, 16, QLatin1Char('0')).arg(a >> 8, 2, 16, QLatin1Char('0'))
            << "get 33" << "get 34";
    }
    return out;
}

// "set 18 lo hi 80" and its poll for each piece of a block write.
inline QStringList WritePieces(int block)
{
    QStringList out;
    for (int k = 0; k < 2; ++k) {
        // A block is two 128-byte pieces: block 1 gives addresses 256 and 384, so "set 18 00 01
        // 80" and "set 18 80 01 80", each followed by "get 33".
        const int a = block * 256 + 128 * k;
        out << QStringLiteral("set 18 %1 %2 80").arg(a & 0xFF, 2, 16, QLatin1Char('0')).arg(a >> 8, 2, 16, QLatin1Char('0'))
            << "get 33";
    }
    return out;
}

inline QStringList Concat(std::initializer_list<QStringList> parts)
{
    QStringList out;
    for (const QStringList& p : parts)
        out += p;
    return out;
}

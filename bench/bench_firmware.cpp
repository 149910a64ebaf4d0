// The firmware transfer to the simulated keyboard on the real clock, against
// its floor: every report of the loader waits out the device's 2 ms gap, so
// a transfer can never be faster than its report count times 2 ms. The
// counters say how far above that floor it runs.
#include "devices/builtin_firmware.h"
#include "devices/device_5126.h"
#include "devices/device_host.h"
#include "devices/firmware_image.h"
#include "devices/firmware_loader.h"
#include "platform/hid/hid_controller.h"
#include "sim/sim_backend.h"
#include "sim/sim_keyboard.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <numeric>
#include <memory>
#include <thread>

namespace {

class BenchHost : public DeviceHost {
public:
    BenchHost()
    {
        auto backend = std::make_unique<SimBackend>();
        sim = backend->Add(std::make_unique<SimKeyboard>());
        controller = std::make_unique<HidController>(std::move(backend));
        SetDeviceHost(this);
    }
    // Replies reach the keyboard object, so its attach after the restart
    // takes the time it takes in the program.
    void Route(TClassDevice* device)
    {
        QObject::connect(controller.get(), &HidController::DeviceData,
                         [device](THidDevice* dev, uint8_t id, const QByteArray& data) {
                             device->DispatchInput(dev, id, static_cast<int>(data.size()),
                                                   reinterpret_cast<const uint8_t*>(data.constData()));
                         });
    }
    ~BenchHost() override { SetDeviceHost(nullptr); }
    HidController* Hid() override { return controller.get(); }
    QString ConfigFolder() override { return config.path() + "/"; }

    QTemporaryDir config;
    SimKeyboard* sim = nullptr;
    std::unique_ptr<HidController> controller;
};

// The reports the keyboard's firmware (not its loader) has taken so far.
int CommandReports(const SimKeyboard& sim)
{
    return std::accumulate(sim.commandCount.begin(), sim.commandCount.end(), 0);
}

FirmwareImage BuiltInImage()
{
    FirmwareImage image;
    std::copy_n(BUILTIN_FIRMWARE_IMAGE, BUILTIN_FIRMWARE_SIZE, image.Data());
    return image;
}

// What a 2 ms sleep really takes on this machine now: on a loaded machine
// the scheduler wakes a sleeper late, and no transfer can beat that.
double MeasuredGapSeconds()
{
    constexpr int SAMPLES = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < SAMPLES; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return t.nsecsElapsed() / 1e9 / SAMPLES;
}

// Per transfer: its reports, their floor, and the time taken over the floor,
// against the nominal 2 ms gap and against the gap as this machine sleeps it.
// A restart adds the time the keyboard itself is away, which no program can
// shorten.
void Report(benchmark::State& state, int reports, double seconds, double restartSeconds = 0)
{
    const double n = static_cast<double>(state.iterations());
    const double gap = MeasuredGapSeconds();
    const double restarts = restartSeconds * n;
    state.counters["reports"] = reports / n;
    state.counters["floor_ms"] = (reports * 0.002 + restarts) * 1e3 / n;
    state.counters["over_floor"] = seconds / (reports * 0.002 + restarts);
    state.counters["sleep_2ms_ms"] = gap * 1e3;
    state.counters["over_slept_floor"] = seconds / (reports * gap + restarts);
}

// Handshake, erase, write and verify of the built-in firmware's 27008 bytes.
void BM_FirmwareWriteAndVerify(benchmark::State& state)
{
    BenchHost host;
    host.controller->Enumerate();
    TClassDevice5126 kb;
    host.Route(&kb);
    if (kb.Poll() != 1) {
        state.SkipWithError("the simulated keyboard was not attached");
        return;
    }
    const FirmwareImage image = BuiltInImage();
    int reports = 0;
    double seconds = 0;
    for (auto _ : state) {
        FirmwareLoader loader(kb, image, nullptr);
        FirmwareUpdate().UpdateDevice = &kb;
        FirmwareUpdate().TransferActive = true;
        QElapsedTimer t;
        t.start();
        const bool ok = loader.LoaderHandshake() == 0 && loader.LoaderErase() && loader.LoaderWrite() &&
                        loader.LoaderVerify();
        seconds += t.nsecsElapsed() / 1e9;
        reports += loader.ReportCount();
        FirmwareUpdate() = FirmwareUpdateState{};
        if (!ok) {
            state.SkipWithError(qPrintable(loader.LastError()));
            return;
        }
    }
    Report(state, reports, seconds);
}
BENCHMARK(BM_FirmwareWriteAndVerify)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole transfer, with the keyboard's restart and its return.
void BM_FirmwareTransferWithRestart(benchmark::State& state)
{
    BenchHost host;
    host.controller->Enumerate();
    TClassDevice5126 kb;
    host.Route(&kb);
    QObject::connect(host.controller.get(), &HidController::DeviceChange, [&kb] { kb.Poll(); });
    if (kb.Poll() != 1) {
        state.SkipWithError("the simulated keyboard was not attached");
        return;
    }
    const FirmwareImage image = BuiltInImage();
    int reports = 0;
    double seconds = 0;
    for (auto _ : state) {
        FirmwareLoader loader(kb, image, nullptr);
        // The restarted keyboard is read again before the transfer ends; its
        // reports wait out the same gap, so they belong to the floor too.
        const int commandsBefore = CommandReports(*host.sim);
        QElapsedTimer t;
        t.start();
        const FirmwareTransferResult result = loader.RunLoaderTransfer(7);
        seconds += t.nsecsElapsed() / 1e9;
        reports += loader.ReportCount() + CommandReports(*host.sim) - commandsBefore;
        FirmwareUpdate() = FirmwareUpdateState{};
        if (!result.Ok) {
            state.SkipWithError(qPrintable(result.Detail));
            return;
        }
    }
    Report(state, reports, seconds, (SimKeyboard::RESTART_LEAVE_MS + SimKeyboard::RESTART_RETURN_MS) / 1e3);
}
BENCHMARK(BM_FirmwareTransferWithRestart)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

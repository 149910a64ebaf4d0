// Input reports from a faulty or hostile device: a simulated keyboard and
// dongle are attached as the program attaches them, then the input is cut
// into reports that each device sends the program, unasked.
//
// Input layout, repeated: a control byte (bit 0: dongle, bit 1: take the
// report id from the next byte instead of the device's own, bit 2: take the
// length from the next byte instead of the device's, bit 3: poll every device
// afterwards), then the report's bytes.
#include "devices/device_host.h"
#include "devices/device_table.h"
#include "fuzz/fuzz_support.h"
#include "platform/desktop_settings_memory.h"
#include "platform/hid/hid_controller.h"
#include "platform/qel_tick.h"
#include "sim/sim_backend.h"
#include "sim/sim_dongle.h"
#include "sim/sim_keyboard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

class FuzzHost : public DeviceHost {
public:
    FuzzHost()
    {
        auto backend = std::make_unique<SimBackend>();
        sim = backend.get();
        keyboard = sim->Add(std::make_unique<SimKeyboard>());
        dongle = sim->Add(std::make_unique<SimDongle>());
        controller = std::make_unique<HidController>(std::move(backend));
        QObject::connect(controller.get(), &HidController::DeviceData,
                         [](THidDevice* dev, uint8_t id, const QByteArray& data) { DispatchToDeviceTable(dev, id, data); });
    }
    HidController* Hid() override { return controller.get(); }
    QString ConfigFolder() override { return config.path() + QStringLiteral("/"); }
    bool IsMainWindowVisible() override { return true; }

    QTemporaryDir config;
    SimBackend* sim = nullptr;
    SimKeyboard* keyboard = nullptr;
    SimDongle* dongle = nullptr;
    std::unique_ptr<HidController> controller;
};

FuzzHost* g_host = nullptr;
uint32_t g_ticks = 0;

void Settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    // Every look at the clock moves it on, so waits for replies that never
    // come end at once instead of after seconds.
    QelSetTickSource([] { return g_ticks += 50; });
    SetDesktopSettings(std::make_unique<MemoryDesktopSettings>());
    g_host = new FuzzHost;
    SetDeviceHost(g_host);
    g_host->controller->Enumerate();
    if (!CreateDeviceTable(false))
        std::abort();
    PollDeviceTable();
    Settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    while (at < size) {
        const uint8_t control = data[at++];
        SimDevice* device = (control & 1) ? static_cast<SimDevice*>(g_host->dongle) : g_host->keyboard;
        uint8_t id = (control & 1) ? 6 : 8;
        size_t length = (control & 1) ? 8 : 63;
        if ((control & 2) && at < size)
            id = data[at++];
        if ((control & 4) && at < size)
            length = data[at++];
        length = std::min(length, size - at);
        QByteArray report(1, static_cast<char>(id));
        report += fuzz::Bytes(data + at, length);
        at += length;
        if (!device->IsPlugged())
            g_host->sim->Plug(device);
        device->SendInput(report);
        Settle();
        if (control & 8) {
            PollDeviceTable();
            Settle();
        }
    }
    return 0;
}

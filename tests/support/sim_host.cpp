/*
 * Builds the host that device tests run against: a HidController over a SimBackend, and input
 * reports sent either to the device table or to the routeTo objects. The constructor registers the
 * object as the device host and the destructor clears that registration. ScopedFastClock swaps in
 * a scaled tick source, and Pump runs the Qt event loop for a span of real time.
 */
#include "tests/support/sim_host.h"

#include <QCoreApplication>

SimHost::SimHost()
{
    auto backend = std::make_unique<SimBackend>();
    // The pointer is taken before the move, because backend is empty afterwards.
    sim_ = backend.get();
    controller_ = std::make_unique<HidController>(std::move(backend));
    QObject::connect(controller_.get(), &HidController::DeviceData,
                     [this](THidDevice* dev, uint8_t id, const QByteArray& data) {
                         // Each routeTo object is offered the report in order. The first whose
                         // DispatchInput returns true ends the search, so later objects never see
                         // that report.
                         if (routeTo.empty()) {
                             DispatchToDeviceTable(dev, id, data);
                             return;
                         }
                         const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
                         for (TClassDevice* d : routeTo)
                             if (d->DispatchInput(dev, id, static_cast<int>(data.size()), bytes))
                                 return;
                     });
    SetDeviceHost(this);
}

SimHost::~SimHost()
{
    // The table is destroyed while this object is still the registered host.
    DestroyDeviceTable();
    SetDeviceHost(nullptr);
}

ScopedFastClock::ScopedFastClock(uint32_t factor)
{
    timer_.start();
    const uint32_t base = QelGetTickCount();
    // Base is read before the new source is installed, so the clock goes on from its current
    // value. Example: with factor 10, 250 real ms later the clock reads base + 2500.
    QelSetTickSource([this, base, factor] { return base + static_cast<uint32_t>(timer_.elapsed()) * factor; });
}

ScopedFastClock::~ScopedFastClock()
{
    // The lambda captures this, so it is removed before the timer goes away.
    QelSetTickSource(nullptr);
}

void Pump(int ms)
{
    QElapsedTimer t;
    t.start();
    // The do-while makes even Pump(0) run one pass. Each pass waits at most 5 ms for events.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (t.elapsed() < ms);
}

// A device host over the simulator for tests: a controller on a simulated
// backend, a private configuration folder, and input reports routed to the
// device table as the program's main window routes them.
#pragma once

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "platform/hid/hid_controller.h"
#include "platform/qel_tick.h"
#include "tests/support/qt_print.h"
#include "sim/sim_backend.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class SimHost : public DeviceHost {
public:
    SimHost();
    ~SimHost() override;

    HidController* Hid() override { return controller_.get(); }
    QString ConfigFolder() override { return config_.path() + "/"; }
    bool IsMainWindowVisible() override { return windowVisible; }
    bool IsMainWindowReady() override { return readyDepth == 0; }
    void SetReady(bool ready) override { readyDepth += ready ? -1 : 1; }
    void PostKeyEvent(int actionWord) override { keyEvents.push_back(actionWord); }
    void ShowMessage(const QString& text) override { messages.push_back(text); }

    SimBackend& Sim() { return *sim_; }

    // Routes input reports to these objects (in order) instead of the device table.
    std::vector<TClassDevice*> routeTo;

    bool windowVisible = true;
    int readyDepth = 0;
    std::vector<int> keyEvents;
    QStringList messages;

private:
    QTemporaryDir config_;
    SimBackend* sim_;
    std::unique_ptr<HidController> controller_;
};

// Runs the program's tick clock `factor` times faster than real time while
// alive, so that long device time-outs pass quickly.
class ScopedFastClock {
public:
    explicit ScopedFastClock(uint32_t factor);
    ~ScopedFastClock();

private:
    QElapsedTimer timer_;
};

// Processes events for a while (real milliseconds).
void Pump(int ms = 0);

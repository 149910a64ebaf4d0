// The device tick timer: every ten seconds each device is sent a fresh time
// base so that effects running on several devices stay in step. When the
// moment is bad (a firmware transfer, a busy main window, a skin click
// handler still running) it tries again a second later instead of sending.
#pragma once

#include <QTimer>

#include <functional>
#include <utility>

constexpr int LIGHT_SYNC_TICK_INTERVAL_MS = 10000;
constexpr int LIGHT_SYNC_TICK_RETRY_MS = 1000;

struct LightSyncTickConditions {
    bool Terminating = false;
    bool FirmwareUpdating = false;
    bool Ready = true;            // the main window is not held busy
    bool InsideSkinClick = false; // a skin click handler is running
};

// The program's conditions as the device layer knows them; the skin click
// state comes from the caller, which can see the skins.
LightSyncTickConditions CurrentLightSyncTickConditions(bool insideSkinClick);

enum class LightSyncTickAction { None, Retry, Sync };

LightSyncTickAction DecideLightSyncTick(const LightSyncTickConditions& conditions, bool timerEnabled);

class LightSyncTickTimer {
public:
    // syncDeviceTicks sends every device its tick; conditions are asked at
    // every timeout.
    LightSyncTickTimer(std::function<LightSyncTickConditions()> conditions, std::function<void()> syncDeviceTicks,
                       int intervalMs = LIGHT_SYNC_TICK_INTERVAL_MS, int retryMs = LIGHT_SYNC_TICK_RETRY_MS);
    LightSyncTickTimer(const LightSyncTickTimer&) = delete;
    LightSyncTickTimer& operator=(const LightSyncTickTimer&) = delete;

    // Enables the timer with the full interval (at the end of start-up).
    void Start();
    // Disables it (at shutdown); a timeout already under way sends nothing more.
    void Stop();
    // Ticks were just sent by other means: the full interval starts again,
    // when the timer is enabled.
    void Restart();

    bool IsEnabled() const { return enabled_; }
    bool IsActive() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }

    // What a timeout does; public so that callers and tests can run one
    // without waiting.
    LightSyncTickAction OnTimer();

private:
    std::function<LightSyncTickConditions()> conditions_;
    std::function<void()> syncDeviceTicks_;
    int intervalMs_;
    int retryMs_;
    bool enabled_ = false;
    QTimer timer_;
};

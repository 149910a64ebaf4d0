#include "devices/light_sync_tick.h"

#include "devices/device_host.h"
#include "platform/qel_tick.h"

LightSyncTickConditions CurrentLightSyncTickConditions(bool insideSkinClick)
{
    LightSyncTickConditions c;
    c.Terminating = QelIsTerminating();
    c.FirmwareUpdating = FirmwareUpdate().FirmwareUpdating;
    c.Ready = !Host() || Host()->IsMainWindowReady();
    c.InsideSkinClick = insideSkinClick;
    return c;
}

LightSyncTickAction DecideLightSyncTick(const LightSyncTickConditions& c, bool timerEnabled)
{
    if (c.Terminating || !timerEnabled)
        return LightSyncTickAction::None;
    // A feature report now could cut into a firmware transfer or into an
    // exchange that a busy window or a click handler is waiting on.
    if (c.FirmwareUpdating || !c.Ready || c.InsideSkinClick)
        return LightSyncTickAction::Retry;
    return LightSyncTickAction::Sync;
}

LightSyncTickTimer::LightSyncTickTimer(std::function<LightSyncTickConditions()> conditions,
                                       std::function<void()> syncDeviceTicks, int intervalMs, int retryMs)
    : conditions_(std::move(conditions)), syncDeviceTicks_(std::move(syncDeviceTicks)), intervalMs_(intervalMs),
      retryMs_(retryMs)
{
    timer_.setInterval(intervalMs_);
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimer(); });
}

void LightSyncTickTimer::Start()
{
    enabled_ = true;
    timer_.start(intervalMs_);
}

void LightSyncTickTimer::Stop()
{
    enabled_ = false;
    timer_.stop();
}

void LightSyncTickTimer::Restart()
{
    timer_.setInterval(intervalMs_);
    if (enabled_)
        timer_.start();
}

LightSyncTickAction LightSyncTickTimer::OnTimer()
{
    const LightSyncTickAction action = DecideLightSyncTick(conditions_(), enabled_);
    switch (action) {
    case LightSyncTickAction::None:
        break;
    case LightSyncTickAction::Retry:
        timer_.start(retryMs_);
        break;
    case LightSyncTickAction::Sync:
        // Sending may wait on a device and run other events meanwhile, among
        // them a Stop at exit; Restart respects it.
        syncDeviceTicks_();
        Restart();
        break;
    }
    return action;
}

// The device tick timer: when it sends, when it tries again a second later,
// and when it stays quiet.
#include "devices/device_host.h"
#include "devices/light_sync_tick.h"
#include "platform/qel_tick.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

namespace {

// Default-constructed conditions are the "all clear" state that the Decision test expects to give
// Sync, so Ready must already be true and no busy or terminating flag set.
LightSyncTickConditions Clear()
{
    return {};
}

} // namespace

// Terminating wins over every busy reason: "terminating while busy" expects None, not Retry. A
// disabled timer gives None even when all is clear, so `enabled` is checked alongside the
// conditions, not after them.
TEST(LightSyncTick, Decision)
{
    // Starts from the defaults and applies one change, so each case differs from "all clear" only
    // in the flags its lambda sets.
    const auto with = [](auto change) {
        LightSyncTickConditions c;
        change(c);
        return c;
    };
    const struct {
        const char* name;
        LightSyncTickConditions conditions;
        bool enabled;
        LightSyncTickAction action;
    } cases[] = {
        {"all clear", Clear(), true, LightSyncTickAction::Sync},
        {"firmware update", with([](auto& c) { c.FirmwareUpdating = true; }), true, LightSyncTickAction::Retry},
        {"window busy", with([](auto& c) { c.Ready = false; }), true, LightSyncTickAction::Retry},
        {"inside a skin click", with([](auto& c) { c.InsideSkinClick = true; }), true, LightSyncTickAction::Retry},
        {"terminating", with([](auto& c) { c.Terminating = true; }), true, LightSyncTickAction::None},
        {"terminating while busy", with([](auto& c) { c.Terminating = c.FirmwareUpdating = true; }), true,
         LightSyncTickAction::None},
        {"timer disabled", Clear(), false, LightSyncTickAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideLightSyncTick(c.conditions, c.enabled), c.action) << c.name;
}

// Traces the interval switching: Start arms 10000 ms, each Retry drops to 1000 ms and keeps the
// timer active, and the first Sync calls the send callback once and goes back to 10000 ms.
TEST(LightSyncTick, RetriesEverySecondWhileBusyThenSends)
{
    LightSyncTickConditions now;
    now.FirmwareUpdating = true;
    int sent = 0;
    LightSyncTickTimer timer([&] { return now; }, [&] { ++sent; });
    timer.Start();
    EXPECT_EQ(timer.Interval(), 10000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(timer.OnTimer(), LightSyncTickAction::Retry);
        EXPECT_EQ(timer.Interval(), 1000);
        EXPECT_TRUE(timer.IsActive());
    }
    EXPECT_EQ(sent, 0);
    now.FirmwareUpdating = false;
    EXPECT_EQ(timer.OnTimer(), LightSyncTickAction::Sync);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(timer.Interval(), 10000);
    EXPECT_TRUE(timer.IsActive());

    // Once stopped, OnTimer returns None without calling send, and Restart must not reactivate it,
    // so `sent` stays at 1.
    timer.Stop();
    EXPECT_EQ(timer.OnTimer(), LightSyncTickAction::None);
    timer.Restart(); // ticks sent elsewhere do not wake a stopped timer
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(sent, 1);
}

// The send callback stops the timer from inside OnTimer, and OnTimer must not re-arm it
// afterwards.
TEST(LightSyncTick, StopDuringSendingIsKept)
{
    std::unique_ptr<LightSyncTickTimer> timer;
    // `timer` is declared first so the callback can capture it by reference and reach the object
    // once make_unique has filled it.
    timer = std::make_unique<LightSyncTickTimer>(Clear, [&] { timer->Stop(); });
    timer->Start();
    EXPECT_EQ(timer->OnTimer(), LightSyncTickAction::Sync);
    EXPECT_FALSE(timer->IsActive());
}

TEST(LightSyncTick, RunsOnItsOwn)
{
    // Short intervals so the real timer can be watched: busy for three
    // timeouts, then one send, then back on the long interval.
    int asked = 0;
    int sent = 0;
    // 200 replaces the 10000 ms long interval here, as the final Interval() check shows.
    LightSyncTickTimer timer(
        [&] {
            LightSyncTickConditions c;
            // Ready turns true only on the fourth query: queries 1 to 3 give Retry, query 4 gives
            // Sync, so `asked` is exactly 4 when `sent` reaches 1.
            c.Ready = ++asked > 3;
            return c;
        },
        [&] { ++sent; }, 200, 5);
    timer.Start();
    EXPECT_TRUE(QelWaitUntil([&] { return sent == 1; }, 5000));
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(timer.Interval(), 200);
}

TEST(LightSyncTick, ReadsTheProgramsState)
{
    SimHost host;
    // With the host idle, passing false leads to Sync and passing true leads to Retry.
    EXPECT_EQ(DecideLightSyncTick(CurrentLightSyncTickConditions(false), true), LightSyncTickAction::Sync);
    EXPECT_EQ(DecideLightSyncTick(CurrentLightSyncTickConditions(true), true), LightSyncTickAction::Retry);
    // A nonzero readyDepth makes Ready false; it is put back to 0 so the firmware check below sees
    // only its own flag.
    host.readyDepth = 1;
    EXPECT_FALSE(CurrentLightSyncTickConditions(false).Ready);
    host.readyDepth = 0;
    // FirmwareUpdate() is shared program state, so the flag is cleared again before the test ends.
    FirmwareUpdate().FirmwareUpdating = true;
    EXPECT_TRUE(CurrentLightSyncTickConditions(false).FirmwareUpdating);
    FirmwareUpdate().FirmwareUpdating = false;
}

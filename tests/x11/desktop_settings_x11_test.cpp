// Runs under a private X server (xvfb-run): the settings really round-trip.
#include "platform/desktop/desktop_settings_x11.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Fixture on a real X display: it swaps runGsettings for a recorder, so each persisting call lands
// in persisted instead of running, and it reads the current keyboard delay, keyboard speed and
// mouse speed so that TearDown can put them back.
class X11Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = X11DesktopSettings::Open();
        // Open gives null when there is no X11 display; TearDown tests settings for the same
        // reason before restoring.
        if (!settings)
            GTEST_SKIP() << "no X11 display";
        // Each call's arguments are joined with single spaces into one entry, which the tests
        // compare as exact strings.
        settings->runGsettings = [this](const QStringList& args) { persisted << args.join(' '); };
        ASSERT_TRUE(settings->GetKeyboardDelay(&savedDelay));
        ASSERT_TRUE(settings->GetKeyboardSpeed(&savedSpeed));
        ASSERT_TRUE(settings->GetMouseSpeed(&savedMouse));
    }
    void TearDown() override
    {
        if (!settings)
            return;
        // Restored with persist false, so only the server's values change and nothing is recorded
        // as persisted.
        settings->SetKeyboardDelay(savedDelay, false);
        settings->SetKeyboardSpeed(savedSpeed, false);
        settings->SetMouseSpeed(savedMouse, false);
    }

    std::unique_ptr<X11DesktopSettings> settings;
    QStringList persisted;
    int savedDelay = 0, savedSpeed = 0, savedMouse = 0;
};

} // namespace

TEST_F(X11Settings, KeyRepeatRoundTripsThroughTheServer)
{
    // Every delay level 0 to 3 and every rate 0 to 31 must read back from the server unchanged.
    for (int delay = 0; delay <= 3; ++delay) {
        ASSERT_TRUE(settings->SetKeyboardDelay(delay, false));
        int back = -1;
        ASSERT_TRUE(settings->GetKeyboardDelay(&back));
        EXPECT_EQ(back, delay);
    }
    for (int rate = 0; rate <= 31; ++rate) {
        ASSERT_TRUE(settings->SetKeyboardSpeed(rate, false));
        int back = -1;
        ASSERT_TRUE(settings->GetKeyboardSpeed(&back));
        EXPECT_EQ(back, rate);
    }
    // The calls above all passed false, so runGsettings has not been reached yet.
    EXPECT_TRUE(persisted.isEmpty());
    settings->SetKeyboardDelay(2, true);
    settings->SetKeyboardSpeed(31, true);
    // Only the two persisting calls are recorded: delay level 2 is expected as delay 750 and rate
    // 31 as repeat-interval 33.
    EXPECT_EQ(persisted, (QStringList{"set org.gnome.desktop.peripherals.keyboard delay 750",
                                      "set org.gnome.desktop.peripherals.keyboard repeat-interval 33"}));
}

TEST_F(X11Settings, PointerSpeedAndAcceleration)
{
    for (int speed : {1, 7, 10, 20}) {
        ASSERT_TRUE(settings->SetMouseSpeed(speed, false));
        int back = -1;
        ASSERT_TRUE(settings->GetMouseSpeed(&back));
        EXPECT_EQ(back, speed);
    }
    for (bool on : {true, false}) {
        ASSERT_TRUE(settings->SetMouseAcceleration(on, false));
        // Starts as the opposite value, so a Get that reports success without writing fails the
        // comparison.
        bool back = !on;
        ASSERT_TRUE(settings->GetMouseAcceleration(&back));
        EXPECT_EQ(back, on);
    }
}

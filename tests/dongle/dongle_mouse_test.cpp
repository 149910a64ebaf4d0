// The pointer settings a dongle profile carries into the desktop, and the
// track-bar mappings the performance page shows them with.
#include "devices/dongle_track_mappings.h"
#include "tests/dongle/dongle_fixture.h"

namespace {

using DongleMouse = DongleFixture;

} // namespace

TEST_F(DongleMouse, AttachPutsTheActiveProfilesSettingsIntoTheDesktopToStay)
{
    dongle->LoadDongleProfiles(-1);
    dongle->Profile(0).CursorSpeed = 16;
    dongle->Profile(0).PointerPrecision = 1;
    dongle->Profile(0).DoubleClickTime = 410;
    // Saved before attaching, so the attach finds these values in profile 0, the active one here.
    dongle->SaveDongleProfiles(0);
    settings->acceleration = 0;
    Attach();
    EXPECT_EQ(settings->mouseSpeed, 16);
    EXPECT_EQ(settings->acceleration, 1);
    EXPECT_EQ(settings->doubleClick, 410);
    // Each of the three values counts once as a change and once as persisted.
    EXPECT_EQ(settings->changes, 3);
    EXPECT_EQ(settings->persistedChanges, 3);

    // Applied again with the same values, the desktop is left alone.
    dongle->ApplyMouseSettings(0);
    // changes stays at 3, so a value equal to the desktop's is not written again.
    EXPECT_EQ(settings->changes, 3);
}

TEST_F(DongleMouse, ValuesOutsideTheirRangeLeaveTheDesktopAlone)
{
    Attach();
    const struct {
        int speed, doubleClick;
        int expectedSpeed, expectedDoubleClick;
    } cases[] = {
        {0, 150, 7, 300},    {21, 950, 7, 300},  {-3, 199, 7, 300},  {1, 200, 1, 200},
        {20, 900, 20, 900}, {13, 901, 13, 300}, {10, 899, 10, 899},
    };
    // Every case starts from a desktop of 7 and 300 ms; a speed outside 1..20 or a double click
    // outside 200..900 ms leaves that one setting unchanged while the other is still applied, as
    // {13, 901} gives 13 and 300.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.speed).arg(c.doubleClick).toStdString());
        settings->mouseSpeed = 7;
        settings->doubleClick = 300;
        dongle->Profile(1).CursorSpeed = c.speed;
        dongle->Profile(1).DoubleClickTime = c.doubleClick;
        dongle->ApplyMouseSettings(1);
        EXPECT_EQ(settings->mouseSpeed, c.expectedSpeed);
        EXPECT_EQ(settings->doubleClick, c.expectedDoubleClick);
    }
}

TEST_F(DongleMouse, ApplyCarriesTheShownProfileOnlyWhileADongleIsThere)
{
    // No dongle yet: edits and even an apply leave the desktop alone.
    dongle->LoadDongleProfiles(-1);
    dongle->SelectProfile(3);
    dongle->CurrentRecord().DoubleClickTime = 760;
    dongle->Apply(true);
    // No dongle is attached, so even Apply leaves the desktop's change counter at zero.
    EXPECT_EQ(settings->changes, 0);

    Attach(); // profile 4 is active now, and so its settings come in
    EXPECT_EQ(settings->doubleClick, 760);
    dongle->SelectProfile(0);
    dongle->CurrentRecord().DoubleClickTime = 270;
    dongle->CurrentRecord().CursorSpeed = 4;
    EXPECT_EQ(settings->doubleClick, 760); // pages edit the profile only
    dongle->Apply(true);
    // With a dongle attached, Apply carries the edited profile into the desktop.
    EXPECT_EQ(settings->doubleClick, 270);
    EXPECT_EQ(settings->mouseSpeed, 4);
}

TEST(DongleTrackMappings, PositionsAndValues)
{
    const struct {
        int position, ms;
    } toDoubleClick[] = {{-1, 200}, {0, 200}, {1, 270}, {3, 410}, {5, 550}, {9, 830}, {10, 900}, {12, 900}};
    for (const auto& c : toDoubleClick)
        EXPECT_EQ(DoubleClickTimeOfPosition(c.position), c.ms) << c.position;

    const struct {
        int ms, position;
    } fromDoubleClick[] = {{150, 0}, {200, 0}, {250, 0}, {269, 0}, {270, 1}, {550, 5}, {899, 9}, {900, 10}, {950, 10}};
    for (const auto& c : fromDoubleClick)
        EXPECT_EQ(PositionOfDoubleClickTime(c.ms), c.position) << c.ms;

    const struct {
        int position, speed;
    } toSpeed[] = {{-7, 1}, {-5, 1}, {-4, 2}, {-1, 8}, {0, 10}, {1, 12}, {4, 18}, {5, 20}, {6, 20}};
    for (const auto& c : toSpeed)
        EXPECT_EQ(CursorSpeedOfPosition(c.position), c.speed) << c.position;

    const struct {
        int speed, position;
    } fromSpeed[] = {{0, -5}, {1, -5}, {2, -4}, {3, -3}, {8, -1}, {9, 0}, {10, 0}, {11, 0}, {12, 1}, {19, 4}, {20, 5}, {25, 5}};
    for (const auto& c : fromSpeed)
        EXPECT_EQ(PositionOfCursorSpeed(c.speed), c.position) << c.speed;
}

TEST(DongleMode, LevelsAndReportRate)
{
    // WithDpiLevel replaces only the low three bits: 0x09 with level 5 gives 0x0D, 0xF9 with level
    // 2 gives 0xFA.
    EXPECT_EQ(WithDpiLevel(0x09, 5), 0x0D);
    // WithReportRate clears or sets bit 0x08 only: 0x09 with 0 gives 0x01, 0xF1 with 1 gives 0xF9.
    EXPECT_EQ(WithReportRate(0x09, 0), 0x01);
    EXPECT_EQ(WithReportRate(0xF1, 1), 0xF9); // the dongle's own bits stay
    EXPECT_EQ(WithDpiLevel(0xF9, 2), 0xFA);
    const int dpi[8] = {800, 1200, 2000, 3000, 4000, 8000, 0, 0};
    // ModeDpiLevel takes back the level set with 0x08; levels 6 and 7 have no DPI, so DpiOfLevel
    // gives 0 for them.
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(DpiOfLevel(ModeDpiLevel(static_cast<uint8_t>(0x08 | level))), dpi[level]) << level;
}

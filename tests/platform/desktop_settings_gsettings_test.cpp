// GNOME's settings as a desktop backend, on a stand-in for the gsettings tool.
#include "platform/desktop_settings_gsettings.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Answers "get" from a table and records every "set".
struct FakeTool {
    // Key is the schema and key joined by one space, e.g. "org.gnome.desktop.peripherals.mouse
    // speed"; the value is the text the tool prints, type prefix included.
    QMap<QString, QString> values; // "schema key" -> printed value
    // Every call other than "get" lands here as its full argument list joined by spaces, in call
    // order.
    QStringList sets;
    // When false, every call fails, as a tool that cannot run.
    bool works = true;

    GsettingsRunner Runner()
    {
        // Arguments are the command, the schema and the key, then the value for "set"; fewer than
        // three fail, and a "get" answer ends with a newline like real tool output.
        return [this](const QStringList& args, QString* out) {
            if (!works || args.size() < 3)
                return false;
            const QString key = args[1] + ' ' + args[2];
            if (args[0] == "get") {
                if (!values.contains(key))
                    return false;
                *out = values[key] + '\n';
                return true;
            }
            sets << args.join(' ');
            return true;
        };
    }
};

const QString MOUSE = "org.gnome.desktop.peripherals.mouse";
const QString KEYBOARD = "org.gnome.desktop.peripherals.keyboard";

} // namespace

TEST(GsettingsDesktop, ReadsTheValuesAsGnomePrintsThem)
{
    FakeTool tool;
    // Expected results: a 750 ms delay maps to index 2, a 33 ms interval to speed 31, mouse speed
    // 0.5 to 15, and the 400 ms double-click passes through unchanged.
    tool.values[KEYBOARD + " delay"] = "uint32 750";
    tool.values[KEYBOARD + " repeat-interval"] = "uint32 33";
    tool.values[MOUSE + " speed"] = "0.5";
    tool.values[MOUSE + " double-click"] = "400";
    GsettingsDesktopSettings settings(tool.Runner());

    int v = -1;
    ASSERT_TRUE(settings.GetKeyboardDelay(&v));
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(settings.GetKeyboardSpeed(&v));
    EXPECT_EQ(v, 31);
    ASSERT_TRUE(settings.GetMouseSpeed(&v));
    EXPECT_EQ(v, 15);
    ASSERT_TRUE(settings.GetDoubleClickTime(&v));
    EXPECT_EQ(v, 400);

    // "flat" means acceleration off; "adaptive" and "default" both mean on.
    const struct {
        const char* profile;
        bool on;
    } profiles[] = {{"'flat'", false}, {"'adaptive'", true}, {"'default'", true}};
    for (const auto& p : profiles) {
        tool.values[MOUSE + " accel-profile"] = p.profile;
        // Preset to the opposite answer so a getter that leaves the value untouched fails the
        // check.
        bool on = !p.on;
        ASSERT_TRUE(settings.GetMouseAcceleration(&on));
        EXPECT_EQ(on, p.on) << p.profile;
    }

    // A value GNOME does not have, or a tool that fails, tells nothing.
    tool.values[MOUSE + " double-click"] = "";
    // An empty printed value gives false even though the tool answered.
    EXPECT_FALSE(settings.GetDoubleClickTime(&v));
    tool.works = false;
    EXPECT_FALSE(settings.GetMouseSpeed(&v));
    // Writes fail too when the tool cannot run.
    EXPECT_FALSE(settings.SetMouseSpeed(12, true));
}

TEST(GsettingsDesktop, WritesGnomesScales)
{
    FakeTool tool;
    GsettingsDesktopSettings settings(tool.Runner());
    // Mouse speed maps linearly onto GNOME's -1..1: 20 gives 1, 1 gives -0.9, 10 gives 0;
    // acceleration off is written as "flat" and delay index 0 as 250 ms.
    EXPECT_TRUE(settings.SetMouseSpeed(20, true));
    EXPECT_TRUE(settings.SetMouseSpeed(1, true));
    EXPECT_TRUE(settings.SetMouseSpeed(10, false));
    EXPECT_TRUE(settings.SetMouseAcceleration(false, true));
    EXPECT_TRUE(settings.SetDoubleClickTime(410, true));
    EXPECT_TRUE(settings.SetKeyboardDelay(0, true));
    EXPECT_EQ(tool.sets, (QStringList{"set " + MOUSE + " speed 1", "set " + MOUSE + " speed -0.9",
                                      "set " + MOUSE + " speed 0", "set " + MOUSE + " accel-profile flat",
                                      "set " + MOUSE + " double-click 410", "set " + KEYBOARD + " delay 250"}));
}

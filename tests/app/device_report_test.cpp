/*
 * Checks how UsableKeyboard reports an unusable keyboard, using a device host whose backend lists
 * a simulated keyboard but refuses to open it. LockedHost registers itself as the global device
 * host on construction. The tests then create and poll the device table. The exit code and the
 * reason must separate a keyboard that is present but closed to the user from no keyboard at all.
 */
#include "app/core/device_report.h"

#include "devices/device_5126.h"
#include "devices/device_host.h"
#include "devices/device_table.h"
#include "platform/hid/hid_controller.h"
#include "sim/sim_backend.h"
#include "sim/sim_keyboard.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A keyboard that is plugged in but whose node the user may not open, as
// without the access rule.
class LockedBackend : public HidBackend {
public:
    // Enumeration comes from a SimBackend holding one SimKeyboard. Open always fails with a
    // permission message naming the device path.
    LockedBackend() { sim.Add(std::make_unique<SimKeyboard>()); }
    QString Name() const override { return QStringLiteral("locked"); }
    std::vector<HidDeviceInfo> Enumerate() override { return sim.Enumerate(); }
    std::unique_ptr<HidConnection> Open(const HidDeviceInfo& info, QString* error) override
    {
        *error = QStringLiteral("Cannot open %1: permission denied").arg(info.Path);
        return nullptr;
    }
    SimBackend sim;
};

class LockedHost : public DeviceHost {
public:
    // Registers this object as the device host before any device table is created. The destructor
    // destroys the table before clearing the host, the reverse order of setup.
    LockedHost() : controller(std::make_unique<LockedBackend>()) { SetDeviceHost(this); }
    ~LockedHost() override
    {
        DestroyDeviceTable();
        SetDeviceHost(nullptr);
    }
    HidController* Hid() override { return &controller; }
    QString ConfigFolder() override { return dir.path() + u'/'; }
    QTemporaryDir dir;
    HidController controller;
};

TEST(UsableKeyboard, APresentKeyboardThatCannotBeOpenedIsAFaultNotAnAbsence)
{
    LockedHost host;
    // Enumerating before the table is created lets the table see the simulated keyboard.
    host.controller.Enumerate();
    ASSERT_TRUE(CreateDeviceTable(false));
    PollDeviceTable();
    QString why;
    int rc = 0;
    EXPECT_EQ(UsableKeyboard(&host.controller, &why, &rc), nullptr);
    // A present keyboard that cannot be opened gives exit code 1. The reason carries the backend's
    // own error text.
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(why.contains("permission denied")) << why.toStdString();
    // And it is still listed as found.
    EXPECT_EQ(DescribeDevices(&host.controller, false).size(), 1);
}

// Without enumeration the table stays empty. That yields exit code 3 and the fixed no-keyboard
// message.
TEST(UsableKeyboard, NoKeyboardAtAllIsExitCodeThree)
{
    LockedHost host;
    ASSERT_TRUE(CreateDeviceTable(false));
    QString why;
    int rc = 0;
    EXPECT_EQ(UsableKeyboard(&host.controller, &why, &rc), nullptr);
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(why, "no V618-PX keyboard found");
}

} // namespace

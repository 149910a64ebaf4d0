// quorvexctl while the program runs, and the program after a resume from
// suspend: both act on the running window's own device objects.
#include "shell_fixture.h"

#include "app/shell/sleep_watch.h"
#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "devices/device_table.h"
#include "dialogs/dialog_depth.h"
#include "platform/desktop_settings_memory.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest/QTest>

namespace {

class BesideProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        auto desktop = std::make_unique<MemoryDesktopSettings>();
        settings = desktop.get();
        SetDesktopSettings(std::move(desktop));
        // The lock and socket where quorvexctl looks for them, in a runtime
        // folder of this test's own.
        oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Start(true, true);
        k = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
        d = dynamic_cast<TClassDeviceR27QD*>(DeviceTable[1]);
        ASSERT_TRUE(k && k->IsOpen());
        ASSERT_TRUE(d && d->IsOpen());
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        SetDesktopSettings(nullptr);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
    void AdjustOptions(StartOptions& o) override
    {
        o.lockPath = InstanceLock::LockPath();
        o.socketPath = InstanceLock::SocketName();
    }
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    // quorvexctl as a process of its own; this process answers it meanwhile.
    Run Ctl(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("QV_SIMULATE");
        p.setProcessEnvironment(env);
        p.start(QUORVEXCTL_PATH, args);
        EXPECT_TRUE(p.waitForStarted());
        // The program answers on this event loop, so it runs while we wait.
        QElapsedTimer waited;
        waited.start();
        while (p.state() != QProcess::NotRunning && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(p.state(), QProcess::NotRunning) << "quorvexctl did not end";
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QByteArray oldRuntime;
    MemoryDesktopSettings* settings = nullptr;
    TClassDevice5126* k = nullptr;
    TClassDeviceR27QD* d = nullptr;
};

TEST_F(BesideProgramTest, ProfileSelectSwitchesTheRunningProgramsKeyboard)
{
    ASSERT_EQ(k->ActiveProfile, 0);
    const Run run = Ctl({"profile", "select", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("active-profile: 3")) << run.out.toStdString();
    EXPECT_EQ(k->ActiveProfile, 2);
    EXPECT_EQ(k->CurrentProfile, 2);
    // Stored as Apply stores it: a restart of the program comes back with it.
    EXPECT_EQ(IniFile::Load(config.filePath("config_V618.ini")).Value("Setting", "ActiveProfile", "-1"), "2");
    // And the window's profile menu marks it.
    ASSERT_NE(form->ProfileMenu()->defaultAction(), nullptr);
    EXPECT_EQ(form->ProfileMenu()->defaultAction()->data().toInt(), 2);
}

TEST_F(BesideProgramTest, ListAndKeyboardCommandsGoThroughTheProgram)
{
    const Run list = Ctl({"--json", "list"});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("\"V618\"") && list.out.contains("\"R27QD\"")) << list.out.toStdString();

    const Run set = Ctl({"keyboard", "set", "repeat-delay=3"});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(k->CurrentRecord().RepeatDelay, 3);
    EXPECT_EQ(settings->delay, 3);

    const Run bad = Ctl({"profile", "select", "9"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("1 to 5")) << bad.err.toStdString();
}

TEST_F(BesideProgramTest, WhatTheProgramCannotDoNowOrAtAllIsRefused)
{
    {
        // A dialog of the program is open: its edits must not be cut into.
        DialogDepthGuard dialog;
        const Run busy = Ctl({"profile", "select", "2"});
        EXPECT_EQ(busy.exitCode, 1);
        EXPECT_TRUE(busy.err.contains("busy")) << busy.err.toStdString();
        EXPECT_EQ(k->ActiveProfile, 0);
    }
    const Run reset = Ctl({"keyboard", "reset"});
    EXPECT_EQ(reset.exitCode, 1);
    EXPECT_TRUE(reset.err.contains("running")) << reset.err.toStdString();
    const Run traced = Ctl({"--trace", runtime.filePath("t.trace"), "keyboard", "show"});
    EXPECT_EQ(traced.exitCode, 1);
}

TEST_F(BesideProgramTest, WakingFromSuspendPutsTheProfilesSettingsBack)
{
    const int delay = k->Profiles[static_cast<size_t>(k->ActiveProfile)].RepeatDelay;
    const int speed = d->Profile(d->ActiveProfile).CursorSpeed;
    ASSERT_EQ(settings->delay, delay);
    // What a desktop may do while the machine sleeps.
    settings->delay = (delay + 1) % 4;
    settings->mouseSpeed = speed == 1 ? 2 : 1;
    ASSERT_NE(form->ResumeWatch(), nullptr);
    form->ResumeWatch()->OnPrepareForSleep(true); // going to sleep changes nothing
    form->ResumeWatch()->OnPrepareForSleep(false);
    QTRY_COMPARE_WITH_TIMEOUT(settings->delay, delay, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(settings->mouseSpeed, speed, 10000);
    EXPECT_TRUE(k->IsOpen() && d->IsOpen());
}

} // namespace

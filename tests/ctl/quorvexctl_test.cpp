// The command-line tool run as a process against its simulated keyboard.
#include "app/core/app_paths.h"
#include "app/core/device_source.h"
#include "devices/builtin_firmware.h"
#include "devices/firmware_image.h"
#include "platform/instance_lock.h"
#include "devices/keyboard_profile.h"
#include "devices/light_sync_record.h"
#include "tests/support/disk_full.h"
#include "tests/support/qt_print.h"

#include "tests/support/trace_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CtlRun {
    int code = -1;
    QString out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

class Quorvexctl : public ::testing::Test {
protected:
    // A runtime folder of this test's own, for its processes too: the tests
    // stand in for a running program by taking its lock, which must not be
    // the one of a test running beside it.
    void SetUp() override
    {
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", oldRuntime_); }

    CtlRun Ctl(QStringList args, bool simulate = true) { return CtlIn(config.path(), std::move(args), simulate); }
    CtlRun CtlIn(const QString& folder, QStringList args, bool simulate = true)
    {
        std::unique_ptr<QProcess> p = StartCtl(folder, std::move(args), simulate, {}, env);
        return Finished(*p);
    }
    std::unique_ptr<QProcess> StartCtl(const QString& folder, QStringList args, bool simulate = true,
                                       std::function<void()> inChild = {},
                                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        if (simulate)
            args.prepend("--simulate");
        args.prepend(folder);
        args.prepend("--config");
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        if (inChild)
            p->setChildProcessModifier(inChild);
        p->start(QStringLiteral(QUORVEXCTL_PATH), args);
        return p;
    }
    static CtlRun Finished(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(20000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // Every file of the configuration folder with its bytes, the lock aside.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!path.endsWith(".quorvex.lock") && f.open(QIODevice::ReadOnly))
                out[QDir(config.path()).relativeFilePath(path)] = f.readAll();
        }
        return out;
    }
    QString Trace() const
    {
        QFile f(config.filePath("trace.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The command codes sent, in order (as two-digit hex).
    QStringList Commands() const { return OutputCommandCodes(ReadTrace(TracePath())); }
    ProfileRecord Profile(int n) const
    {
        QFile f(config.filePath(QString("Default%1.V618").arg(n)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        auto rec = ParseProfileRecord(f.readAll());
        EXPECT_TRUE(rec.has_value());
        return rec.value_or(ProfileRecord{});
    }
    QString TracePath() const { return config.filePath("trace.txt"); }

    QTemporaryDir runtime_; // mode 0700, as a runtime folder must be
    QByteArray oldRuntime_;
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST_F(Quorvexctl, ListAndShow)
{
    CtlRun list = Ctl({"--json", "list"});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QJsonArray devices = QJsonDocument::fromJson(list.out.toUtf8()).array();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].toObject()["model"].toString(), "V618");
    EXPECT_EQ(devices[1].toObject()["model"].toString(), "R27QD");

    CtlRun show = Ctl({"--json", "keyboard", "show"});
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    const QJsonObject s = show.json()["settings"].toObject();
    EXPECT_EQ(s["effect"].toObject()["code"].toInt(), 5);
    EXPECT_EQ(s["brightness"].toInt(), 5);
    EXPECT_TRUE(s["checksum-valid"].toBool());
}

TEST_F(Quorvexctl, SetAppliesLikeTheProgram)
{
    CtlRun set = Ctl({"--trace", TracePath(), "keyboard", "set", "effect=starry", "color=blue", "repeat-delay=2"});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    // Shown live, then saved: live begin, block, live end ... write begin, block, write end.
    const QString cmds = Commands().join(' ');
    EXPECT_TRUE(cmds.contains("21 05 22 01 02 05 07 01")) << cmds.toStdString();
    const ProfileRecord p = Profile(1);
    EXPECT_EQ(p.Block[SB_EFFECT], 3);
    EXPECT_EQ(p.Block[SB_COLOR_INDEX], 5);
    EXPECT_EQ(p.RepeatDelay, 2);
    EXPECT_TRUE(SettingsBlockSealed(p.Block));

    // The simulated keyboard remembers it, as the real one does.
    CtlRun show = Ctl({"--json", "keyboard", "show"});
    EXPECT_EQ(show.json()["settings"].toObject()["effect"].toObject()["code"].toInt(), 3);
}

// The keyboard is the master of its block: when it holds another block than
// the active profile's file (its own keys changed it), a change from the tool
// lands on the keyboard's block, and is really stored in the keyboard.
TEST_F(Quorvexctl, SetAndSelectStartFromTheKeyboardsOwnBlock)
{
    ASSERT_EQ(Ctl({"keyboard", "set", "effect=starry", "brightness=5"}).code, 0);
    const auto fileSays = [this](int effect, int brightness) {
        ProfileRecord p = Profile(1);
        p.Block[SB_EFFECT] = static_cast<uint8_t>(effect);
        p.Block[SB_BRIGHTNESS] = static_cast<uint8_t>(brightness);
        QFile f(config.filePath("Default1.V618"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(SerializeProfileRecord(p));
    };
    struct Case {
        const char* what;
        QStringList set;
        int fileEffect, fileBrightness; // what the file says before the run
        int effect, brightness;         // what the keyboard must hold after it
    } cases[] = {
        {"another setting keeps the keyboard's effect", {"brightness=2"}, 7, 1, 3, 2},
        {"a value the file already has still reaches the keyboard", {"effect=meteor"}, 7, 2, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fileSays(c.fileEffect, c.fileBrightness);
        const CtlRun set = Ctl(QStringList{"--json", "keyboard", "set"} + c.set);
        ASSERT_EQ(set.code, 0) << set.err.toStdString();
        EXPECT_TRUE(set.json()["applied"].toBool());
        const QJsonObject shown = Ctl({"--json", "keyboard", "show"}).json()["settings"].toObject();
        EXPECT_EQ(shown["effect"].toObject()["code"].toInt(), c.effect);
        EXPECT_EQ(shown["brightness"].toInt(), c.brightness);
        EXPECT_EQ(Profile(1).Block[SB_EFFECT], c.effect);
        EXPECT_EQ(Profile(1).Block[SB_BRIGHTNESS], c.brightness);
    }

    // Selecting another profile keeps what the keyboard held in the profile left.
    fileSays(8, 1);
    ASSERT_EQ(Ctl({"profile", "select", "2"}).code, 0);
    EXPECT_EQ(Profile(1).Block[SB_EFFECT], 7);
    EXPECT_EQ(Profile(1).Block[SB_BRIGHTNESS], 2);
}

TEST_F(Quorvexctl, ShowGivesKeyRepeatAndSetWarnsOfAnUnusedColour)
{
    ASSERT_EQ(Ctl({"keyboard", "set", "repeat-delay=3", "repeat-rate=7"}).code, 0);
    const QJsonObject shown = Ctl({"--json", "keyboard", "show"}).json();
    EXPECT_EQ(shown["repeat-delay"].toInt(), 3);
    EXPECT_EQ(shown["repeat-rate"].toInt(), 7);

    const CtlRun colourless = Ctl({"keyboard", "set", "effect=colorful-clouds", "color=red"});
    ASSERT_EQ(colourless.code, 0) << colourless.err.toStdString();
    EXPECT_TRUE(colourless.err.contains("does not use a colour")) << colourless.err.toStdString();
    const CtlRun coloured = Ctl({"keyboard", "set", "effect=constantly-bright", "color=red"});
    EXPECT_FALSE(coloured.err.contains("does not use a colour")) << coloured.err.toStdString();
}

TEST_F(Quorvexctl, PreviewOnlyShows)
{
    CtlRun set = Ctl({"--trace", TracePath(), "keyboard", "set", "--preview", "brightness=1"});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    const QStringList cmds = Commands();
    EXPECT_TRUE(cmds.join(' ').contains("21 05 22")) << cmds.join(' ').toStdString();
    EXPECT_FALSE(cmds.contains("02")); // no save
    EXPECT_EQ(Profile(1).Block[SB_BRIGHTNESS], 5);
    CtlRun show = Ctl({"--json", "keyboard", "show"});
    EXPECT_EQ(show.json()["settings"].toObject()["brightness"].toInt(), 5); // nothing stored
}

TEST_F(Quorvexctl, ResetAndSelect)
{
    ASSERT_EQ(Ctl({"keyboard", "set", "effect=9"}).code, 0);
    CtlRun reset = Ctl({"--trace", TracePath(), "keyboard", "reset"});
    ASSERT_EQ(reset.code, 0) << reset.err.toStdString();
    EXPECT_TRUE(Commands().contains("71")); // the factory reset command
    EXPECT_EQ(Profile(1).Block, DefaultSettingsBlock());

    CtlRun select = Ctl({"--json", "profile", "select", "3"});
    ASSERT_EQ(select.code, 0) << select.err.toStdString();
    EXPECT_EQ(select.json()["active-profile"].toInt(), 3);
    QFile ini(config.filePath("config_V618.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ActiveProfile=2"));
    EXPECT_EQ(Ctl({"--json", "keyboard", "show"}).json()["active-profile"].toInt(), 3);
}

TEST_F(Quorvexctl, ProfileFiles)
{
    ASSERT_EQ(Ctl({"keyboard", "show"}).code, 0); // creates the profile files
    const QString good = config.filePath("Default1.V618"); // the active profile, loaded at attach
    CtlRun ok = Ctl({"--json", "profile", "show", good}, false);
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.json()["name"].toString(), "PROFILE1");
    EXPECT_TRUE(ok.json()["checksum-valid"].toBool());

    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(10);
    f.write("x");
    f.close();
    CtlRun damaged = Ctl({"--json", "profile", "show", good}, false);
    EXPECT_EQ(damaged.code, 4);
    EXPECT_FALSE(damaged.json()["checksum-valid"].toBool());
    EXPECT_TRUE(damaged.err.contains("checksum")) << damaged.err.toStdString();

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write("tail");
    f.close();
    CtlRun longer = Ctl({"profile", "show", good}, false);
    EXPECT_EQ(longer.code, 4);
    EXPECT_TRUE(longer.err.contains("9449 bytes")) << longer.err.toStdString();
    EXPECT_EQ(Ctl({"profile", "show", config.filePath("none.V618")}, false).code, 4);
}

TEST_F(Quorvexctl, UsageErrors)
{
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"keyboard"},
        {"keyboard", "set"},
        {"keyboard", "set", "effect=4"},
        {"keyboard", "set", "brightness=9"},
        {"keyboard", "set", "glow"},
        {"profile", "select", "0"},
        {"profile", "select", "six"},
        {"--bogus", "list"},
        {"list", "--trace"},
    };
    for (const QStringList& args : cases) {
        const CtlRun r = Ctl(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        if (!args.isEmpty()) {
            EXPECT_FALSE(r.err.isEmpty()) << args.join(' ').toStdString();
        }
    }
    const CtlRun help = Ctl({"keyboard", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("repeat-rate=0..31"));
}

TEST_F(Quorvexctl, MissingDeviceAndRunningProgram)
{
    if (SupportedHardwarePresent())
        GTEST_SKIP() << "a real device is plugged in";
    const CtlRun none = Ctl({"keyboard", "show"}, false);
    EXPECT_EQ(none.code, 3);
    EXPECT_TRUE(none.err.contains("no V618-PX keyboard")) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains("--simulate")) << none.err.toStdString();
    const CtlRun list = Ctl({"list"}, false);
    EXPECT_EQ(list.code, 3);
    EXPECT_TRUE(list.out.contains("--simulate")) << list.out.toStdString();

    // While the program holds its instance lock, the tool keeps its hands off.
    InstanceLock lock;
    ASSERT_TRUE(lock.TryAcquire());
    const CtlRun busy = Ctl({"keyboard", "show"}, false);
    EXPECT_EQ(busy.code, 1);
    EXPECT_TRUE(busy.err.contains("is running")) << busy.err.toStdString();
    EXPECT_EQ(Ctl({"keyboard", "show"}).code, 0); // simulated devices are its own
}

TEST_F(Quorvexctl, SkinDump)
{
    QDir(config.path()).mkpath("skins/V618");
    QImage normal(64, 32, QImage::Format_RGB888);
    normal.fill(Qt::darkGray);
    ASSERT_TRUE(normal.save(config.filePath("skins/V618/bg.bmp"), "BMP"));
    QFile ini(config.filePath("skins/V618/skin_test.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SCREEN]\nNormal=bg.bmp\nTransparentColor=255,0,255\n[BUTTONPOS]\n1=Apply,ONCE,10,5,20,10\n");
    ini.close();
    const CtlRun dump = Ctl({"skin", "dump", config.filePath("skins"), "V618\\skin_test.ini"}, false);
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains("Apply")) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains("10,5,30,15")) << dump.out.toStdString();
    const CtlRun missing = Ctl({"skin", "dump", config.filePath("skins"), "none.ini"}, false);
    EXPECT_EQ(missing.code, 4);
    EXPECT_EQ(Ctl({"skin", "dump", config.filePath("skins")}, false).code, 2);
}

TEST_F(Quorvexctl, LightSyncShow)
{
    const QString path = config.filePath("lightSyncData.bin");
    CtlRun missing = Ctl({"--json", "lightsync", "show"}, false);
    ASSERT_EQ(missing.code, 0) << missing.err.toStdString();
    EXPECT_EQ(missing.json()["state"].toString(), "missing");
    EXPECT_EQ(missing.json()["record"].toObject()["effect-name"].toString(), "Breathe");
    EXPECT_FALSE(QFile::exists(path)); // showing writes nothing

    // Stored values out of range are shown as stored and named as used.
    LightSyncRecord r;
    r.Effect = 7;
    r.Speed = 9;
    r.RgbMode = 1;
    r.DeviceMask = 0x101;
    r.Color = 0x00123456;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SerializeLightSyncFile(r));
    f.close();
    CtlRun shown = Ctl({"--json", "lightsync", "show"}, false);
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.json()["state"].toString(), "valid");
    EXPECT_EQ(shown.json()["checksum"].toString(), shown.json()["checksum-computed"].toString());
    const QJsonObject rec = shown.json()["record"].toObject();
    EXPECT_EQ(rec["effect"].toInt(), 7);
    EXPECT_EQ(rec["effect-name"].toString(), "Light trails");
    EXPECT_EQ(rec["speed"].toInt(), 9);
    EXPECT_EQ(rec["out-of-range"].toArray(), (QJsonArray{"effect", "speed"}));
    EXPECT_TRUE(rec["rgb-mode"].toBool());
    EXPECT_EQ(rec["devices"].toArray(), (QJsonArray{"keyboard", "bit 8"}));
    EXPECT_EQ(rec["color"].toString(), "#563412"); // stored blue, green, red from the low byte up
    EXPECT_EQ(rec["user-colors"].toArray().first().toString(), "#ff0000");
    CtlRun text = Ctl({"lightsync", "show"}, false);
    EXPECT_TRUE(text.out.contains("devices: keyboard, bit 8")) << text.out.toStdString();

    // A damaged file is reported and left alone; so is one of the wrong size.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(8);
    f.write("\x99");
    f.close();
    CtlRun damaged = Ctl({"--json", "lightsync", "show", path}, false);
    EXPECT_EQ(damaged.code, 4);
    EXPECT_EQ(damaged.json()["state"].toString(), "bad checksum");
    EXPECT_TRUE(damaged.err.contains("checksum")) << damaged.err.toStdString();
    EXPECT_FALSE(QFile::exists(path + ".bad"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write("x");
    f.close();
    CtlRun longer = Ctl({"lightsync", "show"}, false);
    EXPECT_EQ(longer.code, 4);
    EXPECT_TRUE(longer.err.contains("51 bytes")) << longer.err.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 51);

    EXPECT_EQ(Ctl({"lightsync"}, false).code, 2);
    EXPECT_EQ(Ctl({"lightsync", "show", "a", "b"}, false).code, 2);
}

TEST_F(Quorvexctl, FirmwareCheck)
{
    const CtlRun builtin = Ctl({"--json", "firmware", "check", "--builtin"}, false);
    ASSERT_EQ(builtin.code, 0) << builtin.err.toStdString();
    const QJsonObject b = builtin.json();
    EXPECT_EQ(b["family"].toString(), "XF-5126-QB4410C");
    EXPECT_EQ(b["version"].toString(), "0.07");
    EXPECT_EQ(b["checksum"].toString(), "4fa1");
    EXPECT_EQ(b["checksum-computed"].toString(), "4fa1");
    EXPECT_EQ(b["end-address"].toString(), "0xe97f");
    EXPECT_EQ(b["firmware-size"].toInt(), 27008);
    EXPECT_TRUE(b["valid"].toBool());

    // The same image as a file: accepted under its own name only.
    FirmwareImage image;
    std::copy_n(BUILTIN_FIRMWARE_IMAGE, BUILTIN_FIRMWARE_SIZE, image.Data());
    const QByteArray hex = WriteIntelHex(image, 0, BUILTIN_FIRMWARE_SIZE - 1);
    const auto write = [&](const QString& name) {
        QFile f(config.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hex);
        return f.fileName();
    };
    const CtlRun good = Ctl({"firmware", "check", write(BUILTIN_FIRMWARE_NAME)}, false);
    EXPECT_EQ(good.code, 0) << good.err.toStdString();
    EXPECT_TRUE(good.out.contains("version: 0.07")) << good.out.toStdString();
    const CtlRun badSum = Ctl({"--json", "firmware", "check", write("XF-5126-QB4410C-200521-1.00-0007-4FA2.hex")}, false);
    EXPECT_EQ(badSum.code, 4);
    EXPECT_FALSE(badSum.json()["valid"].toBool());
    EXPECT_EQ(badSum.json()["checksum-computed"].toString(), "4fa1");
    EXPECT_TRUE(badSum.err.contains("says checksum 4fa2")) << badSum.err.toStdString();
    EXPECT_EQ(Ctl({"firmware", "check", write("XF-5126-QB4410C-200521-1.00-0007-4FA1.Hex")}, false).code, 4);

    for (const QStringList& args : {QStringList{"firmware"}, QStringList{"firmware", "check"},
                                    QStringList{"firmware", "check", "a.hex", "--builtin"},
                                    QStringList{"firmware", "update", "a.hex", "b.hex"}}) {
        EXPECT_EQ(Ctl(args, false).code, 2) << args.join(' ').toStdString();
    }
}

TEST_F(Quorvexctl, FirmwareUpdate)
{
    // A simulated keyboard at 0.06, too old for the program.
    env.insert("QV_SIM_KEYBOARD_VERSION", "0x0006");
    const CtlRun before = Ctl({"--json", "list"});
    ASSERT_EQ(before.code, 0) << before.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(before.out.toUtf8()).array()[0].toObject()["firmware"].toString(), "0.06");

    // A refused file is not written.
    QFile bad(config.filePath("XF-5126-QB4410C-200521-1.00-0007-0000.hex"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(":00000001FF\n");
    bad.close();
    const CtlRun refused = Ctl({"--trace", TracePath(), "firmware", "update", bad.fileName()});
    EXPECT_EQ(refused.code, 4) << refused.err.toStdString();
    EXPECT_FALSE(Trace().contains("feature 6"));

    const CtlRun update = Ctl({"--json", "firmware", "update", "--builtin"});
    ASSERT_EQ(update.code, 0) << update.err.toStdString();
    EXPECT_TRUE(update.json()["updated"].toBool());
    EXPECT_EQ(update.json()["version-before"].toString(), "0.06");
    EXPECT_EQ(update.json()["version-after"].toString(), "0.07");
    // The states in the program's words, and progress, on stderr.
    const QStringList lines = update.err.split('\n', Qt::SkipEmptyParts);
    QStringList states;
    for (const QString& line : lines)
        if (!line.endsWith('%'))
            states << line;
    EXPECT_EQ(states, (QStringList{"Device initial…", "Data written in ...", "Data Verification ...", "Device reboot…",
                                   "Firmware update is successful."}));
    EXPECT_TRUE(lines.contains("  50%")) << update.err.toStdString();

    // The keyboard keeps its new firmware.
    env.remove("QV_SIM_KEYBOARD_VERSION");
    const CtlRun after = Ctl({"--json", "list"});
    EXPECT_EQ(QJsonDocument::fromJson(after.out.toUtf8()).array()[0].toObject()["firmware"].toString(), "0.07");
    EXPECT_TRUE(QJsonDocument::fromJson(after.out.toUtf8()).array()[0].toObject()["firmware-accepted"].toBool());

    if (!SupportedHardwarePresent()) {
        EXPECT_EQ(Ctl({"firmware", "update", "--builtin"}, false).code, 3);
    }
}

// Two runs on one folder at once take turns: each reads the files the other
// wrote, so neither change is lost.
TEST_F(Quorvexctl, ConcurrentRunsKeepBothChanges)
{
    ASSERT_EQ(Ctl({"keyboard", "set", "brightness=0", "color=0"}).code, 0);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const int brightness = i % 5 + 1; // never the value before
        const int color = i % 7 + 1;
        auto a = StartCtl(config.path(), {"keyboard", "set", QString("brightness=%1").arg(brightness)});
        auto b = StartCtl(config.path(), {"keyboard", "set", QString("color=%1").arg(color)});
        const CtlRun ra = Finished(*a);
        const CtlRun rb = Finished(*b);
        ASSERT_EQ(ra.code, 0) << ra.err.toStdString();
        ASSERT_EQ(rb.code, 0) << rb.err.toStdString();
        const ProfileRecord p = Profile(1);
        EXPECT_EQ(p.Block[SB_BRIGHTNESS], brightness);
        EXPECT_EQ(p.Block[SB_COLOR_INDEX], color);
        const QJsonObject shown = Ctl({"--json", "keyboard", "show"}).json()["settings"].toObject();
        EXPECT_EQ(shown["brightness"].toInt(), brightness);
        EXPECT_EQ(shown["color"].toObject()["index"].toInt(), color);
        // Reset for the next pair, so both runs always change something.
        ASSERT_EQ(Ctl({"keyboard", "set", "brightness=0", "color=0"}).code, 0);
    }
}

// A run that has to wait for the folder says for whom, and goes on when the
// other run ends.
TEST_F(Quorvexctl, AWaitForTheFolderIsAnnounced)
{
    InstanceLock other;
    ASSERT_TRUE(other.TryAcquire(config.filePath(".quorvex.lock")));
    auto p = StartCtl(config.path(), {"keyboard", "show"});
    p->setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(p->waitForReadyRead(5000));
    const QString waiting = QString::fromUtf8(p->readAllStandardError());
    EXPECT_TRUE(waiting.contains(QString("waiting for another quorvexctl (process %1)").arg(getpid())))
        << waiting.toStdString();
    EXPECT_EQ(p->state(), QProcess::Running);
    other.Release(); // the first run ends: the waiting one goes on
    const CtlRun r = Finished(*p);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// Nothing stored is never "applied": the tool says what was not stored and
// exits 1, and every file keeps its old contents.
TEST_F(Quorvexctl, FailedSavesExitWithTheCause)
{
    ASSERT_EQ(Ctl({"profile", "select", "2"}).code, 0);
    ASSERT_EQ(Ctl({"keyboard", "set", "effect=starry"}).code, 0);
    const auto before = Files();
    ASSERT_TRUE(before.contains("simulator/keyboard.state"));

    struct Case {
        const char* what;
        QStringList args;
    } cases[] = {
        {"set", {"--json", "keyboard", "set", "effect=meteor", "color=blue"}},
        {"reset", {"keyboard", "reset"}},
        {"select", {"profile", "select", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The disk is full: not a byte more fits into any file.
        auto p = StartCtl(config.path(), c.args, true, [] { LimitFileSizeInChild(0); });
        const CtlRun r = Finished(*p);
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("not stored: " + config.filePath("Default")) && r.err.contains(".V618: "))
            << r.err.toStdString();
        if (c.args.contains("--json")) {
            EXPECT_FALSE(r.json()["applied"].toBool(true));
        }
        EXPECT_TRUE(Files() == before) << "a file changed";
    }
    const QJsonObject shown = Ctl({"--json", "keyboard", "show"}).json();
    EXPECT_EQ(shown["active-profile"].toInt(), 2);
    EXPECT_EQ(shown["settings"].toObject()["effect"].toObject()["code"].toInt(), 3);
}

TEST_F(Quorvexctl, AConfigurationFolderThatIsNoFolder)
{
    const QString file = config.filePath("plain");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
    f.close();
    const CtlRun r = CtlIn(file, {"keyboard", "set", "effect=meteor"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(file + "/ as the configuration folder: it is not a folder")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("applied")) << r.out.toStdString();
}

TEST_F(Quorvexctl, AReadOnlyConfigurationFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(Ctl({"keyboard", "show"}).code, 0);
    const auto before = Files();
    ASSERT_EQ(chmod(QFile::encodeName(config.path()).constData(), 0500), 0);
    const CtlRun ro = Ctl({"--json", "keyboard", "set", "effect=meteor"});
    chmod(QFile::encodeName(config.path()).constData(), 0700);
    EXPECT_EQ(ro.code, 1);
    EXPECT_FALSE(ro.json()["applied"].toBool(true));
    EXPECT_TRUE(ro.err.contains("not stored: " + config.filePath("Default1.V618"))) << ro.err.toStdString();
    // The settings files stay as they were (the simulated keyboard's own
    // memory, in a folder of its own that is still writable, took the change).
    auto after = Files();
    after.remove("simulator/keyboard.state");
    auto expected = before;
    expected.remove("simulator/keyboard.state");
    EXPECT_TRUE(after == expected);
}

// With its own simulated devices the tool may use any folder but the one the
// running program keeps its settings in: the program would write its own
// copy over the change.
TEST_F(Quorvexctl, SimulatedRunsStayOutOfTheRunningProgramsFolder)
{
    InstanceLock program;
    ASSERT_TRUE(program.TryAcquire(InstanceLock::LockPath(), config.path() + "/"));
    const CtlRun refused = Ctl({"keyboard", "set", "effect=meteor"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QString("is running (process %1) and uses the configuration folder").arg(getpid())))
        << refused.err.toStdString();
    EXPECT_TRUE(Files().isEmpty());

    QTemporaryDir elsewhere;
    EXPECT_EQ(CtlIn(elsewhere.path(), {"keyboard", "set", "effect=meteor"}).code, 0);

    // A program that does not name its folder uses the default one: beside
    // the programs (the tool's and the tests' folder) or, where that cannot be
    // written, in the user's configuration folder, here a temporary one.
    ASSERT_TRUE(program.TryAcquire(InstanceLock::LockPath()));
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString defaultFolder = DefaultConfigFolder();
    qunsetenv("XDG_CONFIG_HOME");
    const bool existed = QFileInfo::exists(defaultFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.path());
    auto p = StartCtl(defaultFolder, {"keyboard", "show"}, true, {}, env);
    const CtlRun byDefault = Finished(*p);
    EXPECT_EQ(byDefault.code, 1);
    EXPECT_TRUE(byDefault.err.contains("uses the configuration folder")) << byDefault.err.toStdString();
    EXPECT_EQ(QFileInfo::exists(defaultFolder), existed) << "nothing created there";
}

// A pipe given as a profile file is refused at once instead of blocking.
TEST_F(Quorvexctl, ProfileShowOfAPipe)
{
    const QString fifo = config.filePath("pipe.V618");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CtlRun r = Ctl({"profile", "show", fifo}, false);
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.err.contains("not a regular file")) << r.err.toStdString();
}

// Reading a settings file that lacks a key adds that key and changes no
// other byte: not the encoding, not the line ends.
TEST_F(Quorvexctl, ShowKeepsTheSettingsFileAsItIs)
{
    const QByteArray ini = "; caf\xe9 settings\r\n[Setting]\r\nActiveProfile=1\r\nNote=\xa9 2009\r\n";
    QFile f(config.filePath("config_V618.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
    f.close();
    const CtlRun r = Ctl({"--json", "keyboard", "show"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["active-profile"].toInt(), 2);
    EXPECT_EQ(Files().value("config_V618.ini"), ini + "ActivePage=2\r\n");
}

// Faults armed from outside: what a user with a flaky device would see.
TEST_F(Quorvexctl, SimulatedFaultsFromTheEnvironment)
{
    const struct {
        const char* faults;
        QStringList args;
        int code;
        const char* says; // on stderr
    } cases[] = {
        {"bussy=2", {"keyboard", "show"}, 2, "QV_SIM_FAULTS: \"bussy=2\": no fault is called \"bussy\""},
        {"keyboard:fail-writes", {"keyboard", "set", "brightness=2"}, 1,
         "not stored: V618 keyboard: it did not confirm"},
        {"dongle:stuck-busy", {"dongle", "set", "dpi=2000"}, 1, "not stored: R27QD dongle: it did not confirm"},
        {"dongle:busy=3,keyboard:lost=1", {"dongle", "set", "dpi=2000"}, 0, ""},
        {"keyboard:unplug-at=3", {"keyboard", "show"}, 3, "no V618-PX keyboard found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        env.insert("QV_SIM_FAULTS", c.faults);
        const CtlRun r = Ctl(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
    // The faults live as long as one run: the next run without them is healthy.
    env.remove("QV_SIM_FAULTS");
    const CtlRun healthy = Ctl({"--json", "keyboard", "set", "brightness=2"});
    EXPECT_EQ(healthy.code, 0) << healthy.err.toStdString();
    EXPECT_TRUE(healthy.json()["applied"].toBool());
}

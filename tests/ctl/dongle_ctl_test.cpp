// "quorvexctl dongle ..." run as processes against the simulated dongle,
// whose memory lasts from one run to the next in the configuration folder.
#include "devices/dongle_profile.h"
#include "devices/key_function_table.h"
#include "platform/file_bytes.h"
#include "tests/support/qt_print.h"
#include "tests/support/trace_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Captures one run of the tool: its exit code and both output streams, each decoded as UTF-8.
// json() reads stdout as a JSON object; if stdout is text or an array, Qt gives an empty object,
// so every lookup yields a default (0, "" or false) and the expectation fails instead of crashing.
struct DongleRun {
    int code = -1;
    QString out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

class DongleCtl : public ::testing::Test {
protected:
    // Takes args by value because the shared options are put in front of the test's own arguments.
    DongleRun Ctl(QStringList args)
    {
        // Every run uses the fixture's temporary folder and the simulated devices, and writes its
        // trace to trace.txt in that folder, where Exchanges() reads it back.
        args = QStringList{"--config", config.path(), "--simulate", "--trace", TracePath()} + args;
        QProcess p;
        p.start(QStringLiteral(QUORVEXCTL_PATH), args);
        // A run that does not finish in 30 seconds fails this expectation, but the code and output
        // read so far are still returned.
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString TracePath() const { return config.filePath("trace.txt"); }
    // The dongle's feature reports of the last run.
    QStringList Exchanges() const
    {
        std::vector<TraceLine> lines;
        // Only trace lines whose device name contains "dongle" are passed on, so keyboard traffic
        // never appears among the exchanges.
        for (const TraceLine& t : ReadTrace(TracePath()))
            if (t.device.contains("dongle"))
                lines.push_back(t);
        return DongleExchanges(lines);
    }
    std::optional<DongleProfile> Profile(int n) const
    {
        // The file for profile n is DefaultN.R27QD in the configuration folder. The result is
        // nullopt when the file cannot be read or does not parse.
        const auto bytes = ReadFileBytes(config.filePath(QString("Default%1.R27QD").arg(n)), DONGLE_PROFILE_SIZE);
        return bytes ? ParseDongleProfile(ByteSpan(*bytes)) : std::nullopt;
    }
    // A block of the simulated dongle's memory as it keeps it between runs.
    QByteArray SimBlock(int block) const
    {
        // The simulator's state file is cut into 256-byte slices, so block 1 is bytes 256 to 511.
        // A file that cannot be read gives an empty array, which never equals an expected block.
        const auto bytes = ReadFileBytes(config.filePath("simulator/dongle.state"), 4097);
        return bytes ? bytes->mid(block * 256, 256) : QByteArray();
    }
    static QByteArray BlockBytes(const char* function)
    {
        // Builds the bytes a block holds for a named key function. The name must exist in the
        // function table, because the lookup result is dereferenced.
        const DongleBlock b = MakeDongleBlock(*FindKeyFunction(function));
        return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }

    QTemporaryDir config;
};

} // namespace

TEST_F(DongleCtl, ShowGivesTheDefaultProfileOfANewDongle)
{
    const DongleRun run = Ctl({"--json", "dongle", "show"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    EXPECT_EQ(o["active-profile"].toInt(), 1);
    EXPECT_EQ(o["profile-name"].toString(), "PROFILE1");
    EXPECT_EQ(o["dpi"].toInt(), 1200);
    EXPECT_EQ(o["report-rate"].toInt(), 1);
    EXPECT_EQ(o["double-click"].toInt(), 550);
    EXPECT_TRUE(o["hardware-ok"].toBool());
    EXPECT_TRUE(o["dongle-holds-profile"].toBool());
    const QJsonArray buttons = o["buttons"].toArray();
    ASSERT_EQ(buttons.size(), 16);
    EXPECT_EQ(buttons[0].toObject()["caption"].toString(), "Left Click");
    EXPECT_EQ(buttons[9].toObject()["function"].toString(), "AltKey");
    EXPECT_EQ(buttons[15].toObject()["caption"].toString(), "Button off");
    // Shown without changing anything: the attach read it and wrote nothing.
    EXPECT_TRUE(Exchanges().filter("set 17").isEmpty());
    EXPECT_FALSE(o.contains("desktop"));
}

TEST_F(DongleCtl, ProfileShowDecodesADongleProfileFile)
{
    // A set writes Default1.R27QD, which gives the show below a real file to decode.
    ASSERT_EQ(Ctl({"dongle", "set", "dpi=3000", "double-click=600"}).code, 0);
    const QString file = config.filePath("Default1.R27QD");
    DongleRun run = Ctl({"--json", "profile", "show", file});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QJsonObject o = run.json();
    EXPECT_EQ(o["device"].toString(), "R27QD");
    EXPECT_TRUE(o["checksum-valid"].toBool());
    EXPECT_EQ(o["profile-name"].toString(), "PROFILE1");
    EXPECT_EQ(o["dpi"].toInt(), 3000);
    EXPECT_EQ(o["double-click"].toInt(), 600);
    EXPECT_EQ(o["buttons"].toArray()[1].toObject()["caption"].toString(), "Right Click");

    // A flipped byte: named as damaged, nothing decoded from it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // peek() does not move the file position, so the write replaces byte 100 itself. Any XOR with
    // a non-zero mask changes the byte.
    f.seek(100);
    const char flipped = static_cast<char>(f.peek(1).at(0) ^ 0x5A);
    f.write(&flipped, 1);
    f.close();
    run = Ctl({"--json", "profile", "show", file});
    // Exit code 4 is used for a file that is refused. The JSON still reports the failed checksum,
    // but it has no decoded fields.
    EXPECT_EQ(run.code, 4);
    EXPECT_FALSE(run.json()["checksum-valid"].toBool());
    EXPECT_FALSE(run.json().contains("dpi"));
    EXPECT_TRUE(run.err.contains("checksum")) << run.err.toStdString();

    // One byte short of a dongle profile is neither kind.
    ASSERT_TRUE(f.resize(DONGLE_PROFILE_SIZE - 1));
    run = Ctl({"profile", "show", file});
    EXPECT_EQ(run.code, 4);
    EXPECT_TRUE(run.err.contains("43372 bytes")) << run.err.toStdString();
}

TEST_F(DongleCtl, SetAppliesToTheDongleTheFilesAndOnlyASimulatedDesktop)
{
    DongleRun run = Ctl({"--json", "dongle", "set", "dpi=8000", "report-rate=0", "double-click=410", "acceleration=on"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QJsonObject o = run.json();
    EXPECT_EQ(o["mode"].toString(), "0x05");
    EXPECT_TRUE(o["written"].toBool());
    const QJsonObject desktop = o["desktop"].toObject();
    EXPECT_TRUE(desktop["simulated"].toBool());
    EXPECT_EQ(desktop["changed"].toObject()["double-click"].toInt(), 410);
    EXPECT_EQ(Profile(1)->Mode, 0x05);
    EXPECT_EQ(Profile(1)->DoubleClickTime, 410);
    // Only the mode changed on the dongle.
    EXPECT_TRUE(Exchanges().contains("set 17 85"));
    EXPECT_TRUE(Exchanges().filter("set 18").isEmpty());

    run = Ctl({"dongle", "show"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("dpi: 8000")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("double-click: 410")) << run.out.toStdString();
}

TEST_F(DongleCtl, BadSettingsAreRefusedBeforeTheDongleIsTouched)
{
    // Each bad value is paired with a valid cursor-speed, so the refusal can come only from the
    // bad value. The last case has no "=" at all.
    for (const char* bad : {"dpi=900", "double-click=150", "cursor-speed=0", "acceleration=maybe", "colour=red", "dpi"}) {
        SCOPED_TRACE(bad);
        const DongleRun run = Ctl({"dongle", "set", "cursor-speed=12", bad});
        EXPECT_EQ(run.code, 2);
        EXPECT_FALSE(run.err.isEmpty());
        // No profile file appears, so the refused run wrote nothing, not even the files a first
        // attach would create.
        EXPECT_FALSE(QFile::exists(config.filePath("Default1.R27QD")));
    }
}

TEST_F(DongleCtl, ButtonTakesAFunctionAndKeepsTheLastLeftClick)
{
    // Button numbers on the command line start at 1. Button 2 is index 1 in the profile and block
    // 1 in the dongle's memory.
    DongleRun run = Ctl({"--json", "dongle", "button", "2", "Mute"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()["buttons"].toArray()[1].toObject()["caption"].toString(), "Mute");
    EXPECT_EQ(Profile(1)->Buttons[1].Action, *FindKeyFunction("Mute"));
    EXPECT_EQ(SimBlock(1), BlockBytes("Mute"));

    // Button 1 is refused with exit 1 instead of the usage code 2, and its block still holds the
    // left click.
    run = Ctl({"dongle", "button", "1", "Stop"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("only \"Left Click\"")) << run.err.toStdString();
    EXPECT_EQ(SimBlock(0), BlockBytes("MouseBtnLeft"));

    // The caption comes from the last part of the launch path, and the path is stored in the
    // launch entry of the same button.
    run = Ctl({"--json", "dongle", "button", "4", "AssignLaunch", "/usr/bin/gimp"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()["buttons"].toArray()[3].toObject()["caption"].toString(), "gimp");
    EXPECT_EQ(Profile(1)->LaunchEntries[3], "/usr/bin/gimp");
    EXPECT_EQ(Profile(1)->Buttons[3].Action.Steps[0], 0x3083); // the slot is the button

    const struct {
        QStringList args;
        int code;
    } refused[] = {
        {{"dongle", "button", "17", "Mute"}, 2},
        {{"dongle", "button", "3", "NoSuchThing"}, 2},
        {{"dongle", "button", "3", "HotKey"}, 2},      // needs its dialog
        {{"dongle", "button", "3", "Shift"}, 2},       // not offered for the dongle
        {{"dongle", "button", "3", "ScrollUp"}, 2},    // hidden in the menu
        {{"dongle", "button", "3", "AssignString"}, 2}, // without its text
    };
    // Every refusal here is a usage error (exit 2), whether the button number is out of range or
    // the function cannot be offered.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        EXPECT_EQ(Ctl(r.args).code, r.code);
    }
    // None of the refused runs changed button 3, which is block 2.
    EXPECT_EQ(SimBlock(2), BlockBytes("MouseBtnMid"));
}

TEST_F(DongleCtl, ResetRewritesTheWholeDongle)
{
    // A button is changed first, so the reset has something to undo.
    ASSERT_EQ(Ctl({"dongle", "button", "2", "Mute"}).code, 0);
    const DongleRun run = Ctl({"--json", "dongle", "reset"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(SimBlock(1), BlockBytes("MouseBtnRight"));
    // The reset run writes the button blocks all over again, whether or not they changed, and
    // sends exactly 32 "set 18" exchanges.
    EXPECT_EQ(Exchanges().filter("set 18").size(), 32);
    EXPECT_EQ(*Profile(1), DefaultDongleProfile(0));
}

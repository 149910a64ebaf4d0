// "quorvexctl macro ..." and "quorvexctl functions" run as processes on a
// configuration folder of their own; none of them needs a device.
#include "tests/macros/hand_bytes.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct MacroRun {
    int code = -1;
    QString out;
    QString err;
    // Returns the whole document, because some commands print a JSON array (list, functions) and
    // others print an object (import, show).
    QJsonDocument json() const { return QJsonDocument::fromJson(out.toUtf8()); }
};

class MacroCtl : public ::testing::Test {
protected:
    MacroRun Ctl(QStringList args)
    {
        // The two prepends run in reverse order, so the arguments begin "--config <folder>".
        args.prepend(config.path());
        args.prepend("--config");
        QProcess p;
        // The working folder is the configuration folder, so bare names such as "fire.macro"
        // resolve there.
        p.setWorkingDirectory(config.path());
        p.start(QStringLiteral(QUORVEXCTL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(20000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString Path(const QString& name) const { return config.filePath(name); }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        // A file that is missing or cannot be read gives an empty array. This lets the absence of
        // a library be compared like any other contents.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        // ASSERT in a void helper only returns from the helper, so the test goes on after a failed
        // open.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray FireFile()
    {
        // The six steps are the ones the show test expects to read back: a press of A, a 20 ms
        // delay, a press of Right and the releases.
        QByteArray rec = hand::MacroRecord("Fire", {0x0004, 0xC014, 0x4004, 0x2002, 0xC00A, 0x6002});
        hand::Put8(rec, 32, 3);  // settings of its own, which must come back too
        hand::Put8(rec, 33, 0x07);
        hand::Put8(rec, 48, 3);
        return hand::MacroFile(rec);
    }

    QTemporaryDir config;
};

} // namespace

TEST_F(MacroCtl, ImportExportGivesBackTheSameBytes)
{
    Write("fire.macro", FireFile());
    const MacroRun first = Ctl({"--json", "macro", "import", "fire.macro"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.json().object()["name"].toString(), "Fire");

    const MacroRun exported = Ctl({"macro", "export", "Fire", "out.macro"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(Read("out.macro"), FireFile());

    // Importing a name that already exists keeps both macros and gives the new one the suffix
    // "#1".
    const MacroRun second = Ctl({"--json", "macro", "import", "fire.macro"});
    ASSERT_EQ(second.code, 0);
    EXPECT_EQ(second.json().object()["name"].toString(), "Fire#1");

    const MacroRun list = Ctl({"--json", "macro", "list"});
    ASSERT_EQ(list.code, 0);
    const QJsonArray macros = list.json().array();
    ASSERT_EQ(macros.size(), 2);
    EXPECT_EQ(macros[1].toObject()["name"].toString(), "Fire#1");
    EXPECT_EQ(macros[1].toObject()["steps"].toInt(), 6);
    // A library holding two macros is 30004 bytes, one byte more than the damaged 30003-byte file
    // used further down.
    EXPECT_EQ(Read("macro.qel").size(), 30004);
}

TEST_F(MacroCtl, RefusedFilesExit4AndLeaveTheLibraryAlone)
{
    const QByteArray good = FireFile();
    QByteArray flipped = good;
    // Bit 0x10 of byte 55 is flipped, so the record's checksum no longer matches.
    flipped[55] = static_cast<char>(flipped[55] ^ 0x10);
    QByteArray tooMany = hand::MacroRecord("Many", {});
    // A record with no steps, whose byte 49 is set to 126, is the "too many steps" case.
    hand::Put8(tooMany, 49, 126);
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut", good.left(301)},
        {"flipped", flipped},
        {"too many steps", hand::MacroFile(tooMany)},
        {"longer", good + "x"},
    };

    // Without a library no library appears; with one it keeps its bytes.
    for (const bool withLibrary : {false, true}) {
        // The second pass imports the good file first, so a library exists whose bytes must
        // survive every refused import.
        if (withLibrary) {
            Write("fire.macro", good);
            ASSERT_EQ(Ctl({"macro", "import", "fire.macro"}).code, 0);
        }
        // In the first pass this is empty, and the check below confirms that no library file was
        // created.
        const QByteArray before = Read("macro.qel");
        for (const auto& [what, bytes] : cases) {
            SCOPED_TRACE(what);
            Write("bad.macro", bytes);
            const MacroRun run = Ctl({"macro", "import", "bad.macro"});
            EXPECT_EQ(run.code, 4);
            EXPECT_TRUE(run.err.contains("bad.macro")) << run.err.toStdString();
            EXPECT_EQ(Read("macro.qel"), before);
            EXPECT_EQ(QFile::exists(Path("macro.qel")), withLibrary);
        }
    }
    // A file that does not exist is refused with exit 4, the same as a damaged one.
    EXPECT_EQ(Ctl({"macro", "import", "missing.macro"}).code, 4);
}

TEST_F(MacroCtl, ShowDeleteAndMissingNames)
{
    Write("fire.macro", FireFile());
    ASSERT_EQ(Ctl({"macro", "import", "fire.macro"}).code, 0);

    const MacroRun show = Ctl({"--json", "macro", "show", "Fire"});
    ASSERT_EQ(show.code, 0);
    const QJsonObject fire = show.json().object();
    EXPECT_EQ(fire["playback"].toString(), "3 times");
    const QJsonArray steps = fire["steps"].toArray();
    ASSERT_EQ(steps.size(), 6);
    EXPECT_EQ(steps[0].toObject()["step"].toString(), "press A");
    EXPECT_EQ(steps[1].toObject()["step"].toString(), "delay 20 ms");
    EXPECT_EQ(steps[3].toObject()["step"].toString(), "press Right");
    EXPECT_TRUE(Ctl({"macro", "show", "Fire"}).out.contains("release Right"));

    EXPECT_EQ(Ctl({"macro", "show", "fire"}).code, 1); // names are case-sensitive
    EXPECT_EQ(Ctl({"macro", "export", "Nope", "x.macro"}).code, 1);
    EXPECT_FALSE(QFile::exists(Path("x.macro")));
    EXPECT_EQ(Ctl({"macro", "delete", "Nope"}).code, 1);
    EXPECT_EQ(Ctl({"macro", "delete", "Fire"}).code, 0);
    EXPECT_EQ(Ctl({"--json", "macro", "list"}).json().array().size(), 0);
    // An export without a name and an unknown subcommand are both usage errors (exit 2).
    EXPECT_EQ(Ctl({"macro", "export"}).code, 2);
    EXPECT_EQ(Ctl({"macro", "rename", "a", "b"}).code, 2);
}

TEST_F(MacroCtl, DamagedLibraryIsKeptAside)
{
    // A library one byte short of its size is moved aside as macro.qel.bad with its bytes
    // unchanged. An empty library takes its place, and the list still exits 0.
    Write("macro.qel", QByteArray(30003, '\x01'));
    const MacroRun list = Ctl({"macro", "list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.out.contains("no macros"));
    EXPECT_TRUE(list.err.contains("macro.qel.bad")) << list.err.toStdString();
    EXPECT_EQ(Read("macro.qel.bad"), QByteArray(30003, '\x01'));
    EXPECT_EQ(Read("macro.qel"), hand::Library({}));
}

TEST_F(MacroCtl, FunctionsListsTheMenuAndItsTemplates)
{
    const MacroRun run = Ctl({"--json", "functions"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonArray all = run.json().array();
    ASSERT_EQ(all.size(), 72 + 3); // menu items, then the default-only templates
    QJsonObject copy, dpi, alt;
    // A name that is not found leaves its object empty, so the expectations on it fail instead of
    // passing by default.
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        if (o["name"] == "Copy")
            copy = o;
        else if (o["name"] == "Dpi")
            dpi = o;
        else if (o["name"] == "AltKey")
            alt = o;
    }
    EXPECT_EQ(copy["caption"].toString(), "Copy");
    EXPECT_EQ(copy["submenu"].toString(), "Editor");
    const QJsonObject t = copy["template"].toObject();
    EXPECT_EQ(t["kind"].toInt(), 6);
    EXPECT_EQ(t["function-id"].toInt(), 36);
    // Template steps are given as hex strings, in the order they are stored.
    EXPECT_EQ(t["steps"].toArray(), (QJsonArray{"0x0100", "0x0006"}));
    EXPECT_EQ(dpi["visible"].toString(), "with DPI functions");
    EXPECT_FALSE(dpi.contains("template"));
    EXPECT_EQ(alt["caption"].toString(), "ALT key");
    EXPECT_EQ(alt["visible"].toString(), "not in the menu");

    const MacroRun text = Ctl({"functions"});
    EXPECT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains("Button off"));
}

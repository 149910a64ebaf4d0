/*
 * Tests two things: how the data and config folders are chosen from where the program lies, and
 * how the login autostart entry is written, quoted and removed. Each test runs in the XdgHome
 * fixture. It points XDG_CONFIG_HOME and XDG_DATA_DIRS into a temporary folder, so every lookup
 * sees only folders the test created. Make builds each layout before the lookup is called.
 * Expected paths are compared as exact strings, including the trailing slash.
 */
#include "app/core/app_paths.h"
#include "app/core/autostart.h"

#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A private XDG configuration and data home for the duration of a test.
class XdgHome : public ::testing::Test {
protected:
    // Both variables are replaced before any test body runs. The old values are kept so TearDown
    // can put them back for later tests in the same process.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        oldData = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath("data")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_DATA_DIRS", oldData);
    }
    // Creates the folder with all its parents and returns it with a trailing slash. The folder
    // functions return that form, and EXPECT_EQ compares the strings exactly.
    QString Make(const QString& relative)
    {
        const QString path = home.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(path));
        return path + u'/';
    }
    // The per-user settings folder expected for any program that is not run from a build folder:
    // the quorvex folder under the redirected config home.
    QString UserConfig() const { return home.filePath("config") + QStringLiteral("/quorvex/"); }

    QTemporaryDir home;
    QByteArray oldConfig, oldData;
};

using AppPaths = XdgHome;

// A skins folder right beside the program makes the program's own folder the data folder. The
// settings then go to its config subfolder.
TEST_F(AppPaths, BuildFolderKeepsEverythingBesideTheProgram)
{
    const QString bin = Make("build/bin");
    Make("build/bin/skins");
    EXPECT_EQ(DataFolderFor(bin), bin);
    EXPECT_EQ(ConfigFolderFor(bin), bin + "config/");
}

TEST_F(AppPaths, InstalledProgramReadsItsDataFolderAndWritesTheUsersConfig)
{
    // An installation the test can write to, as root's /usr could be: the
    // settings still must not land in the program's own folder.
    const QString bin = Make("prefix/bin");
    // The skins sit in prefix/share/quorvex, not beside prefix/bin. So the data folder is found
    // through the bin folder's parent, while the settings go to the user's folder.
    const QString data = Make("prefix/share/quorvex");
    Make("prefix/share/quorvex/skins");
    EXPECT_EQ(DataFolderFor(bin), data);
    EXPECT_EQ(ConfigFolderFor(bin), UserConfig());
}

// Nothing lies near the program, so the data folder comes from XDG_DATA_DIRS, which SetUp pointed
// at home/data.
TEST_F(AppPaths, ProgramCopiedAwayFindsAnInstallationInTheDataFolders)
{
    const QString bin = Make("elsewhere");
    Make("data/quorvex/skins");
    EXPECT_EQ(DataFolderFor(bin), home.filePath("data") + QStringLiteral("/quorvex/"));
    EXPECT_EQ(ConfigFolderFor(bin), UserConfig());
}

// With no skins anywhere, the result still names the share folder next to the bin folder:
// lonely/bin gives lonely/share/quorvex/.
TEST_F(AppPaths, WithoutSkinsAnywhereTheInstallationsFolderIsNamed)
{
    const QString bin = Make("lonely/bin");
    EXPECT_EQ(DataFolderFor(bin), home.filePath("lonely/share/quorvex") + u'/');
}

using Autostart = XdgHome;

TEST_F(Autostart, OnWritesAnEntryThatStartsHiddenAndOffRemovesIt)
{
    // The entry path lies under the redirected config home, so turning autostart on touches no
    // real login setup.
    const QString entry = AutostartEntryPath();
    EXPECT_TRUE(entry.startsWith(home.filePath("config/autostart/")));
    EXPECT_FALSE(QFileInfo::exists(entry)); // off until turned on

    QString error;
    // The Exec line must carry the program followed by the Hide argument, on a line of its own.
    ASSERT_TRUE(SetAutostart(true, "/usr/bin/quorvex", &error)) << error.toStdString();
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/quorvex Hide\n")) << text.toStdString();
    // The check with desktop-file-validate runs only where that tool is installed. Its exit status
    // is bounded by a 10 second wait, and its output is shown on failure.
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }

    ASSERT_TRUE(SetAutostart(false, QString(), &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(entry));
    // Turning autostart off is idempotent: once the entry is gone, off still reports success.
    EXPECT_TRUE(SetAutostart(false, QString(), &error)) << "turning off twice is no error";
}

// Each case pairs a program path with the Exec line it must produce. Plain paths stay bare and a
// space forces quotes. Inside quotes $ and " are escaped and the backslash is doubled again. A %
// is doubled whether quoted or not.
TEST_F(Autostart, ProgramPathsAreQuotedAsTheEntryFormatWants)
{
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/quorvex/bin/quorvex", "Exec=/opt/quorvex/bin/quorvex Hide"},
        {"/home/a b/quorvex", "Exec=\"/home/a b/quorvex\" Hide"},
        // Inside quotes $ and " are escaped, and the file escapes the backslash again.
        {"/home/x$y/q\"z", "Exec=\"/home/x\\\\$y/q\\\\\"z\" Hide"},
        {"/home/100%/quorvex", "Exec=/home/100%%/quorvex Hide"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(AutostartEntryText(QString::fromUtf8(c.program)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.exec) + u'\n')) << c.program << "\n" << text.toStdString();
    }
    QString error;
    // A path containing a newline is refused rather than escaped, and no entry file is left
    // behind.
    EXPECT_FALSE(SetAutostart(true, "/tmp/evil\nExec=rm", &error));
    EXPECT_FALSE(QFileInfo::exists(AutostartEntryPath()));
}

} // namespace

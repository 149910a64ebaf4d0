/*
 * Tests OpenLaunchEntry with file and https URLs routed to a recorder instead of the desktop.
 * Executables must start directly with their exact name. Other existing files, folders and web
 * addresses go to the desktop as URLs. Empty, missing and Windows-style entries return false and
 * open nothing. The fixture owns a temporary folder in which Write creates test files.
 */
#include "app/shell/launcher.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop's handlers, so no browser or file manager starts.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop, in the order it arrived.
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class LauncherTest : public ::testing::Test {
protected:
    // Registers the recorder's Open slot for both schemes. QDesktopServices::openUrl then calls it
    // instead of starting a browser or file manager. TearDown removes the handlers so they do not
    // outlive the fixture.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* scheme : {"file", "https"})
            QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), &recorder, "Open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"file", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
    }

    // Writes the content and gives the owner read and write permission, plus execute when asked.
    // Whether the file is executable is what decides between running it and handing it to the
    // desktop.
    QString Write(const QString& name, const QByteArray& content, bool executable)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        f.setPermissions(p);
        return path;
    }

    QTemporaryDir dir;
    UrlRecorder recorder;
};

} // namespace

TEST_F(LauncherTest, StartsAnExecutableDirectlyWhateverItsNameHolds)
{
    // Spaces, quotes and a shell operator in the name: a shell would split
    // or run it differently, the program itself starts as named.
    const QString marker = dir.filePath(QStringLiteral("started.marker"));
    // The script touches a marker file, so the test can see that it really ran.
    const QString script = Write(QStringLiteral("run me \"now\" it's; true.sh"),
                                 "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n", true);
    ASSERT_TRUE(OpenLaunchEntry(script));
    // The program starts on its own, so the test polls for the marker for up to 5 seconds instead
    // of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 5000));
    // An executable must never reach the desktop handler as well.
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(LauncherTest, OpensOtherFilesFoldersAndAddressesWithTheDesktop)
{
    // The $HOME in the name must stay literal: the file is opened by its exact path.
    const QString text = Write(QStringLiteral("notes $HOME.txt"), "hello", false);
    EXPECT_TRUE(OpenLaunchEntry(text));
    EXPECT_TRUE(OpenLaunchEntry(dir.path()));
    EXPECT_TRUE(OpenLaunchEntry(QStringLiteral("https://example.com/a?b=c")));
    // Local files and folders arrive as file URLs and the address arrives unchanged, in call
    // order.
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl::fromLocalFile(text), QUrl::fromLocalFile(dir.path()),
                                            QUrl(QStringLiteral("https://example.com/a?b=c"))}));
}

TEST_F(LauncherTest, EmptyMissingAndForeignPathsDoNothing)
{
    // An empty string, a file that does not exist, a Windows path and a command line with
    // arguments all return false.
    EXPECT_FALSE(OpenLaunchEntry(QString()));
    EXPECT_FALSE(OpenLaunchEntry(dir.filePath(QStringLiteral("missing.sh"))));
    EXPECT_FALSE(OpenLaunchEntry(QStringLiteral("C:\\Games\\game.exe")));
    EXPECT_FALSE(OpenLaunchEntry(QStringLiteral("game.exe -fullscreen")));
    EXPECT_TRUE(recorder.opened.isEmpty());
}

#include "launcher_test.moc"

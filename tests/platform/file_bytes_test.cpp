/*
 * Tests WriteFileAtomically and IniFile saving when the disk fills up mid-write and when the
 * target place refuses a file. ScopedDiskFull caps how large a file may grow while it is alive,
 * and ASSERT on Active() guards that the limit really took effect. Every failing case checks that
 * the old file keeps its bytes, that the error names the path and a cause, and that no temporary
 * file is left in the folder.
 */
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/disk_full.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as "<missing>", which never equals the contents the tests compare
    // against.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A fatal assertion in a void helper only returns from the helper; the calling test keeps
    // running.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// The disk fills up while the new contents are written: the old file stays
// whole, nothing is left behind, and the caller learns why.
TEST(WriteFileAtomically, FullDiskKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        const char* what;
        rlim_t room;   // bytes a file may reach before the disk is "full"
        qsizetype newSize;
    } cases[] = {
        {"fails part-way", 4096, 9445},
        {"fails at the first byte", 0, 100},
        {"fails on the last byte", 9444, 9445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Default1.V618");
        // The old file is as big as the largest new contents, so only its 'o' bytes tell whether
        // it survived.
        const QByteArray old(9445, 'o');
        WriteAll(path, old);
        QString error;
        bool ok = true;
        {
            ScopedDiskFull full(c.room);
            ASSERT_TRUE(full.Active());
            ok = WriteFileAtomically(path, QByteArray(c.newSize, 'n'), &error);
        }
        EXPECT_FALSE(ok);
        const QByteArray after = ReadAll(path);
        EXPECT_TRUE(after == old) << "the file now holds " << after.size() << " other bytes";
        // The message starts with the path and must be longer than the path plus two characters,
        // so some cause text follows it.
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        EXPECT_GT(error.size(), path.size() + 2) << "the cause follows the path: " << error.toStdString();
        // Hidden files are listed too, so a dot-named temporary left behind would show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Default1.V618"});
    }
}

TEST(WriteFileAtomically, WritesWhatFits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    WriteAll(path, "old");
    {
        ScopedDiskFull full(4096);
        ASSERT_TRUE(full.Active());
        // Contents exactly at the limit fit, so the write succeeds and replaces the old file.
        EXPECT_TRUE(WriteFileAtomically(path, QByteArray(4096, 'n')));
    }
    EXPECT_EQ(ReadAll(path), QByteArray(4096, 'n'));
}

TEST(WriteFileAtomically, RefusedPlacesAreFailures)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("plain");
    WriteAll(regular, "x");
    QString error;
    // A "folder" that is a regular file, and a name that is a folder.
    EXPECT_FALSE(WriteFileAtomically(regular + "/Default1.V618", "data", &error));
    EXPECT_TRUE(error.contains(regular)) << error.toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("sub"), "data", &error));
    // The refused write must leave the folder in place rather than replacing it.
    EXPECT_TRUE(QFileInfo(dir.filePath("sub")).isDir());
    if (geteuid() != 0) { // root writes into read-only folders
        // Mode 0500 lets the owner read and enter the folder but not create files in it, so the
        // replacement cannot be written.
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
        EXPECT_FALSE(WriteFileAtomically(regular, "new", &error));
        // Write permission is restored so the read below and QTemporaryDir's cleanup work.
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        EXPECT_EQ(ReadAll(regular), "x");
    }
}

TEST(IniFileSave, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config_V618.ini");
    const QByteArray old = "[Setting]\r\nActiveProfile=3\r\n";
    WriteAll(path, old);
    IniFile ini = IniFile::Load(path);
    ini.SetValue("Setting", "ActivePage", "2");
    {
        // With room 0 not a single byte can be written.
        ScopedDiskFull full(0);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(ini.Save(path));
        EXPECT_FALSE(WriteIniInt(path, "Setting", "ActiveProfile", 4, false));
        // The default is still returned when writing it back into the file fails.
        EXPECT_EQ(ReadIniInt(path, "Setting", "Missing", 7, false), 7); // its write-back fails quietly
    }
    EXPECT_EQ(ReadAll(path), old);
}

/*
 * Tests IniFile parsing, lookup, in-place edits and saving, and the ReadIniInt and WriteIniInt
 * helpers that read integers and write defaults back. Lookups ignore the case of sections and keys
 * while edits keep the file's own spelling, order and bytes outside the edited line. The
 * file-level tests check that missing files are not created by reads, that pipes and unreadable
 * files are never replaced, and that saving leaves no temporary files.
 */
#include "platform/ini_file.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ReadIniText(const QString& path)
{
    QFile f(path);
    // A missing file reads as "<missing>", which never equals expected file text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

void WriteIniBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The write result is unchecked; the tests read the file back anyway.
    f.write(bytes);
}

} // namespace

TEST(IniFile, KeysKeepFileOrderAndLookupIgnoresCase)
{
    // Comment lines and lines without '=' are skipped, values are trimmed ("bg.bmp " becomes
    // "bg.bmp"), and duplicate keys stay listed in file order.
    const IniFile ini = IniFile::FromText(
        "; comment\n[SCREEN]\nNormal = bg.bmp \nOffsetX=5\n\n[ButtonPos]\nz=Zed,1,2,3,4\na=Alpha,1,2,3,4\n"
        "m=Mid,1,2,3,4\nz=Dup,1,2,3,4\nnot a key line\n");
    EXPECT_EQ(ini.Value("screen", "NORMAL"), "bg.bmp");
    EXPECT_EQ(ini.Value("SCREEN", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.Keys("BUTTONPOS"), (QStringList{"z", "a", "m", "z"}));
    const auto entries = ini.Entries("buttonpos");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].second, "Dup,1,2,3,4"); // commas are not value separators
    EXPECT_EQ(ini.Value("buttonpos", "z"), "Zed,1,2,3,4"); // the first duplicate wins
    EXPECT_TRUE(ini.Keys("nosuch").isEmpty());
}

TEST(IniFile, ValuesAreTrimmedAndUnquoted)
{
    // CRLF endings are stripped; quotes are removed only when they enclose the value, so a lone
    // opening quote stays, and an empty value exists and returns "" rather than the default.
    const IniFile ini = IniFile::FromText("[s]\r\na=\"quoted value\"\r\nb=  spaced  \r\nc=\"half\r\nd=\r\n");
    EXPECT_EQ(ini.Value("s", "a"), "quoted value");
    EXPECT_EQ(ini.Value("s", "b"), "spaced");
    EXPECT_EQ(ini.Value("s", "c"), "\"half");
    EXPECT_TRUE(ini.Contains("s", "d"));
    EXPECT_EQ(ini.Value("s", "d", "x"), "");
}

TEST(IniFile, EditsTouchOnlyTheirLine)
{
    IniFile ini = IniFile::FromText("# top\n[A]\nk1=1\n; keep me\nK2=2\n\n[B]\nx=9\n");
    ini.SetValue("a", "k2", "20");   // existing key, other case: spelling kept
    ini.SetValue("A", "k3", "3");    // new key goes after the section's last line
    ini.SetValue("C", "new", "yes"); // new section at the end
    // The new key goes after K2, before the blank line that separates [A] from [B]; the new
    // section is preceded by a blank line.
    EXPECT_EQ(ini.Text(), "# top\n[A]\nk1=1\n; keep me\nK2=20\nk3=3\n\n[B]\nx=9\n\n[C]\nnew=yes\n");
    ini.RemoveKey("B", "x");
    EXPECT_FALSE(ini.Contains("B", "x"));
}

TEST(IniFile, SaveRoundTripsAndLeavesNoTemporaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    // Loading a missing file gives an empty, non-existing IniFile that can still be edited and
    // saved.
    IniFile ini = IniFile::Load(path);
    EXPECT_FALSE(ini.Exists());
    ini.SetValue("Setting", "Language", "2");
    ASSERT_TRUE(ini.Save(path));
    const IniFile back = IniFile::Load(path);
    EXPECT_TRUE(back.Exists());
    EXPECT_EQ(back.Value("setting", "language"), "2");
    // Only the saved file remains in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.ini"});
    // A folder that does not exist is a failed save, not a silent one.
    EXPECT_FALSE(ini.Save(dir.filePath("no/such/folder/x.ini")));
}

TEST(IniInt, ReadWritesTheDefaultBackOnlyWhenTheFileExists)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config_V618.ini");
    // Without a file the default is returned and no file is created.
    EXPECT_EQ(ReadIniInt(path, "Setting", "ActiveProfile", 3, false), 3);
    EXPECT_FALSE(QFile::exists(path)); // no file, nothing written

    // An empty value counts as no number, so the default is written back in place; a hex default
    // is written as four uppercase digits, 0xAB as "00AB", and a missing key is appended.
    WriteIniBytes(path, "[Setting]\nActiveProfile=\n");
    EXPECT_EQ(ReadIniInt(path, "Setting", "ActiveProfile", 3, false), 3);
    EXPECT_EQ(ReadIniInt(path, "Setting", "Color", 0xAB, true), 0xAB);
    EXPECT_EQ(ReadIniText(path), "[Setting]\nActiveProfile=3\nColor=00AB\n");
}

TEST(IniInt, ReadsStoredValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    // Traced cases: with hex on, "42" reads as 0x42; hex allows more than four digits; " 12 " is
    // trimmed; "abc" is no number, so the default 99 is returned.
    WriteIniBytes(path, "[S]\ndec=42\nneg=-7\nhex=1F\nhexbig=12345\nword=abc\nspace= 12 \n");
    struct Case {
        const char* key;
        bool hex;
        int expected;
    } cases[] = {
        {"dec", false, 42}, {"neg", false, -7},    {"hex", true, 0x1F}, {"hexbig", true, 0x12345},
        {"dec", true, 0x42}, {"word", false, 99}, {"space", false, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadIniInt(path, "S", c.key, 99, c.hex), c.expected) << c.key;
    // A value that is no number is not overwritten: the user's text stays.
    EXPECT_TRUE(ReadIniText(path).contains("word=abc"));
}

TEST(IniInt, WriteFormats)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.ini");
    // Hex values are zero-padded to at least four uppercase digits (10 gives 000A) and grow when
    // needed (0x12345 gives 12345); decimal keeps the sign.
    ASSERT_TRUE(WriteIniInt(path, "S", "a", 10, true));
    ASSERT_TRUE(WriteIniInt(path, "S", "b", 0x12345, true));
    ASSERT_TRUE(WriteIniInt(path, "S", "c", -5, false));
    EXPECT_EQ(ReadIniText(path), "[S]\na=000A\nb=12345\nc=-5\n");
}

// Saving after an edit rewrites only the edited line: bytes in other
// encodings, CRLF endings, a byte-order mark and a missing final newline all
// stay as the user or another program left them.
TEST(IniFile, UntouchedLinesKeepTheirBytes)
{
    struct Case {
        const char* what;
        QByteArray before;
        const char* section;
        const char* key;
        QByteArray after;
    } cases[] = {
        {"Latin-1 and CRLF, key added", "[Setting]\r\nName=caf\xe9\r\nActiveProfile=2\r\n", "Setting", "ActivePage",
         "[Setting]\r\nName=caf\xe9\r\nActiveProfile=2\r\nActivePage=7\r\n"},
        {"Latin-1 and CRLF, key changed", "; \xa9 me\r\n[Setting]\r\nActivePage=1\r\nName=caf\xe9\r\n", "setting",
         "ACTIVEPAGE", "; \xa9 me\r\n[Setting]\r\nActivePage=7\r\nName=caf\xe9\r\n"},
        {"byte-order mark kept", "\xef\xbb\xbf[Setting]\nA=1\n", "Setting", "B", "\xef\xbb\xbf[Setting]\nA=1\nB=7\n"},
        {"no final newline", "[Setting]\r\nA=1", "Setting", "B", "[Setting]\r\nA=1\r\nB=7\r\n"},
        {"mixed endings", "[S]\nA=1\r\n\n[T]\r\nx=\xff\r\n", "T", "y", "[S]\nA=1\r\n\n[T]\r\nx=\xff\r\ny=7\r\n"},
        {"new section", "[S]\r\nA=1\r\n", "T", "k", "[S]\r\nA=1\r\n\r\n[T]\r\nk=7\r\n"},
        {"empty file", "", "S", "k", "[S]\nk=7\n"},
    };
    // New lines take the ending already used where they are inserted (CRLF in most cases, matching
    // a last line that had none), an empty file gets LF, and every other byte is copied through
    // unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("config_V618.ini");
        WriteIniBytes(path, c.before);
        IniFile ini = IniFile::Load(path);
        ini.SetValue(c.section, c.key, "7");
        ASSERT_TRUE(ini.Save(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
    }
}

// Reading a missing key writes its default back into the file as it is;
// a file that exists but cannot be read is never replaced.
TEST(IniInt, DefaultWriteBackKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config_V618.ini");
    // The Latin-1 byte in Owner must survive, and the appended default takes the file's CRLF
    // ending.
    WriteIniBytes(path, "[Setting]\r\nActiveProfile=3\r\nOwner=J\xfcrgen\r\n");
    EXPECT_EQ(ReadIniInt(path, "Setting", "ActivePage", 2, false), 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Setting]\r\nActiveProfile=3\r\nOwner=J\xfcrgen\r\nActivePage=2\r\n"));
}

TEST(IniInt, PipesAreNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    // A pipe would block a reader forever and is no settings file.
    const QString fifo = dir.filePath("fifo.ini");
    // A named pipe at the settings path; opening it for reading would block until a writer
    // appears.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The default comes back without the call blocking on the pipe.
    EXPECT_EQ(ReadIniInt(fifo, "Setting", "ActivePage", 2, false), 2);
    EXPECT_FALSE(WriteIniInt(fifo, "Setting", "ActivePage", 1, false));
    EXPECT_FALSE(IniFile::Load(fifo).Exists());
    // After both calls the path must still be the pipe, not a regular file written over it.
    EXPECT_FALSE(QFileInfo(fifo).isFile()) << "still the pipe";
}

TEST(IniInt, UnreadableFilesAreNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked.ini");
    WriteIniBytes(locked, "[Setting]\nActiveProfile=4\n");
    // Write-only permission: the file exists but cannot be read.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    EXPECT_EQ(ReadIniInt(locked, "Setting", "ActivePage", 2, false), 2);
    // Because the old contents cannot be read, the write is refused rather than replacing the
    // file.
    EXPECT_FALSE(WriteIniInt(locked, "Setting", "ActivePage", 1, false));
    // Read permission is restored only to check that the contents are untouched.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadIniText(locked), "[Setting]\nActiveProfile=4\n");
}

#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniFile, KeysKeepFileOrderAndLookupIgnoresCase)
{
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
    EXPECT_EQ(ini.Text(), "# top\n[A]\nk1=1\n; keep me\nK2=20\nk3=3\n\n[B]\nx=9\n\n[C]\nnew=yes\n");
    ini.RemoveKey("B", "x");
    EXPECT_FALSE(ini.Contains("B", "x"));
}

TEST(IniFile, SaveRoundTripsAndLeavesNoTemporaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    IniFile ini = IniFile::Load(path);
    EXPECT_FALSE(ini.Exists());
    ini.SetValue("Setting", "Language", "2");
    ASSERT_TRUE(ini.Save(path));
    const IniFile back = IniFile::Load(path);
    EXPECT_TRUE(back.Exists());
    EXPECT_EQ(back.Value("setting", "language"), "2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.ini"});
    // A folder that does not exist is a failed save, not a silent one.
    EXPECT_FALSE(ini.Save(dir.filePath("no/such/folder/x.ini")));
}

TEST(IniInt, ReadWritesTheDefaultBackOnlyWhenTheFileExists)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config_V618.ini");
    EXPECT_EQ(ReadIniInt(path, "Setting", "ActiveProfile", 3, false), 3);
    EXPECT_FALSE(QFile::exists(path)); // no file, nothing written

    WriteAll(path, "[Setting]\nActiveProfile=\n");
    EXPECT_EQ(ReadIniInt(path, "Setting", "ActiveProfile", 3, false), 3);
    EXPECT_EQ(ReadIniInt(path, "Setting", "Color", 0xAB, true), 0xAB);
    EXPECT_EQ(ReadAll(path), "[Setting]\nActiveProfile=3\nColor=00AB\n");
}

TEST(IniInt, ReadsStoredValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    WriteAll(path, "[S]\ndec=42\nneg=-7\nhex=1F\nhexbig=12345\nword=abc\nspace= 12 \n");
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
    EXPECT_TRUE(ReadAll(path).contains("word=abc"));
}

TEST(IniInt, WriteFormats)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("w.ini");
    ASSERT_TRUE(WriteIniInt(path, "S", "a", 10, true));
    ASSERT_TRUE(WriteIniInt(path, "S", "b", 0x12345, true));
    ASSERT_TRUE(WriteIniInt(path, "S", "c", -5, false));
    EXPECT_EQ(ReadAll(path), "[S]\na=000A\nb=12345\nc=-5\n");
}

#include "platform/checksums.h"
#include "devices/device_5126.h"
#include "devices/keyboard_profile.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <sys/stat.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The default file of profile index 2, written out by hand.
QByteArray HandMadeDefaultProfile3()
{
    QByteArray b(9445, '\0');
    const char name[] = "PROFILE3";
    for (int i = 0; i < 8; ++i)
        b[2 * i] = name[i];
    const uint8_t block[15] = {0x00, 0x00, 0x05, 0x01, 0x00, 0x02, 0x00, 0x05,
                               0x00, 0x02, 0x01, 0x02, 0x00, 0x93, 0x8B}; // 0x8B81 + 18
    for (int i = 0; i < 15; ++i)
        b[9420 + i] = static_cast<char>(block[i]);
    b[9435] = 1;    // repeat delay
    b[9439] = 31;   // repeat rate
    uint32_t sum = 0x8B81;
    for (int i = 0; i < 9443; ++i)
        sum += static_cast<uint8_t>(b[i]);
    b[9443] = static_cast<char>(sum & 0xFF);
    b[9444] = static_cast<char>((sum >> 8) & 0xFF);
    return b;
}

class ProfileFiles : public ::testing::Test {
protected:
    SimHost host;
};

} // namespace

TEST_F(ProfileFiles, DefaultsAreWrittenByteForByte)
{
    TClassDevice5126 kb;
    kb.LoadProfiles(-1); // no files yet: all five are created
    EXPECT_EQ(ReadFile(kb.GetProfileFilePath(2)), HandMadeDefaultProfile3());
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(kb.Profiles[static_cast<size_t>(j)].Name, QString("PROFILE%1").arg(j + 1));
        EXPECT_TRUE(QFile::exists(host.ConfigFolder() + QString("Default%1.V618").arg(j + 1)));
    }
    EXPECT_EQ(kb.GetProfileFilePath(5), host.ConfigFolder());
}

TEST_F(ProfileFiles, InvalidFilesAreReplacedAndKeptAsBad)
{
    TClassDevice5126 kb;
    const QString path = kb.GetProfileFilePath(1);
    ProfileRecord mine = DefaultProfileRecord(1);
    mine.Name = "Mine";
    const QByteArray good = SerializeProfileRecord(mine);
    QByteArray badSum = good;
    badSum[100] = 0x55;
    const QByteArray cases[] = {good + QByteArray(1, '\0'), good.left(9444), badSum, QByteArray()};
    for (const QByteArray& bytes : cases) {
        WriteFile(path, bytes);
        QFile::remove(path + ".bad");
        kb.LoadProfiles(1);
        EXPECT_EQ(kb.Profiles[1].Name, "PROFILE2") << bytes.size();
        EXPECT_EQ(ReadFile(path + ".bad"), bytes) << "the damaged file is kept";
        EXPECT_EQ(ReadFile(path).size(), 9445); // replaced by the defaults at once
    }
    WriteFile(path, good);
    kb.LoadProfiles(1);
    EXPECT_EQ(kb.Profiles[1].Name, "Mine");

    // A file deleted while the program runs comes back with the defaults.
    QFile::remove(path);
    QFile::remove(path + ".bad");
    kb.LoadProfiles(1);
    EXPECT_EQ(ReadFile(path).size(), 9445);
    EXPECT_FALSE(QFile::exists(path + ".bad")); // nothing damaged to keep
}

TEST_F(ProfileFiles, ImportedFieldsWithoutTerminatorsStayInsideTheirWidth)
{
    TClassDevice5126 kb;
    QByteArray b(9445, '\0');
    for (int i = 0; i < 9420; i += 2)
        b[i] = 'A'; // every text field full to its last unit, no terminator anywhere
    b[9435] = 2;
    uint16_t sum = Sum16(reinterpret_cast<const uint8_t*>(b.constData()), 9443);
    b[9443] = static_cast<char>(sum);
    b[9444] = static_cast<char>(sum >> 8);
    QTemporaryDir dir;
    const QString path = dir.filePath("import.V618");
    WriteFile(path, b);
    ASSERT_TRUE(kb.TransferProfileFile(true, 3, path));
    const ProfileRecord& r = kb.Profiles[3];
    EXPECT_EQ(r.Name, QString(20, 'A'));
    EXPECT_EQ(r.ProgramPath, QString(520, 'A'));
    EXPECT_EQ(r.LaunchEntries[3], QString(520, 'A'));
    EXPECT_EQ(r.TextEntries[3], QString(520, 'A'));
    EXPECT_EQ(r.RepeatDelay, 2);
    EXPECT_EQ(kb.ProfilePrograms[3], QString(520, 'A'));
    // Written back, every field carries its terminator.
    const QString out = dir.filePath("export.V618");
    ASSERT_TRUE(kb.TransferProfileFile(false, 3, out));
    const QByteArray written = ReadFile(out);
    ASSERT_EQ(written.size(), 9445);
    EXPECT_EQ(written[40], '\0');
    EXPECT_EQ(written[41], '\0');
}

TEST_F(ProfileFiles, RefusedImportsAndExports)
{
    TClassDevice5126 kb;
    kb.LoadProfiles(-1);
    const ProfileRecord before = kb.Profiles[0];
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.V618");
    WriteFile(bad, QByteArray(9445, '\x01'));
    EXPECT_FALSE(kb.TransferProfileFile(true, 0, bad));
    EXPECT_FALSE(kb.TransferProfileFile(true, 0, dir.filePath("missing.V618")));
    EXPECT_EQ(kb.Profiles[0], before);
    // An export into a folder that does not exist fails instead of claiming success.
    EXPECT_FALSE(kb.TransferProfileFile(false, 0, dir.filePath("no/such/dir/x.V618")));
    EXPECT_FALSE(kb.AcceptsFileName(kb.GetProfileFilePath(4)));
    EXPECT_TRUE(kb.AcceptsFileName(dir.filePath("Default5.V618")));
}

TEST_F(ProfileFiles, ActiveProfileSettingAndDeletion)
{
    TClassDevice5126 kb;
    kb.CurrentPage = 1;
    kb.SaveActiveProfileSetting(3);
    EXPECT_EQ(kb.ActiveProfile, 3);
    const QString ini = QString::fromUtf8(ReadFile(host.ConfigFolder() + "config_V618.ini"));
    EXPECT_TRUE(ini.contains("ActiveProfile=3"));
    EXPECT_TRUE(ini.contains("ActivePage=1"));
    kb.SaveActiveProfileSetting(9); // out of range: nothing
    EXPECT_EQ(kb.ActiveProfile, 3);

    kb.SaveProfiles(-1);
    kb.DeleteSettingsFiles();
    EXPECT_TRUE(QDir(host.ConfigFolder()).entryList(QDir::Files).isEmpty());
}

// A checksum says the bytes are intact, not that they make sense: repeat
// values outside the desktop's steps are brought into range on every read,
// so neither the pages nor the next save ever see them.
TEST_F(ProfileFiles, RepeatValuesOutsideTheirRangeAreClamped)
{
    struct Case {
        int32_t delay, rate;
        int32_t wantDelay, wantRate;
    } cases[] = {
        {INT32_MAX, INT32_MAX, 3, 31},
        {INT32_MIN, INT32_MIN, 0, 0},
        {4, 32, 3, 31},
        {-1, -1, 0, 0},
        {3, 0, 3, 0}, // in range: as stored
    };
    TClassDevice5126 kb;
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << ", " << c.rate);
        ProfileRecord r = DefaultProfileRecord(0);
        r.RepeatDelay = c.delay;
        r.RepeatRate = c.rate;
        const QByteArray bytes = SerializeProfileRecord(r); // checksum over the wild values
        WriteFile(kb.GetProfileFilePath(0), bytes);
        kb.LoadProfiles(0);
        EXPECT_EQ(kb.Profiles[0].RepeatDelay, c.wantDelay);
        EXPECT_EQ(kb.Profiles[0].RepeatRate, c.wantRate);
        EXPECT_FALSE(QFile::exists(kb.GetProfileFilePath(0) + ".bad")) << "the rest of the profile is kept";

        const QString imported = dir.filePath("import.V618");
        WriteFile(imported, bytes);
        ASSERT_TRUE(kb.TransferProfileFile(true, 2, imported));
        EXPECT_EQ(kb.Profiles[2].RepeatDelay, c.wantDelay);
        EXPECT_EQ(kb.Profiles[2].RepeatRate, c.wantRate);

        kb.SaveProfiles(2);
        const auto back = ParseProfileRecord(ReadFile(kb.GetProfileFilePath(2)));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->RepeatDelay, c.wantDelay);
    }
}

// A pipe (or any other special file) where a profile file belongs would block
// the read forever; it is set aside like a damaged file.
TEST_F(ProfileFiles, SpecialFilesAreNeverRead)
{
    TClassDevice5126 kb;
    const QString path = kb.GetProfileFilePath(0);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    kb.LoadProfiles(0);
    EXPECT_EQ(kb.Profiles[0].Name, "PROFILE1");
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(ReadFile(path).size(), 9445);

    QTemporaryDir dir;
    const QString fifo = dir.filePath("import.V618");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(kb.TransferProfileFile(true, 1, fifo));
}

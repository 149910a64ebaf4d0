// The light sync record's byte form and "lightSyncData.bin": loading,
// replacing damaged files, and keeping what a valid file holds.
#include "devices/light_sync.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The default file, written out by hand: effect 1, single colour, brightness
// 3, speed 3, no device kinds, blue, then red, orange, yellow, green, blue,
// cyan, magenta, white, black, and the sum 0x64F0.
const QByteArray kDefaultFile = QByteArray::fromHex(
    "01000303"
    "00000000"
    "0000ff00"
    "ff000000" "ff7f0000" "ffff0000" "00ff0000" "0000ff00"
    "00ffff00" "ff00ff00" "ffffff00" "00000000"
    "f064");

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every field away from its default, with mask bits no kind uses yet.
LightSyncRecord CustomRecord()
{
    LightSyncRecord r;
    r.Effect = 2;
    r.RgbMode = 1;
    r.Brightness = 0;
    r.Speed = 2;
    r.DeviceMask = 0xA5000003;
    r.Color = 0x00123456;
    for (size_t i = 0; i < r.UserColors.size(); ++i)
        r.UserColors[i] = 0x00010203u * static_cast<uint32_t>(i + 1);
    return r;
}

class LightSyncFile : public ::testing::Test {
protected:
    QString Folder() const { return dir.path() + "/config/"; }
    QString Path() const { return Folder() + "lightSyncData.bin"; }
    QString BadPath() const { return Path() + ".bad"; }
    void SetUp() override { QDir().mkpath(Folder()); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(LightSyncFile, MissingFileIsCreatedWithTheDefaults)
{
    QDir(Folder()).removeRecursively(); // the folder too may be missing
    LightSync ls(Folder());
    EXPECT_EQ(ls.LoadLightSync(), LightSyncFileState::Missing);
    EXPECT_EQ(ReadFile(Path()), kDefaultFile);
    EXPECT_FALSE(QFile::exists(BadPath()));
    EXPECT_EQ(ls.Saved(), LightSyncRecord{});
    EXPECT_EQ(ls.Working, LightSyncRecord{});
    EXPECT_EQ(LightSyncChecksum(LightSyncRecord{}), 0x64F0);
}

TEST_F(LightSyncFile, InvalidFilesAreKeptAsideAndReplaced)
{
    const QByteArray custom = SerializeLightSyncFile(CustomRecord());
    QByteArray recordByteChanged = custom;
    recordByteChanged[9] = static_cast<char>(recordByteChanged[9] ^ 0x01);
    QByteArray checksumChanged = custom;
    checksumChanged[49] = static_cast<char>(checksumChanged[49] + 1);
    const struct {
        const char* name;
        QByteArray bytes;
        LightSyncFileState state;
    } cases[] = {
        {"49 bytes", custom.left(49), LightSyncFileState::WrongSize},
        {"51 bytes", custom + QByteArray(1, '\0'), LightSyncFileState::WrongSize},
        {"empty", QByteArray(), LightSyncFileState::WrongSize},
        {"a record byte changed", recordByteChanged, LightSyncFileState::BadChecksum},
        {"the checksum changed", checksumChanged, LightSyncFileState::BadChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(BadPath());
        WriteFile(Path(), c.bytes);
        LightSync ls(Folder());
        ls.Working = CustomRecord();
        EXPECT_EQ(ls.LoadLightSync(), c.state);
        EXPECT_EQ(ReadFile(Path()), kDefaultFile);
        EXPECT_EQ(ReadFile(BadPath()), c.bytes);
        EXPECT_EQ(ls.Saved(), LightSyncRecord{});
        EXPECT_EQ(ls.Working, LightSyncRecord{});
    }
}

TEST_F(LightSyncFile, ValidFileIsLeftAsItIs)
{
    const QByteArray custom = SerializeLightSyncFile(CustomRecord());
    ASSERT_EQ(custom.size(), 50);
    WriteFile(Path(), custom);
    LightSync ls(Folder());
    EXPECT_EQ(ls.LoadLightSync(), LightSyncFileState::Valid);
    EXPECT_EQ(ls.Saved(), CustomRecord());
    EXPECT_EQ(ls.Working, CustomRecord());
    EXPECT_EQ(ReadFile(Path()), custom);
    EXPECT_FALSE(QFile::exists(BadPath()));

    // Saved again, every byte comes back, the mask bits no kind uses included.
    ASSERT_TRUE(ls.SaveLightSync());
    EXPECT_EQ(ReadFile(Path()), custom);
}

TEST_F(LightSyncFile, FieldsSitAtTheirOffsetsLittleEndian)
{
    const LightSyncBytes b = SerializeLightSyncRecord(CustomRecord());
    // effect, RGB mode, brightness, speed; the mask; the colour
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.data()), 12).toHex(), "02010002" "030000a5" "56341200");
    EXPECT_EQ(b[12], 0x03); // first user colour 0x00010203, low byte first
    EXPECT_EQ(b[44], 0x1B); // ninth: 9 * 0x03
    const auto back = ParseLightSyncRecord(b);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, CustomRecord());
    EXPECT_FALSE(ParseLightSyncRecord(std::span<const uint8_t>(b.data(), 47)).has_value());
}

TEST_F(LightSyncFile, OutOfRangeValuesAreKeptButUsedClamped)
{
    LightSyncRecord r;
    r.Effect = 7;
    r.Brightness = 9;
    r.Speed = 255;
    const QByteArray bytes = SerializeLightSyncFile(r); // a valid checksum over them
    WriteFile(Path(), bytes);
    LightSync ls(Folder());
    ASSERT_EQ(ls.LoadLightSync(), LightSyncFileState::Valid);
    EXPECT_EQ(ls.Saved().Effect, 7);
    EXPECT_EQ(LightSyncEffectIndex(ls.Saved()), 3);
    EXPECT_EQ(LightSyncEffectTextId(ls.Saved().Effect), 125); // "Light trails", the last of the table
    EXPECT_EQ(LightSyncBrightnessLevel(ls.Saved()), 3);
    EXPECT_EQ(LightSyncSpeedLevel(ls.Saved()), 3);
    EXPECT_EQ(LightSyncEffectTextId(-1), 127);
    ASSERT_TRUE(ls.SaveLightSync());
    EXPECT_EQ(ReadFile(Path()), bytes);
}

TEST_F(LightSyncFile, PipeUnderTheFileNameDoesNotBlockLoading)
{
    ASSERT_EQ(mkfifo(Path().toLocal8Bit().constData(), 0600), 0);
    LightSync ls(Folder());
    ls.Working = CustomRecord();
    EXPECT_EQ(ls.LoadLightSync(), LightSyncFileState::Unreadable);
    EXPECT_EQ(ls.Saved(), LightSyncRecord{});
    EXPECT_EQ(ls.Working, LightSyncRecord{});
}

TEST_F(LightSyncFile, SaveFailureIsReported)
{
    WriteFile(dir.path() + "/plain", "x");
    LightSync ls(dir.path() + "/plain/"); // a folder that cannot exist
    QString error;
    EXPECT_FALSE(ls.SaveLightSync(&error));
    EXPECT_FALSE(error.isEmpty());
}

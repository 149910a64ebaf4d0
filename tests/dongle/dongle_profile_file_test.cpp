// The dongle's profile files: the default records byte for byte, damaged
// files, the active-profile setting, import and export, and which paths the
// profile dialogs may not overwrite.
#include "devices/device_5126.h"
#include "tests/dongle/dongle_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

using DongleFiles = DongleFixture;

// Writes v low byte first.
void PutWord(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Each character becomes one 16-bit unit; no terminator is written, so the field relies on the
// zeros already there.
void PutText(std::vector<uint8_t>& b, size_t at, const char* text)
{
    for (size_t i = 0; text[i]; ++i)
        PutWord(b, at + 2 * i, static_cast<uint8_t>(text[i]));
}

// One button's action as the file stores it: kind, id, repeat byte and 16-bit steps.
struct HandTemplate {
    uint8_t kind, id, repeat;
    std::vector<uint16_t> steps;
};

// The default profile n (0..4) as the file layout gives it, written out
// without the program's own writers.
QByteArray HandWrittenDefaultProfile(int n)
{
    const HandTemplate buttons[16] = {
        {0, 13, 0, {0x2001}},         {0, 14, 0, {0x2002}}, {0, 15, 0, {0x2004}},  {0, 20, 0, {0x2008}},
        {0, 21, 0, {0x2010}},         {9, 31, 1, {0x3005}}, {9, 32, 1, {0x3006}},  {9, 30, 1, {0x3004}},
        {0, 61, 0, {0x2001, 0x6001}}, {7, 106, 0, {0x0400}}, {7, 105, 0, {0x0100}}, {7, 107, 0, {0x0200}},
        {7, 47, 0, {0x1223}},         {7, 77, 1, {}},       {7, 77, 1, {}},        {7, 77, 1, {}}};
    // A profile file is 43373 bytes, zero except where written below.
    std::vector<uint8_t> b(43373, 0);
    // The name goes in units from offset 0, e.g. "PROFILE3" for n = 2.
    PutText(b, 0, QStringLiteral("PROFILE%1").arg(n + 1).toLatin1().constData());
    for (size_t j = 0; j < 16; ++j) {
        const HandTemplate& t = buttons[j];
        // Action layout: byte 0 kind, 1 id, 2 repeat, 3 step count, steps as little-endian words
        // from byte 4.
        std::vector<uint8_t> action(254, 0);
        action[0] = t.kind;
        action[1] = t.id;
        action[2] = t.repeat;
        action[3] = static_cast<uint8_t>(t.steps.size());
        for (size_t k = 0; k < t.steps.size(); ++k)
            PutWord(action, 4 + 2 * k, t.steps[k]);
        // Each action goes in twice: in button j's 300-byte record at 1084 + 300j + 46, and in the
        // 256-byte block at 39228 + 256j followed by its sum; for j = 1 that is 1430, 39484 and a
        // sum at 39738.
        std::copy(action.begin(), action.end(), b.begin() + 1084 + 300 * j + 46);
        std::copy(action.begin(), action.end(), b.begin() + 39228 + 256 * j);
        // The block's sum is the seed plus all 254 action bytes, wrapping at 16 bits.
        uint16_t sum = 0x3EF6;
        for (uint8_t x : action)
            sum = static_cast<uint16_t>(sum + x);
        PutWord(b, 39228 + 256 * j + 254, sum);
    }
    // After the last block's sum at 43322 come mode 0x09, speed 10, 550 ms little-endian at 43330
    // and 3 at 43334.
    b[43324] = 0x09;
    b[43325] = 10;
    b[43330] = 550 & 0xFF;
    b[43331] = 550 >> 8;
    b[43334] = 3;
    // The file's sum covers bytes 0..43370 and fills the last two bytes.
    uint16_t sum = 0x3EF6;
    for (size_t i = 0; i < 43371; ++i)
        sum = static_cast<uint16_t>(sum + b[i]);
    PutWord(b, 43371, sum);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// True only if the file opens and every byte is written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST_F(DongleFiles, DefaultProfilesAreWrittenByteForByte)
{
    // With -1 every profile is loaded, and missing ones are written with their defaults.
    dongle->LoadDongleProfiles(-1);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const QByteArray expected = HandWrittenDefaultProfile(n);
        const QByteArray file = FileBytes(ConfigFile(QStringLiteral("Default%1.R27QD").arg(n + 1)));
        ASSERT_EQ(file.size(), 43373);
        EXPECT_EQ(file, expected);
        const uint16_t sum = static_cast<uint8_t>(file[43371]) | (static_cast<uint8_t>(file[43372]) << 8);
        // Profiles differ only in the name's digit, one higher per profile, so each sum is one
        // above the previous.
        EXPECT_EQ(sum, 0x55FD + n);
    }
}

TEST_F(DongleFiles, DamagedFilesAreReplacedAndKept)
{
    const QByteArray sound = HandWrittenDefaultProfile(1);
    QByteArray flipped = sound;
    // One flipped bit keeps the length but breaks the sum.
    flipped[100] = static_cast<char>(flipped[100] ^ 0x01);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"one byte short", sound.left(43372)},
        {"one byte long", sound + QByteArray(1, '\0')},
        {"one byte changed", flipped},
    };
    const QString path = ConfigFile("Default2.R27QD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first, so a .bad left by the previous case cannot pass the check.
        QFile::remove(path + ".bad");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // The edit shows that the load replaced the record.
        dongle->Profile(1).Name = "edited";
        dongle->LoadDongleProfiles(1);
        EXPECT_EQ(dongle->Profile(1), DefaultDongleProfile(1));
        EXPECT_EQ(FileBytes(path), sound); // written back at once
        // The damaged bytes are kept beside the file under .bad.
        EXPECT_EQ(FileBytes(path + ".bad"), c.bytes);
    }
}

TEST_F(DongleFiles, AnActiveProfileOutOfRangeIsTakenAsTheFirst)
{
    QFile ini(ConfigFile("Config_R27QD.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Only profiles 0..4 exist, so 7 is out of range.
    ini.write("[Setting]\nActiveProfile=7\n");
    ini.close();
    TClassDeviceR27QD fresh;
    EXPECT_EQ(fresh.ActiveProfile, 0);
    EXPECT_EQ(fresh.CurrentProfile, 0);

    fresh.SelectProfile(3);
    // With -1 the selected profile is saved, as a new object then reads 3.
    fresh.SaveDongleActiveProfile(-1);
    EXPECT_EQ(TClassDeviceR27QD().ActiveProfile, 3);
}

TEST_F(DongleFiles, TextFieldsEndAtTheirWidth)
{
    // A name with no terminator in its 21 units, followed by a program path:
    // the name must not run on into it.
    QByteArray bytes = HandWrittenDefaultProfile(0);
    std::vector<uint8_t> b(bytes.begin(), bytes.end());
    // All 21 units of the name are 'A', so the field holds no zero unit, and the path starts right
    // after it at byte 42.
    for (size_t i = 0; i < 21; ++i)
        PutWord(b, 2 * i, 'A');
    PutText(b, 42, "/usr/bin/x");
    // The sum is recomputed so the file is sound and only the field widths are tested.
    uint16_t sum = 0x3EF6;
    for (size_t i = 0; i < 43371; ++i)
        sum = static_cast<uint16_t>(sum + b[i]);
    PutWord(b, 43371, sum);
    ASSERT_TRUE(WriteBytes(ConfigFile("Default1.R27QD"),
                           QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()))));
    dongle->LoadDongleProfiles(0);
    // The last unit gives way to the terminator the field must hold.
    EXPECT_EQ(dongle->Profile(0).Name, QString(20, 'A'));
    EXPECT_EQ(dongle->Profile(0).ProgramPath, "/usr/bin/x");
    EXPECT_FALSE(QFile::exists(ConfigFile("Default1.R27QD.bad"))); // the file itself was sound
}

TEST_F(DongleFiles, ImportTakesOnlySoundFilesAndSavesNothing)
{
    dongle->LoadDongleProfiles(-1);
    const QByteArray before = FileBytes(ConfigFile("Default1.R27QD"));
    QTemporaryDir dir;
    const QString exported = dir.filePath("mine.R27QD");

    dongle->Profile(2).Name = "Shooter";
    dongle->Profile(2).DoubleClickTime = 410;
    EXPECT_TRUE(dongle->TransferProfileFile(false, 2, exported));
    EXPECT_EQ(FileBytes(exported).size(), 43373);

    // A folder that does not exist cannot take the export; that is no success.
    EXPECT_FALSE(dongle->TransferProfileFile(false, 2, dir.filePath("missing/mine.R27QD")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/mine.R27QD")));

    QByteArray damaged = FileBytes(exported);
    // Byte 10 lies in the name; the flip breaks the sum, so the import must refuse it.
    damaged[10] = static_cast<char>(damaged[10] ^ 0x20);
    ASSERT_TRUE(WriteBytes(dir.filePath("damaged.R27QD"), damaged));
    ASSERT_TRUE(WriteBytes(dir.filePath("short.R27QD"), FileBytes(exported).left(43372)));
    for (const char* name : {"damaged.R27QD", "short.R27QD", "absent.R27QD"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(dongle->TransferProfileFile(true, 0, dir.filePath(name)));
        // A refused import leaves profile 0 at its defaults.
        EXPECT_EQ(dongle->Profile(0), DefaultDongleProfile(0));
    }

    dongle->Profile(2).ProgramPath = "/opt/game/run";
    EXPECT_TRUE(dongle->TransferProfileFile(false, 2, exported));
    // Importing into slot 0 takes the name, double click and program path of the exported profile
    // 2.
    EXPECT_TRUE(dongle->TransferProfileFile(true, 0, exported));
    EXPECT_EQ(dongle->Profile(0).Name, "Shooter");
    // Its linked program is where program-start switching looks.
    EXPECT_EQ(dongle->ProfilePrograms[0], "/opt/game/run");
    EXPECT_EQ(dongle->Profile(0).DoubleClickTime, 410);
    // Nothing reaches the profile files before an apply, and a deactivation drops it.
    EXPECT_EQ(FileBytes(ConfigFile("Default1.R27QD")), before);
    dongle->Deactivate(false);
    EXPECT_EQ(dongle->Profile(0).Name, "PROFILE1");
    EXPECT_EQ(dongle->ProfilePrograms[0], "");
}

TEST_F(DongleFiles, ProfileFilesCannotBeChosenUnderAnotherSpelling)
{
    TClassDevice5126 keyboard;
    const QString config = host.ConfigFolder();
    const QString parent = QFileInfo(QDir::cleanPath(config)).path();
    const QString folderName = QFileInfo(QDir::cleanPath(config)).fileName();
    const QString previous = QDir::currentPath();
    // With the config folder's parent as current directory, folderName + "/..." resolves into the
    // config folder.
    ASSERT_TRUE(QDir::setCurrent(parent));

    // The dongle refuses its five profile files however the path is spelled and accepts other
    // names; the keyboard refuses its own .V618 profiles the same way but takes the dongle's
    // files.
    const struct {
        QString path;
        bool dongleAccepts;
        bool keyboardAccepts;
    } cases[] = {
        {config + "Default1.R27QD", false, true},
        {config + "./Default3.R27QD", false, true},
        {config + "sub/../Default5.R27QD", false, true},
        {config + "/Default2.R27QD", false, true},
        {folderName + "/./Default4.R27QD", false, true},
        {config + "Default6.R27QD", true, true},
        {config + "Default1.R27QD.bak", true, true},
        {config + "./Default1.V618", true, false},
        {folderName + "/Default5.V618", true, false},
        {config + "mine.V618", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(dongle->AcceptsFileName(c.path), c.dongleAccepts);
        EXPECT_EQ(keyboard.AcceptsFileName(c.path), c.keyboardAccepts);
    }
    // Restores the current directory for later tests.
    QDir::setCurrent(previous);
}

TEST_F(DongleFiles, DeletingTheSettingsRemovesTheIniAndTheFiveProfiles)
{
    dongle->LoadDongleProfiles(-1);
    dongle->SaveDongleActiveProfile(0);
    // A file in the folder that is none of the dongle's.
    ASSERT_TRUE(WriteBytes(ConfigFile("macro.qel"), "x"));
    dongle->DeleteSettingsFiles();
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(QFile::exists(ConfigFile(QStringLiteral("Default%1.R27QD").arg(n))));
    EXPECT_FALSE(QFile::exists(ConfigFile("Config_R27QD.ini")));
    EXPECT_TRUE(QFile::exists(ConfigFile("macro.qel"))); // not the dongle's
}

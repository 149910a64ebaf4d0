// Firmware files and images: the built-in image, Intel HEX lines, the
// header checks and the checks a chosen file passes before anything is written.
#include "devices/builtin_firmware.h"
#include "firmware_fixture.h"

#include <QDir>

namespace {

// One Intel HEX record with a correct checksum.
QByteArray Record(uint8_t type, uint16_t address, const QByteArray& data)
{
    // Builds the record bytes as count, address high, address low, type, data, checksum.
    QByteArray bytes;
    bytes.append(static_cast<char>(data.size()));
    bytes.append(static_cast<char>(address >> 8));
    bytes.append(static_cast<char>(address & 0xFF));
    bytes.append(static_cast<char>(type));
    bytes.append(data);
    uint8_t sum = 0;
    for (char c : bytes)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    // The checksum is the two's complement of the byte sum. For the end record 00 0000 01, the sum
    // is 01 and the checksum is FF.
    bytes.append(static_cast<char>(-sum));
    // The digits are upper case and prefixed by the colon.
    return ':' + bytes.toHex().toUpper();
}

QByteArray Data(int n, char first = 0x10)
{
    // Bytes counting up from first, so Data(4) gives 10 11 12 13.
    QByteArray d;
    for (int i = 0; i < n; ++i)
        d.append(static_cast<char>(first + i));
    return d;
}

class Keyboard : public ::testing::Test {
protected:
    SimHost host; // a config folder for the keyboard object
    // The object is not opened on any simulated keyboard. Only its file and image handling are
    // used.
    TClassDevice5126 kb;
    QTemporaryDir files;

    QString Write(const QString& name, const QByteArray& text)
    {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    static FirmwareImage Image(uint16_t version, uint16_t end)
    {
        FirmwareImageOrder order;
        order.FamilyId = KEYBOARD_FAMILY;
        order.Version = version;
        order.EndAddress = end;
        // The fixed seed keeps the built image the same from run to run.
        order.Seed = 7;
        return BuildFirmwareImage(order);
    }
};

} // namespace

TEST_F(Keyboard, TheBuiltInFirmware)
{
    kb.InitFirmwareInfo();
    EXPECT_EQ(kb.FirmwareFileName, "XF-5126-QB4410C-200521-1.00-0007-4FA1.hex");
    EXPECT_EQ(kb.FirmwareFileVersion, 7);
    // 59776 is 0xE980, one past the end address 0xE97F, matching the end address checked below.
    EXPECT_EQ(kb.FirmwareImageSize, 59776u);
    EXPECT_EQ(kb.FirmwareImage, BUILTIN_FIRMWARE_IMAGE);
    int version = -1, checksum = -1;
    ASSERT_TRUE(kb.ParseFirmwareFileName(kb.FirmwareFileName, &version, &checksum));
    EXPECT_EQ(version, 7);
    EXPECT_EQ(checksum, 0x4FA1);

    const FirmwareFileCheck check = CheckDeviceFirmware(kb);
    ASSERT_TRUE(check.Ok) << check.Error.toStdString();
    // The file name's checksum counts the whole 64 KiB. Past the end address every byte is 0xFF,
    // as 0xE980 shows.
    EXPECT_EQ(check.Image.Sum(), 0x4FA1); // over 64 KiB, the tail read as 0xFF
    EXPECT_EQ(check.Image[0xE980], 0xFF);
    EXPECT_EQ(check.Info.FamilyId, KEYBOARD_FAMILY);
    EXPECT_EQ(check.Info.Version, 7);
    EXPECT_EQ(check.Info.EndAddress, 0xE97F);
    // The 32-bit sum stored in the header covers only up to the end address.
    EXPECT_EQ(check.Info.StoredSum32, FirmwareImageSum32(check.Image, 0xE97F));
    EXPECT_TRUE(host.messages.isEmpty());

    // Written out as HEX and read back, it is the same image.
    FirmwareImage again;
    // Writing out 0..0xE97F as HEX and parsing it back must reproduce every byte, the 0xFF tail
    // included.
    ASSERT_TRUE(ParseIntelHex(WriteIntelHex(check.Image, 0, 0xE97F), again));
    EXPECT_TRUE(again == check.Image);
}

TEST(IntelHex, LinesAsTable)
{
    // 122 data bytes make 127 record bytes. That is 254 hex digits plus the colon.
    const QByteArray longest = Record(0, 0x1000, Data(122)); // 255 characters
    ASSERT_EQ(longest.size(), 255);
    struct Case {
        const char* name;
        QList<QByteArray> lines;
        bool ok;
        const char* error; // part of the error, naming the line
    } cases[] = {
        {"255 characters", {longest}, true, ""},
        {"255 characters and a CR", {longest + '\r'}, true, ""},
        {"257 characters", {Record(0, 0x1000, Data(123))}, false, "line 1: longer than 255"},
        {"lower-case digits", {Record(0, 0x1000, Data(4)).toLower()}, true, ""},
        {"end record", {Record(0, 0x1000, Data(4)), ":00000001FF"}, true, ""},
        {"other record kinds are skipped", {Record(4, 0, QByteArray::fromHex("0000")), Record(0, 0x1000, Data(4))}, true,
         ""},
        {"data up to 0xFFFF", {Record(0, 0x1000, Data(4)), Record(0, 0xFFF0, Data(16))}, true, ""},
        {"data past 0xFFFF", {Record(0, 0x1000, Data(4)), Record(0, 0xFFF0, Data(17))}, false, "line 2: data reaches past"},
        {"bad checksum", {Record(0, 0x1000, Data(4)).chopped(2) + "00"}, false, "checksum"},
        {"not a hex digit", {Record(0, 0x1000, Data(4)).replace(9, 1, "G")}, false, "'G' is not a hex digit"},
        {"odd digit count", {Record(0, 0x1000, Data(4)) + "0"}, false, "odd number"},
        {"byte count larger than the data", {Record(0, 0x1000, Data(4)).replace(1, 2, "05")}, false,
         "says 5 data bytes but holds 4"},
        {"no colon", {Record(0, 0x1000, Data(4)).mid(1)}, false, "does not start with ':'"},
        {"empty line", {Record(0, 0x1000, Data(4)), "", ":00000001FF"}, false, "line 2:"},
        {"too short", {":0000"}, false, "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirmwareImage image;
        image[0x1000] = 0; // the parse starts from a blank image
        QString error;
        EXPECT_EQ(ParseIntelHexLines(c.lines, image, &error), c.ok);
        // An empty expected error is contained in any message, so the sound cases check only the
        // result.
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        if (c.ok) {
            // 0x1000 holds the first data byte. The byte just below it stays 0xFF, showing the
            // parse filled a blank image.
            EXPECT_EQ(image[0x1000], 0x10);
            EXPECT_EQ(image[0x0FFF], 0xFF);
        }
    }
}

TEST(IntelHex, FileTextEndings)
{
    const QByteArray a = Record(0, 0x2000, Data(2));
    const QByteArray b = Record(0, 0x2002, Data(2, 0x40));
    // Covers LF, CRLF and a last line without a newline ending.
    for (const QByteArray& text : {a + "\n" + b + "\n", a + "\r\n" + b + "\r\n", a + "\n" + b}) {
        FirmwareImage image;
        ASSERT_TRUE(ParseIntelHex(text, image));
        // 0x2003 is the second byte of the second record, 0x41.
        EXPECT_EQ(image[0x2003], 0x41);
    }
}

TEST_F(Keyboard, LoadingFiles)
{
    const QByteArray hex = Record(0, 0x1000, Data(4)) + "\n:00000001FF\n";
    FirmwareImage image;
    QString error;
    // Only "hex" or "HEX" ends a firmware file name.
    EXPECT_TRUE(LoadFirmwareImage(Write("a.hex", hex), nullptr, nullptr, 0, image));
    EXPECT_TRUE(LoadFirmwareImage(Write("b.HEX", hex), nullptr, nullptr, 0, image));
    // The extension check is case-sensitive for mixed case: ".Hex" is refused.
    EXPECT_FALSE(LoadFirmwareImage(Write("c.Hex", hex), nullptr, nullptr, 0, image, &error));
    EXPECT_TRUE(error.contains("not a .hex")) << error.toStdString();
    // An empty path, a missing file and a folder named like a firmware file are each refused.
    EXPECT_FALSE(LoadFirmwareImage(QString(), nullptr, nullptr, 0, image));
    EXPECT_FALSE(LoadFirmwareImage(files.filePath("missing.hex"), nullptr, nullptr, 0, image));
    ASSERT_TRUE(QDir(files.path()).mkdir("folder.hex"));
    EXPECT_FALSE(LoadFirmwareImage(files.filePath("folder.hex"), nullptr, nullptr, 0, image));

    // A file far larger than any firmware is refused without being read.
    QFile big(files.filePath("big.hex"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file is one byte over the limit, so its size alone rejects it.
    ASSERT_TRUE(big.resize(MAX_FIRMWARE_FILE_BYTES + 1));
    big.close();
    EXPECT_FALSE(LoadFirmwareImage(big.fileName(), nullptr, nullptr, 0, image, &error));
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();

    // Bytes built into the program: they must fit below 64 KiB.
    const QStringList noLines;
    const uint8_t bytes[3] = {1, 2, 3};
    // An empty line list with built-in bytes loads those bytes from address 0. Everything after
    // them reads as 0xFF.
    ASSERT_TRUE(LoadFirmwareImage("x.hex", &noLines, bytes, 3, image));
    EXPECT_EQ(image[2], 3);
    EXPECT_EQ(image[3], 0xFF);
    // Zero built-in bytes is refused.
    EXPECT_FALSE(LoadFirmwareImage("x.hex", &noLines, bytes, 0, image));
    // Given lines are parsed.
    const QStringList lines{QString::fromLatin1(Record(0, 0x10, Data(1, 0x7E)))};
    // With no bytes given, the lines are parsed as HEX records.
    ASSERT_TRUE(LoadFirmwareImage("x.hex", &lines, nullptr, 0, image));
    EXPECT_EQ(image[0x10], 0x7E);
}

TEST_F(Keyboard, ImageHeaderChecks)
{
    // Each case starts from a sound image of version 7 ending at 0x9000. It applies one change and
    // names the expected error.
    struct Case {
        const char* name;
        std::function<void(FirmwareImage&)> change;
        QString family;
        int version;
        const char* error;
    } cases[] = {
        {"sound", [](FirmwareImage&) {}, KEYBOARD_FAMILY, 7, ""},
        {"signature", [](FirmwareImage& i) { i[0x8028] ^= 1; }, KEYBOARD_FAMILY, 7, "signature"},
        {"family a prefix of the image's", [](FirmwareImage&) {}, "XF-5126-QB4410", 7, "is for \"XF-5126-QB4410C\""},
        {"family longer than the image's", [](FirmwareImage&) {}, "XF-5126-QB4410CX", 7, "not \"XF-5126-QB4410CX\""},
        {"no family", [](FirmwareImage&) {}, QString(), 7, "not \"\""},
        {"another version", [](FirmwareImage&) {}, KEYBOARD_FAMILY, 8, "holds 00.07, not version 00.08"},
        {"version mark", [](FirmwareImage& i) { i[0x802B + 16] = 0x03; }, KEYBOARD_FAMILY, 7, "not version"},
        {"ImageSum32", [](FirmwareImage& i) { i[0x8000] ^= 1; }, KEYBOARD_FAMILY, 7, "ImageSum32"},
        {"a firmware byte", [](FirmwareImage& i) { i[0x8F00] ^= 0x40; }, KEYBOARD_FAMILY, 7, "ImageSum32"},
        {"a byte past the end", [](FirmwareImage& i) { i[0x9001] = 0; }, KEYBOARD_FAMILY, 7, ""},
        {"end 0x8000", [](FirmwareImage& i) { qv::PutLe16(i.Data() + 0x8004, 0x8000), SealFirmwareImage(i); },
         KEYBOARD_FAMILY, 7, "end address 0x8000"},
        {"end 0xF3FF", [](FirmwareImage& i) { qv::PutLe16(i.Data() + 0x8004, 0xF3FF), SealFirmwareImage(i); },
         KEYBOARD_FAMILY, 7, ""},
        {"end 0xF400", [](FirmwareImage& i) { qv::PutLe16(i.Data() + 0x8004, 0xF400), SealFirmwareImage(i); },
         KEYBOARD_FAMILY, 7, "end address 0xf400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirmwareImage image = Image(7, 0x9000);
        c.change(image);
        QString why;
        // An image must pass exactly when no error is expected.
        EXPECT_EQ(CheckFirmwareImage(image, c.family, c.version, &why), QLatin1String(c.error).isEmpty());
        EXPECT_TRUE(why.contains(QLatin1String(c.error))) << why.toStdString();
    }
}

TEST_F(Keyboard, AChosenFileIsCheckedByNameAndContents)
{
    const FirmwareImage image = Image(8, 0x9000);
    // Every case writes the same contents, so only the file name differs between them.
    const QByteArray hex = WriteIntelHex(image, 0x8000, 0x9000);
    // The sum as four upper-case, zero-padded hex digits, as the file names carry it. 0x4FA1 gives
    // "4FA1".
    const QString sum = QStringLiteral("%1").arg(image.Sum(), 4, 16, QChar('0')).toUpper();
    struct Case {
        QString name;
        const char* error;
    } cases[] = {
        {"XF-5126-QB4410C-200601-1.01-0008-" + sum + ".hex", ""},
        {"XF-5126-QB4410C-200601-1.01-0008-" + sum + ".HEX", ""},
        {"XF-5126-QB4410C-200601-1.01-0008-0000.hex", "says checksum 0000"},
        {"XF-5126-QB4410C-200601-1.01-0008.hex", "says checksum none"},
        {"XF-6000-QB4410C-200601-1.01-0008-" + sum + ".hex", "not named like a firmware file"},
        {"XF-5126-QB4410C-200601-1.01-0009-" + sum + ".hex", "not version 00.09"},
        {"XF-5126-QB4410C-200601-1.01-0008-" + sum + ".Hex", "not a .hex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The file is checked against the keyboard object, by its name first and then by its
        // contents.
        const FirmwareFileCheck check = CheckFirmwareFile(kb, Write(c.name, hex));
        EXPECT_EQ(check.Ok, QLatin1String(c.error).isEmpty());
        EXPECT_TRUE(check.Error.contains(QLatin1String(c.error))) << check.Error.toStdString();
    }
}

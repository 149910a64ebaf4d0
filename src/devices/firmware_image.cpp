/*
 * Builds, checks and writes 64 KiB firmware images. Intel HEX text is parsed line by line into a
 * FirmwareImage that is first reset to 0xFF. LoadFirmwareImage picks the source (raw bytes, given
 * lines or the file at the path) and feeds it to that parser. ReadFirmwareImageInfo reads the
 * header at 0x8000 without judging it. CheckFirmwareImage compares the image with an expected
 * family and version, then checks the end address and the 32-bit sum. WriteIntelHex goes the other
 * way and turns a range of an image back into records.
 */
#include "devices/firmware_image.h"

#include "platform/file_bytes.h"
#include "platform/le_bytes.h"

#include <QFileInfo>

namespace {

// A family id longer than this is not one; it bounds the scan for its terminator.
constexpr int FAMILY_ID_MAX = 64;

// Value of one hex digit of either case, or -1 for any other character; the parser reports -1 as a
// bad digit.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// At least four hex digits, zero-padded, for addresses in messages.
QString Hex4(uint32_t v)
{
    return QStringLiteral("0x%1").arg(v, 4, 16, QChar(u'0'));
}

// Stores the reason only when the caller asked for one and always returns false, so callers can
// return its result directly.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

uint16_t FirmwareImage::Sum() const
{
    // The 32-bit total of 65536 bytes is at most 65536 × 255, far below 2^32. It is cut to 16 bits
    // only at the end.
    uint32_t sum = 0;
    for (uint8_t b : bytes_)
        sum += b;
    return static_cast<uint16_t>(sum);
}

uint32_t FirmwareImageSum32(const FirmwareImage& image, uint16_t endAddress)
{
    uint32_t sum = 0;
    // Starts at the end-address field, so the stored sum at 0x8000..0x8003 is not covered. An
    // endAddress below 0x8004 gives 0. The second bound stops the loop at the end of the image,
    // and the 32-bit counter cannot wrap at 0xFFFF.
    for (uint32_t a = FW_END_ADDRESS; a <= endAddress && a < FIRMWARE_IMAGE_BYTES; ++a)
        sum += image[a];
    return sum;
}

QByteArray FirmwareVersionText(uint16_t version)
{
    // Five characters with the '.' already at index 2. Each nibble becomes 0x30 plus its value, so
    // 0x0107 gives "01.07", and nibbles above 9 give ':' through '?' rather than letters.
    QByteArray text(5, '.');
    text[0] = static_cast<char>(0x30 + ((version >> 12) & 0xF));
    text[1] = static_cast<char>(0x30 + ((version >> 8) & 0xF));
    text[3] = static_cast<char>(0x30 + ((version >> 4) & 0xF));
    text[4] = static_cast<char>(0x30 + (version & 0xF));
    return text;
}

FirmwareImageInfo ReadFirmwareImageInfo(const FirmwareImage& image)
{
    FirmwareImageInfo info;
    info.SignatureValid = std::equal(std::begin(FIRMWARE_SIGNATURE), std::end(FIRMWARE_SIGNATURE),
                                     image.Data() + FW_SIGNATURE);
    info.StoredSum32 = qv::GetLe32(image.Data() + FW_IMAGE_SUM32);
    info.EndAddress = qv::GetLe16(image.Data() + FW_END_ADDRESS);
    // ComputedSum32 stays 0 for an out-of-range end address, so callers must test EndAddressValid
    // before trusting a match of the sums.
    if (info.EndAddressValid())
        info.ComputedSum32 = FirmwareImageSum32(image, info.EndAddress);

    size_t pos = FW_FAMILY_ID;
    QByteArray family;
    // Stops at a zero byte or after FAMILY_ID_MAX characters; pos then points at the byte that
    // ended the scan.
    while (family.size() < FAMILY_ID_MAX && image[pos] != 0) {
        family.append(static_cast<char>(image[pos]));
        ++pos;
    }
    info.FamilyId = QString::fromLatin1(family);
    // After 64 non-zero bytes the next byte decides. If it is not 0, the id counts as unterminated
    // and no version is read.
    info.FamilyTerminated = image[pos] == 0;
    if (!info.FamilyTerminated)
        return info;
    // Terminator, mark, five version characters, terminator: all inside the image.
    const size_t mark = pos + 1;
    // The layout is mark, two digits, '.', two digits, 0. So mark + 3 is the dot and mark + 6 is
    // the closing zero.
    if (image[mark] != FW_VERSION_MARK || image[mark + 6] != 0 || image[mark + 3] != '.')
        return info;
    int version = 0;
    for (size_t i : {mark + 1, mark + 2, mark + 4, mark + 5}) {
        // Each digit must lie in 0x30..0x3F, the inverse of FirmwareVersionText; "01.07" gives
        // 0x0107.
        const int nibble = image[i] - 0x30;
        if (nibble < 0 || nibble > 15)
            return info;
        version = (version << 4) | nibble;
    }
    info.Version = version;
    return info;
}

bool CheckFirmwareImage(const FirmwareImage& image, const QString& familyId, int version, QString* why)
{
    const FirmwareImageInfo info = ReadFirmwareImageInfo(image);
    if (!info.SignatureValid)
        return Fail(why, QStringLiteral("no firmware signature at 0x8026"));

    const QByteArray family = familyId.toLatin1();
    // The version mark must sit one past the terminator of the expected id, not of the id that
    // ReadFirmwareImageInfo found.
    const size_t mark = FW_FAMILY_ID + static_cast<size_t>(family.size()) + 1;
    // Matched byte for byte against the expected text, and its terminator must follow at once. A
    // stored id that merely starts with familyId therefore fails. An empty familyId needs only a 0
    // at 0x802B.
    bool familyMatches = family.size() <= FAMILY_ID_MAX && image[mark - 1] == 0;
    for (qsizetype i = 0; familyMatches && i < family.size(); ++i)
        familyMatches = image[FW_FAMILY_ID + static_cast<size_t>(i)] == static_cast<uint8_t>(family[i]);
    if (!familyMatches)
        return Fail(why, QStringLiteral("the firmware is for \"%1\", not \"%2\"").arg(info.FamilyId, familyId));

    // Any int can be passed, such as -1. Values outside 16 bits fail here, before any text is
    // built.
    if (version < 0 || version > 0xFFFF)
        return Fail(why, QStringLiteral("no firmware version to compare with"));
    const QByteArray expected = FirmwareVersionText(static_cast<uint16_t>(version));
    // info.Version is used only to word the message. The comparison itself is done as text at the
    // offset fixed by the expected family.
    bool versionMatches = image[mark] == FW_VERSION_MARK && image[mark + 6] == 0;
    for (int i = 0; versionMatches && i < 5; ++i)
        versionMatches = image[mark + 1 + static_cast<size_t>(i)] == static_cast<uint8_t>(expected[i]);
    if (!versionMatches) {
        const QString found = info.Version >= 0 ? QString::fromLatin1(FirmwareVersionText(static_cast<uint16_t>(info.Version)))
                                                : QStringLiteral("no readable version");
        return Fail(why, QStringLiteral("the firmware holds %1, not version %2").arg(found, QString::fromLatin1(expected)));
    }

    // Range and sum are checked last, so a wrong family or version is reported before a damaged
    // image is.
    if (!info.EndAddressValid())
        return Fail(why, QStringLiteral("end address %1 lies outside 0x8001..0xF3FF").arg(Hex4(info.EndAddress)));
    if (info.StoredSum32 != info.ComputedSum32)
        return Fail(why, QStringLiteral("ImageSum32 is 0x%1 but the firmware sums to 0x%2")
                             .arg(info.StoredSum32, 8, 16, QChar(u'0'))
                             .arg(info.ComputedSum32, 8, 16, QChar(u'0')));
    return true;
}

bool ParseIntelHexLines(const QList<QByteArray>& lines, FirmwareImage& image, QString* error)
{
    image.Clear();
    int lineNumber = 0;
    const auto fail = [&](const QString& why) {
        return Fail(error, QStringLiteral("line %1: %2").arg(lineNumber).arg(why));
    };
    // Room for the longest accepted line: at most 254 hex digits after the ':', which is 127
    // bytes.
    uint8_t record[(HEX_LINE_MAX - 1) / 2];
    for (QByteArray line : lines) {
        ++lineNumber;
        // Every CR is removed before the length check, not only a trailing one, so CRLF lines are
        // measured without it.
        line.replace('\r', QByteArray());
        if (line.size() > HEX_LINE_MAX)
            return fail(QStringLiteral("longer than %1 characters").arg(HEX_LINE_MAX));
        if (line.isEmpty() || line[0] != ':')
            return fail(QStringLiteral("does not start with ':'"));
        const qsizetype digits = line.size() - 1;
        if (digits % 2 != 0)
            return fail(QStringLiteral("an odd number of hex digits"));
        // A record holds a length byte, two address bytes, a type byte and a checksum byte besides
        // its data, hence at least 5 bytes.
        const size_t count = static_cast<size_t>(digits / 2);
        if (count < 5)
            return fail(QStringLiteral("too short for a record"));
        for (size_t i = 0; i < count; ++i) {
            const char first = line[static_cast<qsizetype>(1 + 2 * i)];
            const char second = line[static_cast<qsizetype>(2 + 2 * i)];
            const int hi = HexValue(first);
            const int lo = HexValue(second);
            if (hi < 0 || lo < 0)
                return fail(QStringLiteral("'%1' is not a hex digit").arg(QLatin1Char(hi < 0 ? first : second)));
            record[i] = static_cast<uint8_t>(hi << 4 | lo);
        }
        // The length byte must equal the count of bytes between the type and the checksum: a
        // record of 7 bytes must say 2.
        const size_t dataBytes = record[0];
        if (dataBytes != count - 5)
            return fail(QStringLiteral("the record says %1 data bytes but holds %2").arg(dataBytes).arg(count - 5));
        // A correct checksum byte makes all bytes of the record, the checksum included, add up to
        // 0 modulo 256.
        uint8_t sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum = static_cast<uint8_t>(sum + record[i]);
        if (sum != 0)
            return fail(QStringLiteral("the record checksum does not match"));
        // Addresses therefore come only from each data record's own two address bytes, never from
        // any other record.
        if (record[3] != 0)
            continue; // other record kinds carry nothing this image can hold
        const size_t address = static_cast<size_t>(record[1]) << 8 | record[2];
        // The end is exclusive: 16 bytes at 0xFFF0 reach exactly 0x10000 and are accepted.
        if (address + dataBytes > FIRMWARE_IMAGE_BYTES)
            return fail(QStringLiteral("data reaches past 0xFFFF"));
        std::copy_n(record + 4, dataBytes, image.Data() + address);
    }
    return true;
}

bool ParseIntelHex(const QByteArray& text, FirmwareImage& image, QString* error)
{
    // A text without any LF yields one line. An empty text yields one empty line, which the next
    // step removes, so the text parses as no records into an all-0xFF image. A blank line
    // elsewhere still fails.
    QList<QByteArray> lines = text.split('\n');
    // The LF after the last line ends it; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return ParseIntelHexLines(lines, image, error);
}

bool LoadFirmwareImage(const QString& path, const QStringList* lines, const uint8_t* bytes, size_t size,
                       FirmwareImage& image, QString* error)
{
    if (path.isEmpty())
        return Fail(error, QStringLiteral("no firmware file given"));
    if (!path.endsWith(QLatin1String("hex")) && !path.endsWith(QLatin1String("HEX")))
        return Fail(error, QStringLiteral("%1 is not a .hex or .HEX file").arg(path));
    // Raw bytes win when both lines and bytes are given. Bytes without lines fall through to
    // reading the file at path.
    if (lines && bytes) {
        image.Clear();
        // The image is cleared first, so a refused size leaves it all 0xFF. A size of exactly
        // 65536 is refused as well.
        if (size == 0 || size >= FIRMWARE_IMAGE_BYTES)
            return Fail(error, QStringLiteral("a firmware image of %1 bytes does not fit").arg(size));
        std::copy_n(bytes, size, image.Data());
        return true;
    }
    if (lines) {
        QList<QByteArray> raw;
        raw.reserve(lines->size());
        // Lines are converted to Latin-1 bytes and go through the same parser as file text, which
        // drops any CR in them.
        for (const QString& line : *lines)
            raw.append(line.toLatin1());
        return ParseIntelHexLines(raw, image, error);
    }
    const QFileInfo info(path);
    if (!info.isFile())
        return Fail(error, QStringLiteral("cannot read %1").arg(path));
    // The size is checked from the file's metadata before anything is read, and ReadFileBytes is
    // given the same bound.
    if (info.size() > MAX_FIRMWARE_FILE_BYTES)
        return Fail(error, QStringLiteral("%1 is %2 bytes, too large for a firmware file").arg(path).arg(info.size()));
    const std::optional<QByteArray> text = ReadFileBytes(path, MAX_FIRMWARE_FILE_BYTES);
    if (!text)
        return Fail(error, QStringLiteral("cannot read %1").arg(path));
    QString why;
    // The parser's line-numbered reason gets the file name in front of it.
    if (!ParseIntelHex(*text, image, &why))
        return Fail(error, QStringLiteral("%1, %2").arg(info.fileName(), why));
    return true;
}

QByteArray WriteIntelHex(const FirmwareImage& image, uint16_t from, uint16_t to, int recordBytes)
{
    // Kept within 1..255, because the length byte holds at most 255 and a zero would never advance
    // the loop.
    recordBytes = std::clamp(recordBytes, 1, 255);
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const auto put = [&](uint8_t b, uint8_t& sum) {
        out.append(hex[b >> 4]);
        out.append(hex[b & 15]);
        sum = static_cast<uint8_t>(sum + b);
    };
    // The 32-bit address lets to = 0xFFFF end the loop instead of wrapping. A from greater than to
    // writes only the end record.
    for (uint32_t a = from; a <= to;) {
        // The last record is cut to what remains: 0x8000..0x8011 at 16 bytes a record gives
        // records of 16 and 2 bytes.
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(recordBytes), uint32_t{to} - a + 1);
        uint8_t sum = 0;
        out.append(':');
        put(static_cast<uint8_t>(n), sum);
        put(static_cast<uint8_t>(a >> 8), sum);
        put(static_cast<uint8_t>(a), sum);
        put(0, sum);
        for (uint32_t i = 0; i < n; ++i)
            put(image[a + i], sum);
        uint8_t ignored = 0;
        // The two's complement of the running sum. Data 0x12 at 0x8000 sums 01+80+00+00+12 = 0x93,
        // so the checksum is 0x6D, and the parser's total over the record is 0.
        put(static_cast<uint8_t>(-sum), ignored);
        out.append('\n');
        a += n;
    }
    out.append(":00000001FF\n");
    return out;
}

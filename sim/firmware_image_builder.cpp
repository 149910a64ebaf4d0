/*
 * Builds firmware images to order. The image is first filled with pseudo-random bytes from a
 * xorshift generator seeded by the order. A header is then written at fixed offsets: end address,
 * signature, family id, a version mark and the version text. SealFirmwareImage then stores the
 * 32-bit sum up to that end address. When a 16-bit target sum is asked for, 512 bytes at the top
 * of the loader's part are zeroed and refilled until the image sum matches. A name helper formats
 * version and sum as four upper-case hex digits.
 */
#include "sim/firmware_image_builder.h"

#include "platform/le_bytes.h"

namespace {

// The top of the loader's part takes whatever bytes make the 64 KiB sum come
// out right: 512 bytes of up to 255 each reach any 16-bit difference.
constexpr uint32_t BALANCE_START = 0x7E00;
constexpr uint32_t BALANCE_END = 0x8000;

// A 32-bit xorshift generator, so the same seed always yields the same image bytes.
class XorShift {
public:
    // A zero state would stay zero forever, so seed 0 is replaced by a fixed non-zero start.
    explicit XorShift(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint8_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Returns bits 11 to 18 of the state rather than the low byte.
        return static_cast<uint8_t>(state_ >> 11);
    }

private:
    uint32_t state_;
};

} // namespace

// Reads the end address stored in the image and writes the 32-bit sum up to it. This must run
// again after any edit below that end.
void SealFirmwareImage(FirmwareImage& image)
{
    const uint16_t end = qv::GetLe16(image.Data() + FW_END_ADDRESS);
    qv::PutLe32(image.Data() + FW_IMAGE_SUM32, FirmwareImageSum32(image, end));
}

FirmwareImage BuildFirmwareImage(const FirmwareImageOrder& order)
{
    FirmwareImage image;
    XorShift random(order.Seed);
    // A target sum needs the balance bytes in the loader's part, so asking for one fills that part
    // as well.
    const bool loaderPart = order.FillLoaderRegion || order.Sum.has_value();
    if (loaderPart)
        for (uint32_t a = 0; a < FIRMWARE_REGION_START; ++a)
            image[a] = random.Next();
    // Fill stops at EndAddress or at the image size, whichever comes first.
    for (uint32_t a = FIRMWARE_REGION_START; a <= order.EndAddress && a < FIRMWARE_IMAGE_BYTES; ++a)
        image[a] = random.Next();

    qv::PutLe16(image.Data() + FW_END_ADDRESS, order.EndAddress);
    std::copy(std::begin(FIRMWARE_SIGNATURE), std::end(FIRMWARE_SIGNATURE), image.Data() + FW_SIGNATURE);
    size_t pos = FW_FAMILY_ID;
    for (char c : order.FamilyId.toLatin1())
        image[pos++] = static_cast<uint8_t>(c);
    image[pos++] = 0;
    image[pos++] = FW_VERSION_MARK;
    for (char c : FirmwareVersionText(order.Version))
        image[pos++] = static_cast<uint8_t>(c);
    image[pos] = 0;
    SealFirmwareImage(image);

    if (order.Sum) {
        for (uint32_t a = BALANCE_START; a < BALANCE_END; ++a)
            image[a] = 0;
        // The difference is taken modulo 2^16. For a target of 0x0100 with the sum at 0x0180,
        // missing is 0xFF80 = 65408, which needs 257 bytes of up to 255, within the 512 available.
        uint32_t missing = static_cast<uint16_t>(*order.Sum - image.Sum());
        for (uint32_t a = BALANCE_START; a < BALANCE_END && missing > 0; ++a) {
            const uint32_t b = std::min<uint32_t>(missing, 0xFF);
            image[a] = static_cast<uint8_t>(b);
            missing -= b;
        }
    }
    return image;
}

QString FirmwareFileNameFor(const QString& familyId, const QString& date, const QString& release, uint16_t version,
                            uint16_t sum)
{
    const auto hex4 = [](uint16_t v) { return QStringLiteral("%1").arg(v, 4, 16, QChar(u'0')).toUpper(); };
    return QStringLiteral("%1-%2-%3-%4-%5.hex").arg(familyId, date, release, hex4(version), hex4(sum));
}

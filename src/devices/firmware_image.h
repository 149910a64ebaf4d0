// Firmware images: the 64 KiB picture of the keyboard's flash that a firmware
// file describes, the Intel HEX files they come in, and the header the
// firmware carries at 0x8000 (its sum, end address, signature, family and
// version). Pure functions over bytes and lines, so the parser can be fed
// anything; nothing here talks to a device.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t FIRMWARE_IMAGE_BYTES = 0x10000;
// The part of the flash a transfer replaces starts here; below it lives the loader.
constexpr uint16_t FIRMWARE_REGION_START = 0x8000;
// EndAddress must lie strictly between these.
constexpr uint16_t FIRMWARE_END_LOW = 0x8000;
constexpr uint16_t FIRMWARE_END_HIGH = 0xF400;

// Header fields of the firmware region.
constexpr uint16_t FW_IMAGE_SUM32 = 0x8000;
constexpr uint16_t FW_END_ADDRESS = 0x8004;
constexpr uint16_t FW_SIGNATURE = 0x8026;
constexpr uint16_t FW_FAMILY_ID = 0x802B;
inline constexpr uint8_t FIRMWARE_SIGNATURE[5] = {0x80, 0x08, 0x08, 0x80, 0x01};
// The byte between the family id's terminator and the version text.
constexpr uint8_t FW_VERSION_MARK = 0x02;

// A line of a firmware file holds at most this many characters (a CR not counted).
constexpr int HEX_LINE_MAX = 255;
// Firmware files are far smaller (a full 64 KiB image in one-byte records
// stays under 1 MiB); anything larger is refused before it is read.
constexpr qint64 MAX_FIRMWARE_FILE_BYTES = 4LL * 1024 * 1024;

class FirmwareImage {
public:
    FirmwareImage() : bytes_(FIRMWARE_IMAGE_BYTES, 0xFF) {}

    // Every byte back to 0xFF, as erased flash reads.
    void Clear() { std::fill(bytes_.begin(), bytes_.end(), uint8_t{0xFF}); }

    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }
    uint8_t& operator[](size_t address) { return bytes_[address]; }
    uint8_t operator[](size_t address) const { return bytes_[address]; }
    bool operator==(const FirmwareImage& other) const { return bytes_ == other.bytes_; }

    // FirmwareImageSum: the 16-bit sum of all 65536 bytes. Firmware file
    // names carry it, so a file and the image it produces can be matched.
    uint16_t Sum() const;

private:
    std::vector<uint8_t> bytes_;
};

// What the header of the firmware region says, read without judging it.
struct FirmwareImageInfo {
    bool SignatureValid = false;
    QString FamilyId;        // the text at 0x802B up to its terminator (bounded)
    bool FamilyTerminated = false;
    int Version = -1;        // from the version text; -1 when it is not one
    uint16_t EndAddress = 0;
    uint32_t StoredSum32 = 0;   // ImageSum32 as stored
    uint32_t ComputedSum32 = 0; // the sum of 0x8004..EndAddress (0 when EndAddress is out of range)

    bool EndAddressValid() const { return EndAddress > FIRMWARE_END_LOW && EndAddress < FIRMWARE_END_HIGH; }
    // Bytes a transfer writes: 0x8000..EndAddress.
    uint32_t RegionSize() const { return EndAddressValid() ? uint32_t{EndAddress} - 0x7FFF : 0; }
};

FirmwareImageInfo ReadFirmwareImageInfo(const FirmwareImage& image);

// The 32-bit sum of the bytes 0x8004..endAddress.
uint32_t FirmwareImageSum32(const FirmwareImage& image, uint16_t endAddress);

// The version text of a version word: 0x30 + each nibble, "." after the
// second (0x0007 -> "00.07").
QByteArray FirmwareVersionText(uint16_t version);

// CheckFirmwareImage: signature, family id with its terminator, version
// mark and text, EndAddress range and ImageSum32, in that order. An empty
// familyId stands for an absent one. On failure *why names the first check
// that failed.
bool CheckFirmwareImage(const FirmwareImage& image, const QString& familyId, int version, QString* why = nullptr);

// Intel HEX: parses lines (without their LF; a CR is dropped) into image,
// which is filled with 0xFF first. Every line must be a well-formed record
// whose bytes sum to 0; data records store their bytes, other records are
// accepted and ignored. The first bad line ends the parse: false, with the
// line (1-based) and the fault in *error. Nothing is ever written outside the image.
bool ParseIntelHexLines(const QList<QByteArray>& lines, FirmwareImage& image, QString* error = nullptr);
// The same over a whole file's text: LF ends a line, a last line without LF counts.
bool ParseIntelHex(const QByteArray& text, FirmwareImage& image, QString* error = nullptr);

// LoadFirmwareImage: path must end in "hex" or "HEX" whatever the source.
// With lines and bytes (0 < size < 65536): the bytes go to address 0. With
// lines alone: the lines are parsed. Without lines: the file at path is read
// (MAX_FIRMWARE_FILE_BYTES at most) and parsed.
bool LoadFirmwareImage(const QString& path, const QStringList* lines, const uint8_t* bytes, size_t size,
                       FirmwareImage& image, QString* error = nullptr);

// Intel HEX text of image[from..to], recordBytes data bytes a record, then the
// end record. For tools and tests that need firmware files.
QByteArray WriteIntelHex(const FirmwareImage& image, uint16_t from, uint16_t to, int recordBytes = 16);

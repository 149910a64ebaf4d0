/*
 * Models the dongle's feature-report protocol over a 4,096-byte memory of sixteen 256-byte blocks
 * and a mode byte. Set reports switch the write-enable latch, set the mode, write a memory piece,
 * or latch an address and length for later READ_DATA gets. Each accepted set starts a busy count
 * that COMMAND_STATE polls run down. Memory and mode changes are saved to the optional state file,
 * which holds the memory followed by the mode byte. Plugging in again clears the latches and the
 * busy count but keeps the memory and mode.
 */
#include "sim/sim_dongle.h"

#include "devices/dongle_profile.h"
#include "platform/file_bytes.h"
#include "sim/sim_descriptor.h"

#include <algorithm>

namespace {

constexpr uint8_t INPUT_REPORT_ID = 6;
constexpr int INPUT_DATA_BYTES = 8;
constexpr int STATUS_BYTES = 8;
constexpr int MAX_PIECE = 128;

enum : uint8_t {
    WRITE_ENABLE = 16,
    SET_MODE = 17,
    WRITE_MEMORY = 18,
    READ_MEMORY = 19,
    STATUS = 32,
    COMMAND_STATE = 33,
    READ_DATA = 34,
    EVT_STATUS = 1,
    EVT_KEY = 2,
};

// The state file: the memory, then the mode byte.
constexpr qsizetype STATE_FILE_SIZE = SimDongle::MEMORY_SIZE + 1;

bool PieceFits(int address, int length)
{
    // A piece must be 1 to 128 bytes and lie wholly inside memory. Address 4000 with 96 bytes ends
    // at 4096 and fits; with 97 bytes it does not.
    return length >= 1 && length <= MAX_PIECE && address >= 0 && address + length <= SimDongle::MEMORY_SIZE;
}

} // namespace

SimDongle::SimDongle(const QString& name)
    : SimDevice(name, VENDOR, PRODUCT, DongleDescriptor()), memory_(FactoryMemory())
{
    SetVersion(0x0015);
    SetProductName(QStringLiteral("R27QD Dual Receiver (simulated)"));
}

SimDongle::Memory SimDongle::FactoryMemory()
{
    Memory m{};
    for (int j = 0; j < BLOCK_COUNT; ++j) {
        const DongleBlock block = MakeDongleBlock(DongleDefaultButton(j));
        std::copy(block.begin(), block.end(), m.begin() + j * BLOCK_SIZE);
    }
    return m;
}

SimDongle::Block SimDongle::MemoryBlock(int index) const
{
    Block b{};
    // An out-of-range index gives an all-zero block.
    if (index >= 0 && index < BLOCK_COUNT)
        std::copy_n(memory_.begin() + index * BLOCK_SIZE, BLOCK_SIZE, b.begin());
    return b;
}

void SimDongle::SetMemoryBlock(int index, const Block& block)
{
    if (index < 0 || index >= BLOCK_COUNT)
        return;
    std::copy(block.begin(), block.end(), memory_.begin() + index * BLOCK_SIZE);
    SaveState();
}

void SimDongle::DamageBlockChecksum(int index)
{
    if (index < 0 || index >= BLOCK_COUNT)
        return;
    // Flips every bit of the byte at offset 254 of the block; for block 2 that is memory byte 766.
    memory_[static_cast<size_t>(index * BLOCK_SIZE + BLOCK_SIZE - 2)] ^= 0xFF;
    SaveState();
}

void SimDongle::SetMode(uint8_t mode)
{
    mode_ = mode;
    SaveState();
}

void SimDongle::SetStateFile(const QString& path)
{
    stateFile_ = path;
    const std::optional<QByteArray> bytes = ReadFileBytes(path, STATE_FILE_SIZE);
    // A missing or wrong-sized file leaves the factory memory and mode in place but keeps the
    // path, so the next change writes the file.
    if (!bytes || bytes->size() != STATE_FILE_SIZE)
        return;
    std::copy_n(bytes->constData(), MEMORY_SIZE, reinterpret_cast<char*>(memory_.data()));
    mode_ = static_cast<uint8_t>(bytes->at(MEMORY_SIZE));
}

void SimDongle::SaveState()
{
    if (stateFile_.isEmpty())
        return;
    // 4,096 memory bytes, then the mode byte, giving STATE_FILE_SIZE = 4,097.
    QByteArray bytes(reinterpret_cast<const char*>(memory_.data()), MEMORY_SIZE);
    bytes.append(static_cast<char>(mode_));
    WriteFileAtomically(stateFile_, bytes);
}

void SimDongle::OnPlugged()
{
    // A power cycle forgets every latch the host left set.
    writeEnabled_ = false;
    readAddress_ = -1;
    readLength_ = 0;
    busyPolls_ = 0;
}

QByteArray SimDongle::StatusRecord(uint8_t code)
{
    QByteArray r(STATUS_BYTES, '\0');
    r[0] = static_cast<char>(code);
    // The fault clears only bit 0 of byte 1; byte 2 still carries the mode either way.
    uint8_t flags = Faults().dongleStatusWithoutMode ? 0 : 0x01;
    if (hardwareOk_)
        flags |= 0x80;
    r[1] = static_cast<char>(flags);
    r[2] = static_cast<char>(mode_);
    return r;
}

void SimDongle::CommandAccepted()
{
    busyPolls_ = Faults().dongleBusyPolls;
}

bool SimDongle::OnSetFeature(const QByteArray& report)
{
    emit ReportSeen(QStringLiteral("set feature"), report);
    const auto* r = reinterpret_cast<const uint8_t*>(report.constData());
    const int size = static_cast<int>(report.size());
    // A set report needs an id and at least one data byte. Shorter reports fail before they are
    // counted.
    if (size < 2)
        return false;
    const uint8_t id = r[0];
    // Counted before the id is checked, so unknown ids and refused commands are counted too.
    ++setCount[id];
    switch (id) {
    case WRITE_ENABLE:
        writeEnabled_ = r[1] != 0;
        break;
    case SET_MODE:
        // Bit 7 marks a mode the host sets; the byte keeps the rest.
        if (!(r[1] & 0x80))
            return false;
        mode_ = r[1] & 0x7F;
        SaveState();
        break;
    case WRITE_MEMORY: {
        if (size < 4)
            return false;
        // The address is in bytes 1 and 2, low byte first, and the length is in byte 3. Bytes 00
        // 01 10 mean 16 bytes at address 256.
        const int address = r[1] | (r[2] << 8);
        const int n = r[3];
        // Without the write-enable latch the memory stays as it is.
        if (!writeEnabled_ || !PieceFits(address, n) || size < 4 + n)
            return false;
        std::copy_n(r + 4, n, memory_.begin() + address);
        SaveState();
        break;
    }
    case READ_MEMORY: {
        if (size < 4)
            return false;
        const int address = r[1] | (r[2] << 8);
        const int n = r[3];
        if (!PieceFits(address, n))
            return false;
        readAddress_ = address;
        readLength_ = n;
        break;
    }
    default:
        return false;
    }
    // Only accepted commands restart the busy count.
    CommandAccepted();
    return true;
}

bool SimDongle::OnGetFeature(QByteArray& report, size_t length)
{
    const uint8_t id = static_cast<uint8_t>(report[0]);
    QByteArray data;
    switch (id) {
    case COMMAND_STATE:
        if (Faults().dongleStuckBusy) {
            // The stuck fault answers busy whatever the count.
            data = QByteArray(1, '\1');
        } else if (busyPolls_ > 0) {
            --busyPolls_;
            data = QByteArray(1, '\1');
        } else {
            data = QByteArray(1, '\0');
        }
        break;
    case STATUS:
        data = StatusRecord(0);
        break;
    case READ_DATA:
        // Fails until a read is latched after the last plug. Reading does not clear the latch, so
        // later gets return the same piece, read afresh from memory.
        if (readAddress_ < 0)
            return false;
        data = QByteArray(reinterpret_cast<const char*>(memory_.data()) + readAddress_, readLength_);
        if (Faults().dongleWrongReadData > 0) {
            --Faults().dongleWrongReadData;
            // XORs 0x5A into the first byte of the piece.
            data[0] = static_cast<char>(data[0] ^ 0x5A);
        }
        break;
    default:
        return false;
    }
    // The host must ask for the exact length of what it reads.
    if (length != static_cast<size_t>(data.size()) + 1)
        return false;
    report.resize(static_cast<qsizetype>(length));
    std::copy(data.begin(), data.end(), report.begin() + 1);
    return true;
}

bool SimDongle::PressButton(int index)
{
    if (index < 0 || index >= BLOCK_COUNT)
        return false;
    const Block b = MemoryBlock(index);
    // The first step of a launch or text assignment: 0x3080 or 0x30C0 plus its slot.
    const uint16_t first = static_cast<uint16_t>(b[4] | (b[5] << 8));
    // Requires a nonzero byte 3 and a word whose top nibble is 3, with bit 7 set and bits 4..7 not
    // all set. 0x3085 passes; 0x30F0 does not.
    if (b[3] == 0 || (first & 0xF000) != 0x3000 || !(first & 0x80) || (first & 0xF0) == 0xF0)
        return false;
    QByteArray r(1 + INPUT_DATA_BYTES, '\0');
    r[0] = static_cast<char>(INPUT_REPORT_ID);
    r[1] = static_cast<char>(EVT_KEY);
    // Only the word's low byte is sent, as the event data.
    r[2] = static_cast<char>(first & 0xFF);
    SendInput(r);
    return true;
}

void SimDongle::ChangeModeOnMouse(uint8_t mode)
{
    SetMode(mode);
    // Report id 6 followed by the 8-byte status record with code 1 gives the nine bytes the
    // descriptor declares for input report 6.
    SendInput(QByteArray(1, static_cast<char>(INPUT_REPORT_ID)) + StatusRecord(EVT_STATUS));
}

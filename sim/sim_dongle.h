// The simulated R27QD dongle: its 4,096-byte button memory (sixteen blocks),
// the mode byte, the write-enable latch, the read latch and the command
// state its feature reports work with, the hardware flag of its status, and
// the mouse's own buttons that ask the program to launch a program or type
// a text.
#pragma once

#include "sim/sim_device.h"

#include <array>
#include <cstdint>

class SimDongle : public SimDevice {
    Q_OBJECT
public:
    static constexpr uint16_t VENDOR = 0x062A;
    static constexpr uint16_t PRODUCT = 0x38CC;
    static constexpr int MEMORY_SIZE = 4096;
    static constexpr int BLOCK_SIZE = 256;
    static constexpr int BLOCK_COUNT = MEMORY_SIZE / BLOCK_SIZE;
    using Memory = std::array<uint8_t, MEMORY_SIZE>;
    using Block = std::array<uint8_t, BLOCK_SIZE>;

    explicit SimDongle(const QString& name = QStringLiteral("dongle"));

    // The memory a new dongle holds: the sixteen default button blocks.
    static Memory FactoryMemory();
    static constexpr uint8_t FACTORY_MODE = 0x09;

    const Memory& MemoryBytes() const { return memory_; }
    Block MemoryBlock(int index) const;
    // Stored as given, checksum bytes included (a bad checksum stays bad).
    void SetMemoryBlock(int index, const Block& block);
    // Flips the checksum of a block, as a write cut off by a power loss leaves it.
    void DamageBlockChecksum(int index);
    uint8_t Mode() const { return mode_; }
    void SetMode(uint8_t mode);
    bool WriteEnabled() const { return writeEnabled_; }

    // The status record's hardware-OK flag (byte 1, bit 7).
    void SetHardwareOk(bool ok) { hardwareOk_ = ok; }
    bool HardwareOk() const { return hardwareOk_; }

    // Keeps the memory and the mode in this file across runs, as the
    // dongle's own memory keeps them across power cycles. An unreadable or
    // wrong-sized file is ignored.
    void SetStateFile(const QString& path);

    // A mouse button is pressed. A launch or text assignment makes the dongle
    // tell the program (input report 6, code 2); other assignments are the
    // dongle's own business. True when the program was told.
    bool PressButton(int index);
    // The DPI or report-rate buttons on the mouse changed the mode: the
    // dongle says so with a status report.
    void ChangeModeOnMouse(uint8_t mode);

    // Set reports by id, for tests.
    std::array<int, 256> setCount{};

    bool OnGetFeature(QByteArray& report, size_t length) override;
    bool OnSetFeature(const QByteArray& report) override;
    void OnPlugged() override;

private:
    QByteArray StatusRecord(uint8_t code);
    void CommandAccepted();
    void SaveState();

    Memory memory_;
    uint8_t mode_ = FACTORY_MODE;
    bool writeEnabled_ = false;
    int readAddress_ = -1; // the read latch: what the next data report returns
    int readLength_ = 0;
    int busyPolls_ = 0;    // polls left before the last command is done
    bool hardwareOk_ = true;
    QString stateFile_;
};

// The simulated keyboard: the command reports, the stored and the shown
// settings block, the LED layout and colours, the keyboard's own keys, and
// the firmware loader.
#pragma once

#include "sim/sim_device.h"
#include "sim/sim_loader.h"

#include <array>
#include <functional>

class SimKeyboard : public SimDevice {
    Q_OBJECT
public:
    static constexpr uint16_t VENDOR = 0x062A;
    static constexpr uint16_t PRODUCT = 0x8557;
    using Block = std::array<uint8_t, 15>;
    // After the loader's run command the keyboard drops off the bus at once
    // and enumerates again with its new firmware a moment later.
    static constexpr uint32_t RESTART_LEAVE_MS = 20;
    static constexpr uint32_t RESTART_RETURN_MS = 300;

    explicit SimKeyboard(const QString& name = QStringLiteral("keyboard"));

    // The factory block, checksum included.
    static Block DefaultBlock();

    // What the keyboard keeps across a power cycle, and what it shows now
    // (differs from the stored block during a live preview).
    const Block& StoredBlock() const { return stored_; }
    const Block& ShownBlock() const { return shown_; }
    // Sets the stored block as given, checksum bytes included (a bad checksum
    // stays bad). Without a live preview the keyboard shows it at once.
    void SetStoredBlock(const Block& block);
    bool InLivePreview() const { return live_; }

    // Keeps the stored block in this file across runs, as the keyboard's own
    // memory keeps it across power cycles, and the flash with the firmware
    // version beside it ("<name>.firmware"). An unreadable file is ignored; a
    // block that cannot be written to it is refused like a failing memory:
    // the write is not confirmed.
    void SetStateFile(const QString& path);

    // Runs firmware `version`: the flash gets a sound image of that version
    // (none for 0: the keyboard is then only its loader).
    void SetFirmwareVersion(uint16_t version);
    // The firmware loader and the flash it writes.
    SimLoader& Loader() { return loader_; }
    // In the loader (woken by the handshake, or with no firmware to run):
    // the keyboard's ordinary reports go unanswered.
    bool InLoader() const { return loader_.Awake(); }
    // Family id of the firmware this keyboard runs.
    static QString FirmwareFamilyId() { return QStringLiteral("XF-5126-QB4410C"); }

    void SetLedLayout(int rows, int columns);
    void SetStateLed(int index, uint8_t value);

    // A key on the keyboard itself changed a setting: the stored block
    // changes and the keyboard says so.
    void PressSettingsKey(int byteIndex, uint8_t value);
    // A key asks the program to launch a program or type a text.
    void PressActionKey(uint8_t actionCode);

    // The next save gets its block changed by a key press right after the
    // block was written (the keyboard reports it with a status reply).
    int changeDuringSave = 0;
    // Counters by command code, for tests.
    std::array<int, 256> commandCount{};

    // The LED colours the keyboard shows for a block: three planes of
    // rows x columns bytes, then five state LEDs.
    QByteArray LedColors() const;

    void OnOutputReport(const QByteArray& report) override;
    bool OnGetFeature(QByteArray& report, size_t length) override;
    bool OnSetFeature(const QByteArray& report) override;
    void OnPlugged() override;

private:
    void Reply(uint8_t code, const QByteArray& payload = {});
    void Reboot();
    void LoadFirmwareFile();
    void SaveFirmware();
    // Calls fn once `ms` have passed on the program's tick clock.
    void AfterTicks(uint32_t ms, std::function<void()> fn);
    void SendStatus();
    // False when a write into the stored block could not be kept.
    bool WriteBlock(int offset, const uint8_t* data, int count);
    // Keeps the stored block in the state file; false when it cannot.
    bool StoredChanged();

    Block stored_;
    Block shown_;
    QString stateFile_;
    bool live_ = false;
    bool writing_ = false;
    int rows_ = 6;
    int columns_ = 22;
    std::array<uint8_t, 5> stateLeds_{};
    SimLoader loader_{Faults()};
    QString firmwareFile_;
    // The flash changed since the keyboard last started: the next start
    // checks what it would boot.
    bool flashChanged_ = false;
};

// The firmware transfer: wakes the keyboard's loader, erases, writes and
// verifies the firmware region of an image, starts the new firmware and waits
// for the keyboard to come back. It talks to the device's THidDevice
// directly, because the ordinary report functions refuse a keyboard whose
// firmware is not accepted, which is exactly the keyboard that needs this.
//
// Every wait processes the event queue, so the host keeps polling devices
// while the transfer runs; the keyboard leaving and coming back after the
// reboot is seen through the device's HidDevice, which only the host's
// device-change handling (Poll) clears and sets again.
#pragma once

#include "devices/firmware_image.h"
#include "devices/loader_report.h"

#include <QString>

class TClassDevice;

// Language text ids of the transfer's states.
enum FirmwareStateText : int {
    TEXT_FW_DEVICE_INITIAL = 222,
    TEXT_FW_DEVICE_INITIAL_FAILED = 223,
    TEXT_FW_WRITING = 224,
    TEXT_FW_WRITE_FAILED = 225,
    TEXT_FW_VERIFYING = 226,
    TEXT_FW_VERIFY_FAILED = 227,
    TEXT_FW_REBOOTING = 228,
    TEXT_FW_REBOOT_FAILED = 229,
    TEXT_FW_UPDATE_DONE = 230,
};

// Where a transfer reports: a window's state line and progress bar, the
// command-line tool's stderr. The defaults do nothing, for hosts that show nothing.
class FirmwareProgress {
public:
    virtual ~FirmwareProgress() = default;
    // A state text (FirmwareStateText).
    virtual void ShowUpdateState(int textId) { (void)textId; }
    virtual void SetUpdateProgressRange(int min, int max, int value) { (void)min, (void)max, (void)value; }
    virtual void SetUpdateProgress(int value) { (void)value; }
    // The bar to its maximum: the phase is over, whatever its outcome.
    virtual void FinishUpdateProgress() {}
};

struct FirmwareTransferResult {
    bool Ok = false;
    int StateTextId = 0; // the last state shown
    QString Detail;      // what went wrong, with the address or command it happened at
};

// LoaderTransact results besides the keyboard's own status byte.
constexpr int LOADER_NO_ANSWER = -1;
constexpr int LOADER_VERIFY_MISMATCH = 3;

class FirmwareLoader {
public:
    // The image's firmware region 0x8000..EndAddress is what gets written.
    // progress may be null.
    FirmwareLoader(TClassDevice& device, const FirmwareImage& image, FirmwareProgress* progress);

    // One request and its answer. Fills in the id, the LDR_RUN mark and the
    // sum. LOADER_NO_ANSWER when the request could not be set or no sound
    // answer came, LOADER_VERIFY_MISMATCH when a verify answer differs from
    // the image, otherwise the keyboard's status (0 = success). An answer
    // whose own sum does not hold, or that is for another address or length,
    // fails at once; one for another command (not ready yet) is read again.
    int LoaderTransact(LoaderReport& report);
    // 0 = the loader is ready; 2 = it refused a handshake block after the
    // first; otherwise the result of LDR_START.
    int LoaderHandshake();
    bool LoaderErase();
    bool LoaderWrite();
    bool LoaderVerify();
    // Starts the firmware and waits up to 30 s for the keyboard to leave and
    // up to 30 s more for it to come back under a new identity.
    bool LoaderRebootAndWait();

    // The whole transfer with its retries: up to five passes of handshake (until
    // it succeeds once), erase, write and verify, then the reboot. States
    // and progress go to the progress target. With expectedVersion >= 0 the
    // keyboard must come back at that version to count as updated.
    FirmwareTransferResult RunLoaderTransfer(int expectedVersion = -1);

    // What went wrong last, with context.
    const QString& LastError() const { return lastError_; }
    // Feature reports exchanged so far (set and get attempts).
    int ReportCount() const { return reportCount_; }

    static constexpr int TRANSACT_ATTEMPTS = 101;
    static constexpr int TRANSFER_PASSES = 5;
    static constexpr int RUN_ATTEMPTS = 5;
    static constexpr uint32_t REBOOT_WAIT_MS = 30000;

private:
    bool Usable() const;
    bool SetFeature(const uint8_t* data, size_t length);
    bool GetFeature(uint8_t* data, size_t length);
    bool WriteOrVerify(uint8_t command);
    void ShowState(int textId);
    void Pause(uint32_t ms);
    int Fail(int result, const QString& why);

    TClassDevice& device_;
    const FirmwareImage& image_;
    FirmwareProgress* progress_;
    FirmwareProgress silent_;
    uint16_t endAddress_;
    int lastState_ = 0;
    int reportCount_ = 0;
    QString lastError_;
};

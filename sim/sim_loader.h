// The simulated keyboard's firmware loader: the handshake that wakes it, the
// loader report with start, erase, write, verify and run, and a flash that
// behaves like flash: erasing sets bytes to 0xFF, writing can only clear
// bits, so a block written without its erase shows at verify.
#pragma once

#include "devices/firmware_image.h"
#include "devices/loader_report.h"
#include "sim/sim_faults.h"

#include <QByteArray>

#include <cstdint>

class SimLoader {
public:
    // Status bytes of its answers.
    enum Status : uint8_t {
        STATUS_OK = 0,
        STATUS_BAD_SUM = 1,
        STATUS_BAD_RANGE = 2,
        STATUS_UNKNOWN_COMMAND = 3,
        STATUS_NOT_STARTED = 4,
        STATUS_FLASH_ERROR = 5,
    };
    // What a request did that its keyboard must act on.
    enum class Event { None, FlashChanged, Run };

    explicit SimLoader(SimFaults& faults) : faults_(faults) {}

    FirmwareImage& Flash() { return flash_; }
    const FirmwareImage& Flash() const { return flash_; }

    // Power-on. A keyboard with a firmware to run starts it and the loader
    // sleeps until woken; one without stays in the loader.
    void PowerOn(bool loaderOnly);
    // Woken (or never left): the loader report is answered.
    bool Awake() const { return awake_; }

    // Feature report 6 (8 bytes with the id). False: refused.
    bool OnHandshake(const QByteArray& report);
    // Feature report 5 set. False: the report is refused outright (asleep,
    // wrong size). Otherwise the answer is ready to be read.
    bool OnRequest(const QByteArray& report, Event* event);
    // Feature report 5 get, length bytes with the id.
    bool ReadAnswer(QByteArray& report, size_t length);

    // The version a flash boots: the firmware header's, or 0 when the image
    // fails the loader's checks (signature, end address, ImageSum32, version text).
    static uint16_t BootVersion(const FirmwareImage& flash);

private:
    uint8_t Execute(const LoaderReport& request, LoaderReport& answer, Event* event);

    SimFaults& faults_;
    FirmwareImage flash_;
    bool awake_ = false;
    bool started_ = false;
    size_t handshakeNext_ = 0;
    LoaderReport answer_{};
    bool haveAnswer_ = false;
};

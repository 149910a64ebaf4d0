/*
 * Simulates the firmware loader as a small state machine. A fixed sequence of handshake reports
 * wakes it; after that, each loader request the host sets is executed at once against flash_, and
 * its answer is held in answer_ until a get reads it. Requests need a valid seal, and erase, write
 * and verify are refused until a start command has been seen since the last PowerOn. The faults
 * object is shared by reference with the keyboard; its counters can refuse handshakes and delay or
 * corrupt answers, each counting down as it fires.
 */
#include "sim/sim_loader.h"

#include <algorithm>

// The flash is left untouched. Only handshake progress, the start and any pending answer are
// forgotten.
void SimLoader::PowerOn(bool loaderOnly)
{
    awake_ = loaderOnly;
    started_ = false;
    handshakeNext_ = 0;
    haveAnswer_ = false;
}

bool SimLoader::OnHandshake(const QByteArray& report)
{
    // Byte 0, the report id, is never compared, only the bytes after it.
    if (report.size() != static_cast<qsizetype>(LOADER_HANDSHAKE_BLOCK_SIZE))
        return false;
    const auto matches = [&report](size_t block) {
        const auto& expected = LoaderHandshakeTable[block];
        for (size_t i = 1; i < expected.size(); ++i)
            if (static_cast<uint8_t>(report[static_cast<qsizetype>(i)]) != expected[i])
                return false;
        return true;
    };
    // Checked before matching; a refusal resets progress, so the host has to begin again at block
    // 0.
    if (faults_.refuseHandshakes > 0 && faults_.refuseHandshakeBlock == static_cast<int>(handshakeNext_)) {
        --faults_.refuseHandshakes;
        handshakeNext_ = 0;
        return false;
    }
    if (matches(handshakeNext_)) {
        // After the last block of the table the loader wakes, and the counter returns to 0 for any
        // later handshake.
        if (++handshakeNext_ == LoaderHandshakeTable.size()) {
            handshakeNext_ = 0;
            awake_ = true;
        }
        return true;
    }
    // Anything out of sequence starts it over; a first block is a new start.
    handshakeNext_ = matches(0) ? 1 : 0;
    return handshakeNext_ == 1;
}

uint8_t SimLoader::Execute(const LoaderReport& request, LoaderReport& answer, Event* event)
{
    // Nothing is executed for a request with a bad seal.
    if (!LoaderReportSealed(request))
        return STATUS_BAD_SUM;
    const uint8_t command = request[LR_COMMAND];
    const uint32_t address = LoaderReportAddress(request);
    const uint32_t length = request[LR_LENGTH];
    switch (command) {
    // Start and run are accepted without an earlier start.
    case LDR_START:
        started_ = true;
        return STATUS_OK;
    case LDR_RUN:
        // The run mark travels in the status byte of the request.
        if (request[LR_STATUS] != LDR_RUN_MARK)
            return STATUS_BAD_RANGE;
        *event = Event::Run;
        return STATUS_OK;
    case LDR_ERASE:
    case LDR_WRITE:
    case LDR_VERIFY:
        break;
    default:
        return STATUS_UNKNOWN_COMMAND;
    }
    if (!started_)
        return STATUS_NOT_STARTED;
    // The fault matches only the exact start address and is checked before any range check.
    if (faults_.loaderErrorAddress >= 0 && static_cast<uint32_t>(faults_.loaderErrorAddress) == address)
        return STATUS_FLASH_ERROR;
    if (command == LDR_ERASE) {
        // Erase takes its block count from the first data byte; length must be 1 and the address
        // exactly the region start. Example: two blocks erase LOADER_ERASE_BLOCK * 2 bytes from
        // FIRMWARE_REGION_START.
        const uint32_t end = address + request[LR_DATA] * LOADER_ERASE_BLOCK;
        if (address != FIRMWARE_REGION_START || length != 1 || request[LR_DATA] == 0 || end > FIRMWARE_IMAGE_BYTES)
            return STATUS_BAD_RANGE;
        std::fill(flash_.Data() + address, flash_.Data() + end, uint8_t{0xFF});
        *event = Event::FlashChanged;
        return STATUS_OK;
    }
    if (length == 0 || length > LOADER_DATA_MAX || address < FIRMWARE_REGION_START ||
        address + length > FIRMWARE_IMAGE_BYTES)
        return STATUS_BAD_RANGE;
    if (command == LDR_WRITE) {
        for (uint32_t i = 0; i < length; ++i)
            flash_[address + i] &= request[LR_DATA + i];
        *event = Event::FlashChanged;
    } else {
        // Verify copies the flash into the answer; comparing it is left to the host.
        std::copy_n(flash_.Data() + address, length, answer.data() + LR_DATA);
    }
    return STATUS_OK;
}

bool SimLoader::OnRequest(const QByteArray& report, Event* event)
{
    *event = Event::None;
    if (!awake_ || report.size() != static_cast<qsizetype>(LOADER_REPORT_SIZE))
        return false;
    LoaderReport request;
    std::copy(report.begin(), report.end(), request.begin());
    // The answer starts as a copy of the request, so command, address and length are echoed back.
    LoaderReport answer = request;
    answer[LR_STATUS] = Execute(request, answer, event);
    if (request[LR_COMMAND] == LDR_VERIFY && answer[LR_STATUS] == STATUS_OK && answer[LR_LENGTH] > 0 &&
        faults_.loaderVerifyMismatch > 0) {
        --faults_.loaderVerifyMismatch;
        // Flips bit 4 of the last data byte before sealing, so the answer still passes its seal
        // check.
        answer[LR_DATA + answer[LR_LENGTH] - 1] ^= 0x10;
    }
    if (faults_.loaderBadAnswerAddress > 0) {
        --faults_.loaderBadAnswerAddress;
        // Also changed before sealing: a well-sealed answer that names an address 0x80 higher.
        qv::PutLe16(answer.data() + LR_ADDRESS, static_cast<uint16_t>(LoaderReportAddress(answer) + 0x80));
    }
    SealLoaderReport(answer);
    if (faults_.loaderBadAnswerSum > 0) {
        --faults_.loaderBadAnswerSum;
        // Corrupted after sealing, so this answer fails its seal check.
        answer[LR_SUM] ^= 0x5A;
    }
    answer_ = answer;
    haveAnswer_ = true;
    return true;
}

bool SimLoader::ReadAnswer(QByteArray& report, size_t length)
{
    // The answer is not consumed, so repeated reads return it again.
    if (!awake_ || length != LOADER_REPORT_SIZE)
        return false;
    QByteArray out(static_cast<qsizetype>(LOADER_REPORT_SIZE), '\0');
    // Only the id is kept; without an answer, or while not ready, every other byte is 0.
    out[0] = report[0];
    // Busy, or nothing asked: byte 1 names no command the host sent.
    if (haveAnswer_ && faults_.loaderNotReady <= 0)
        std::copy(answer_.begin(), answer_.end(), out.begin());
    else if (faults_.loaderNotReady > 0)
        --faults_.loaderNotReady;
    report = out;
    return true;
}

uint16_t SimLoader::BootVersion(const FirmwareImage& flash)
{
    const FirmwareImageInfo info = ReadFirmwareImageInfo(flash);
    // Any failed check boots nothing, reported as version 0.
    if (!info.SignatureValid || !info.EndAddressValid() || info.StoredSum32 != info.ComputedSum32 ||
        info.Version < 0)
        return 0;
    return static_cast<uint16_t>(info.Version);
}

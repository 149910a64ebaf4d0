/*
 * Drives a keyboard's loader through a full firmware transfer over feature reports.
 * RunLoaderTransfer is the entry point: it marks the shared FirmwareUpdate state active, then on
 * each pass runs handshake, erase, write and verify. Each of those steps builds a request and
 * passes it to LoaderTransact, which sends it, polls for the matching answer and checks that
 * answer. Every report goes through SetFeature or GetFeature, which keep the device's gap between
 * exchanges. After a verified transfer it sends the run command, waits for the keyboard to leave
 * and return under another bus number, and compares its version with the expected one.
 */
#include "devices/firmware_loader.h"

#include "devices/device_host.h"
#include "devices/t_class_device.h"
#include "platform/qel_text.h"
#include "platform/qel_tick.h"

#include <QCoreApplication>

namespace {

// Names a loader command for error messages; any other byte is shown in hex.
QString CommandName(uint8_t command)
{
    switch (command) {
    case LDR_START: return QStringLiteral("start");
    case LDR_ERASE: return QStringLiteral("erase");
    case LDR_WRITE: return QStringLiteral("write");
    case LDR_VERIFY: return QStringLiteral("verify");
    case LDR_RUN: return QStringLiteral("run");
    default: return QStringLiteral("command 0x%1").arg(command, 2, 16, QChar(u'0'));
    }
}

QString At(uint32_t address)
{
    return QStringLiteral("0x%1").arg(address, 4, 16, QChar(u'0'));
}

} // namespace

// A null progress falls back to the member silent_, so progress_ is never null. The end address is
// taken from the header without a range check; erase and write test the range themselves.
FirmwareLoader::FirmwareLoader(TClassDevice& device, const FirmwareImage& image, FirmwareProgress* progress)
    : device_(device), image_(image), progress_(progress ? progress : &silent_),
      endAddress_(ReadFirmwareImageInfo(image).EndAddress)
{
}

// Every retry loop stops once the application is terminating or the device has closed.
bool FirmwareLoader::Usable() const
{
    return !QelIsTerminating() && device_.IsOpen();
}

void FirmwareLoader::Pause(uint32_t ms)
{
    // Waits ms milliseconds through QelWaitUntil, using a condition that never holds.
    QelWaitUntil([] { return false; }, ms);
}

// Keeps the reason in lastError_ and passes result through, so callers can fail in one statement.
int FirmwareLoader::Fail(int result, const QString& why)
{
    lastError_ = why;
    return result;
}

void FirmwareLoader::ShowState(int textId)
{
    // lastState_ remembers what was shown. finish uses it to skip a repeat, and a failed run
    // reports it as its final state.
    lastState_ = textId;
    progress_->ShowUpdateState(textId);
}

// Feature reports keep the device's 2 ms gap between exchanges, like every
// other report the program sends it.
bool FirmwareLoader::SetFeature(const uint8_t* data, size_t length)
{
    device_.IoSerial = device_.AttachSerial;
    if (!device_.WaitIoGap())
        return false;
    // reportCount_ counts every exchange that got past the gap, whatever its outcome.
    ++reportCount_;
    const bool ok = device_.HidDevice->SetFeature(data, length);
    device_.MarkIo();
    return ok;
}

bool FirmwareLoader::GetFeature(uint8_t* data, size_t length)
{
    device_.IoSerial = device_.AttachSerial;
    if (!device_.WaitIoGap())
        return false;
    ++reportCount_;
    const bool ok = device_.HidDevice->GetFeature(data, length);
    device_.MarkIo();
    return ok;
}

int FirmwareLoader::LoaderTransact(LoaderReport& report)
{
    if (!device_.IsOpen())
        return Fail(LOADER_NO_ANSWER, QStringLiteral("the keyboard is gone"));
    const uint8_t command = report[LR_COMMAND];
    const uint16_t address = LoaderReportAddress(report);
    const QString what = CommandName(command) + QStringLiteral(" at ") + At(address);
    // The run request carries LDR_RUN_MARK in its status byte. The id and the seal come after it,
    // so the checksum covers the mark.
    if (command == LDR_RUN)
        report[LR_STATUS] = LDR_RUN_MARK;
    report[LR_ID] = device_.GetFirmwareReportId();
    // Sealed only after every byte is set; any later change to the report would break its
    // checksum.
    SealLoaderReport(report);

    bool sent = false;
    for (int attempt = 0; attempt < TRANSACT_ATTEMPTS && Usable(); ++attempt) {
        // Lets the rest of the program run between tries. Usable is asked again right after,
        // because handling events can close the device.
        QCoreApplication::processEvents();
        if (!Usable())
            break;
        if (SetFeature(report.data(), report.size())) {
            sent = true;
            break;
        }
        // A refused send is retried after 1 ms, up to TRANSACT_ATTEMPTS times in all.
        Pause(1);
    }
    if (!sent)
        return Fail(LOADER_NO_ANSWER, device_.IsOpen() ? QStringLiteral("the keyboard did not take the %1").arg(what)
                                                        : QStringLiteral("the keyboard went away during the %1").arg(what));
    if (command == LDR_RUN) {
        // The firmware starts at once and answers nothing; from now on the
        // keyboard that comes back is attached like any other.
        FirmwareUpdate().TransferActive = false;
        return 0;
    }

    for (int attempt = 0; attempt < TRANSACT_ATTEMPTS && Usable(); ++attempt) {
        QCoreApplication::processEvents();
        if (!Usable())
            break;
        LoaderReport answer{};
        answer[LR_ID] = report[LR_ID];
        // The command byte is preset to its complement, so a read that leaves the buffer untouched
        // cannot pass as the answer.
        answer[LR_COMMAND] = static_cast<uint8_t>(~command);
        if (!GetFeature(answer.data(), answer.size()) || answer[LR_ID] != report[LR_ID] ||
            answer[LR_COMMAND] != command) {
            Pause(1); // not ready yet
            continue;
        }
        // The answer is judged by its own sum, so that a status or the
        // keyboard's bytes (which differ from the request by design) are
        // reported as what they are.
        if (!LoaderReportSealed(answer))
            return Fail(LOADER_NO_ANSWER, QStringLiteral("the answer to the %1 has a wrong checksum").arg(what));
        // An answer for another address or length fails the exchange at once instead of leading to
        // another poll.
        if (LoaderReportAddress(answer) != address || answer[LR_LENGTH] != report[LR_LENGTH])
            return Fail(LOADER_NO_ANSWER, QStringLiteral("the answer to the %1 is for %2, %3 bytes")
                                              .arg(what, At(LoaderReportAddress(answer)))
                                              .arg(answer[LR_LENGTH]));
        const size_t length = report[LR_LENGTH];
        // Only a verify answer carries bytes to compare. The bounds keep the comparison inside the
        // answer's data and inside the image. Data is compared before status, so a mismatch is
        // reported even when the status is non-zero.
        if (command == LDR_VERIFY && length <= LOADER_DATA_MAX && address + length <= FIRMWARE_IMAGE_BYTES) {
            for (size_t i = 0; i < length; ++i) {
                if (answer[LR_DATA + i] != image_[address + i])
                    return Fail(LOADER_VERIFY_MISMATCH, QStringLiteral("the keyboard holds 0x%1 at %2 where the image has 0x%3")
                                                            .arg(answer[LR_DATA + i], 2, 16, QChar(u'0'))
                                                            .arg(At(static_cast<uint32_t>(address + i)))
                                                            .arg(image_[address + i], 2, 16, QChar(u'0')));
            }
        }
        // A non-zero status becomes the result itself, so callers must treat any value other than
        // 0 as failure.
        if (answer[LR_STATUS] != 0)
            return Fail(answer[LR_STATUS], QStringLiteral("the keyboard answered the %1 with status %2").arg(what).arg(answer[LR_STATUS]));
        return 0;
    }
    // Reached when every poll got no matching answer, or the device became unusable while polling.
    return Fail(LOADER_NO_ANSWER, device_.IsOpen() ? QStringLiteral("no answer to the %1").arg(what)
                                                    : QStringLiteral("the keyboard went away during the %1").arg(what));
}

int FirmwareLoader::LoaderHandshake()
{
    if (device_.IsOpen()) {
        const uint8_t id = device_.GetLoaderReportId();
        for (size_t block = 0; block < LoaderHandshakeTable.size(); ++block) {
            auto bytes = LoaderHandshakeTable[block];
            // Each block of the table is sent with its first byte replaced by the loader report
            // id.
            bytes[0] = id;
            if (!device_.IsOpen() || !SetFeature(bytes.data(), bytes.size())) {
                // A loader that is already awake may refuse the first block;
                // the start request below tells.
                if (block == 0)
                    break;
                // Only a refusal after the first block fails the handshake, with result 2.
                return Fail(2, QStringLiteral("the keyboard refused handshake block %1").arg(block + 1));
            }
        }
    }
    // Sent even when the device was never open; LoaderTransact then fails it as gone.
    LoaderReport start = MakeLoaderRequest(LDR_START, 0, nullptr, 0);
    return LoaderTransact(start);
}

bool FirmwareLoader::LoaderErase()
{
    // The same range as FirmwareImageInfo::EndAddressValid.
    if (endAddress_ <= FIRMWARE_END_LOW || endAddress_ >= FIRMWARE_END_HIGH) {
        lastError_ = QStringLiteral("the image has no firmware region to write");
        return false;
    }
    // A last partial block is erased too, or its bytes could not be written.
    const uint32_t size = uint32_t{endAddress_} - 0x7FFF;
    // Rounds up, so a region one byte past a whole number of blocks gets one block more. The count
    // travels as a single byte.
    const uint8_t blocks = static_cast<uint8_t>((size + LOADER_ERASE_BLOCK - 1) / LOADER_ERASE_BLOCK);
    LoaderReport erase = MakeLoaderRequest(LDR_ERASE, FIRMWARE_REGION_START, &blocks, 1);
    return LoaderTransact(erase) == 0;
}

bool FirmwareLoader::WriteOrVerify(uint8_t command)
{
    // The region 0x8000..EndAddress, as in RegionSize; 0 when the end address is out of range.
    const int total = endAddress_ > FIRMWARE_END_LOW && endAddress_ < FIRMWARE_END_HIGH ? endAddress_ - 0x7FFF : 0;
    progress_->SetUpdateProgressRange(0, total, 0);
    int offset = 0;
    while (offset < total) {
        // Each request carries at most LOADER_DATA_MAX bytes; the last one carries what remains.
        const int chunk = std::min<int>(total - offset, static_cast<int>(LOADER_DATA_MAX));
        const uint32_t address = FIRMWARE_REGION_START + static_cast<uint32_t>(offset);
        LoaderReport request =
            MakeLoaderRequest(command, static_cast<uint16_t>(address), image_.Data() + address, static_cast<size_t>(chunk));
        if (LoaderTransact(request) != 0) {
            progress_->FinishUpdateProgress();
            return false;
        }
        const int before = offset;
        offset += chunk;
        // Progress is sent only when the offset crosses a 1024-byte boundary, so there is at most
        // one update per KiB.
        if (offset / 1024 > before / 1024)
            progress_->SetUpdateProgress(offset);
    }
    progress_->FinishUpdateProgress();
    // An empty region counts as failure, even though no request failed.
    return total > 0;
}

bool FirmwareLoader::LoaderWrite()
{
    return WriteOrVerify(LDR_WRITE);
}

bool FirmwareLoader::LoaderVerify()
{
    return WriteOrVerify(LDR_VERIFY);
}

bool FirmwareLoader::LoaderRebootAndWait()
{
    // The identity the keyboard has now; the restarted firmware enumerates
    // under another one.
    const uint64_t bus = device_.IsOpen() ? device_.HidDevice->BusNumber() : 0;
    bool started = false;
    for (int attempt = 0; attempt < RUN_ATTEMPTS; ++attempt) {
        QCoreApplication::processEvents();
        Pause(10);
        LoaderReport run = MakeLoaderRequest(LDR_RUN, 0, nullptr, 0);
        // Any result of 0 or more counts as started. A negative one is tried again after another
        // 10 ms, up to RUN_ATTEMPTS times.
        if (LoaderTransact(run) >= 0) {
            started = true;
            break;
        }
        if (!Usable())
            break;
    }
    if (!started)
        return false;

    // Holds only once an open device reports a bus number other than the one read before the run.
    const auto replaced = [this, bus] { return device_.IsOpen() && device_.HidDevice->BusNumber() != bus; };
    // First wait: the old keyboard must close or already be replaced. The second wait then needs a
    // new one open under another bus number, and it returns at once if that is already so.
    if (!QelWaitUntil([this, &replaced] { return !device_.IsOpen() || replaced(); }, REBOOT_WAIT_MS)) {
        lastError_ = QStringLiteral("the keyboard did not restart within %1 s").arg(REBOOT_WAIT_MS / 1000);
        return false;
    }
    if (!QelWaitUntil(replaced, REBOOT_WAIT_MS)) {
        lastError_ = QStringLiteral("the keyboard did not come back within %1 s").arg(REBOOT_WAIT_MS / 1000);
        return false;
    }
    return true;
}

FirmwareTransferResult FirmwareLoader::RunLoaderTransfer(int expectedVersion)
{
    FirmwareTransferResult result;
    lastError_.clear();
    FirmwareUpdateState& update = FirmwareUpdate();
    update.UpdateDevice = &device_;
    // finish clears TransferActive on every way out of this method.
    update.TransferActive = true;
    // Shows the final state only if it differs from the last one shown. lastError_ becomes the
    // detail only on failure.
    const auto finish = [&](bool ok, int state) {
        update.TransferActive = false;
        if (state != lastState_)
            ShowState(state);
        result.Ok = ok;
        result.StateTextId = state;
        result.Detail = ok ? QString() : lastError_;
        return result;
    };

    // A feature report shorter than the loader report means the loader cannot be reached.
    if (!device_.IsOpen() || device_.HidDevice->Caps().FeatureReportByteLength < LOADER_REPORT_SIZE) {
        lastError_ = device_.IsOpen() ? QStringLiteral("the keyboard has no loader report")
                                      : QStringLiteral("no keyboard to update");
        return finish(false, TEXT_FW_DEVICE_INITIAL_FAILED);
    }

    bool started = false;
    bool verified = false;
    // Up to TRANSFER_PASSES passes. Once the handshake succeeds it is not repeated, and each later
    // pass starts again from erase and write.
    for (int pass = 0; pass < TRANSFER_PASSES && !verified && Usable(); ++pass) {
        if (!started) {
            ShowState(TEXT_FW_DEVICE_INITIAL);
            started = LoaderHandshake() == 0;
        }
        if (!started) {
            ShowState(TEXT_FW_DEVICE_INITIAL_FAILED);
            continue;
        }
        ShowState(TEXT_FW_WRITING);
        if (!LoaderErase() || !LoaderWrite()) {
            ShowState(TEXT_FW_WRITE_FAILED);
            continue;
        }
        ShowState(TEXT_FW_VERIFYING);
        verified = LoaderVerify();
        if (!verified)
            ShowState(TEXT_FW_VERIFY_FAILED);
    }
    if (!verified)
        return finish(false, lastState_ ? lastState_ : int{TEXT_FW_DEVICE_INITIAL_FAILED}); // shown as it happened

    ShowState(TEXT_FW_REBOOTING);
    if (!LoaderRebootAndWait())
        return finish(false, TEXT_FW_REBOOT_FAILED);
    // A keyboard that restarts with its old firmware has not been updated,
    // however well the transfer went.
    if (expectedVersion >= 0 && device_.FirmwareVersion != expectedVersion) {
        // Reached only for an expectedVersion of 0 or more; a negative one skips this comparison.
        lastError_ = QStringLiteral("the keyboard came back at version %1 instead of %2")
                         .arg(QelVersionText(static_cast<uint16_t>(device_.FirmwareVersion)),
                              QelVersionText(static_cast<uint16_t>(expectedVersion)));
        return finish(false, TEXT_FW_VERIFY_FAILED);
    }
    return finish(true, TEXT_FW_UPDATE_DONE);
}

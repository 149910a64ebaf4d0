// The dongle's feature-report commands, its input reports, and the
// sequences built on them: reading the dongle at attach, taking its button
// memory into the active profile, and writing a profile to it.
#include "devices/device_r27qd.h"
#include "devices/save_failures.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "devices/key_function_table.h"
#include "devices/macro_library.h"
#include "platform/qel_tick.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Holds DongleBusy for one exchange with the dongle and lets it go on every
// way out.
class BusyHold {
public:
    explicit BusyHold(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyHold() { busy_ = false; }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    bool& busy_;
};

} // namespace

bool TClassDeviceR27QD::RunCommand(uint8_t reportId, const uint8_t* data, int length, int tries)
{
    if (!SetFeatureReport(reportId, data, static_cast<uint16_t>(length)))
        return false;
    for (int i = 0; i < std::max(tries, 1); ++i) {
        uint8_t state = 0xFF;
        if (GetFeatureReport(DONGLE_COMMAND_STATE, &state, 1)) {
            if (state == 0)
                return true;
            continue; // still working: ask again at once (after the report gap)
        }
        if (QelIsTerminating() || !IsOpen())
            return false;
        QelWaitUntil([] { return false; }, 1);
    }
    return false;
}

bool TClassDeviceR27QD::DongleCommand(uint8_t reportId, const uint8_t* data, int length, int tries)
{
    // Waiting here for the running command could never end: that command
    // only goes on once this call, made inside its wait, has returned.
    if (DongleBusy)
        return false;
    BusyHold hold(DongleBusy);
    return RunCommand(reportId, data, length, tries);
}

bool TClassDeviceR27QD::SetDongleWriteEnable(bool on)
{
    if (!FirmwareAccepted)
        return false;
    const uint8_t data = on ? 1 : 0;
    return DongleCommand(DONGLE_WRITE_ENABLE, &data, 1, DONGLE_COMMAND_TRIES);
}

bool TClassDeviceR27QD::SetDongleMode(uint8_t mode)
{
    if (!FirmwareAccepted)
        return false;
    const uint8_t data = mode | 0x80;
    return DongleCommand(DONGLE_SET_MODE, &data, 1, DONGLE_COMMAND_TRIES);
}

bool TClassDeviceR27QD::ReadDongleMemory(uint16_t address, int length, uint8_t* buffer)
{
    if (!FirmwareAccepted || DongleBusy)
        return false;
    // The read request and the read of its data are one exchange: another
    // request in between would change what the data report returns.
    BusyHold hold(DongleBusy);
    while (length > 0) {
        const int n = std::min(length, DONGLE_PIECE_BYTES);
        const uint8_t request[3] = {static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>(address >> 8),
                                    static_cast<uint8_t>(n)};
        if (!RunCommand(DONGLE_READ_MEMORY, request, 3, DONGLE_COMMAND_TRIES))
            return false;
        const bool read = GetFeatureReport(DONGLE_READ_DATA, buffer, static_cast<uint16_t>(n));
        address = static_cast<uint16_t>(address + n);
        buffer += n;
        length -= n;
        if (!read)
            return false;
    }
    return true;
}

bool TClassDeviceR27QD::WriteDongleMemory(uint16_t address, int length, const uint8_t* data)
{
    if (!FirmwareAccepted)
        return false;
    while (length > 0) {
        const int n = std::min(length, DONGLE_PIECE_BYTES);
        uint8_t piece[3 + DONGLE_PIECE_BYTES];
        piece[0] = static_cast<uint8_t>(address & 0xFF);
        piece[1] = static_cast<uint8_t>(address >> 8);
        piece[2] = static_cast<uint8_t>(n);
        std::copy_n(data, n, piece + 3);
        if (!DongleCommand(DONGLE_WRITE_MEMORY, piece, n + 3, DONGLE_COMMAND_TRIES))
            return false;
        address = static_cast<uint16_t>(address + n);
        data += n;
        length -= n;
    }
    return true;
}

bool TClassDeviceR27QD::ReadDongleStatus(const uint8_t* record)
{
    if (!FirmwareAccepted)
        return false;
    std::array<uint8_t, 8> status{};
    if (record)
        std::copy_n(record, status.size(), status.begin());
    else if (!GetFeatureReport(DONGLE_STATUS, status.data(), static_cast<uint16_t>(status.size())))
        return false;
    DongleStatus = status;
    if (status[1] & DONGLE_STATUS_HAS_MODE) {
        DongleMode = status[2];
        DongleModeKnown = true;
        Profile(ActiveProfile).Mode = status[2];
    }
    if (CurrentProfile == ActiveProfile)
        RefreshModeElements();
    return true;
}

bool TClassDeviceR27QD::HandleInputReport(uint8_t reportId, const uint8_t* data, int size)
{
    if (reportId != 6 || size != 8)
        return false;
    if (data[0] == DONGLE_EVT_STATUS)
        ReadDongleStatus(data);
    else if (data[0] == DONGLE_EVT_KEY)
        Host()->PostKeyEvent(data[1] + 256 * std::max(DeviceIndexOf(this), 0));
    return true;
}

void TClassDeviceR27QD::OnAttached()
{
    // Another dongle, or the same one after a while: nothing of what it held
    // before counts.
    DongleStatus.fill(0);
    DongleMemoryKnown = false;
    DongleModeKnown = false;
    if (ReadDongle() && !AdoptDongleBlocks())
        WriteDongleProfile(false, false);
    ApplyMouseSettings(ActiveProfile);
    HardwareError = !(DongleStatus[1] & DONGLE_STATUS_HARDWARE_OK);
    DeviceReady = true;
}

bool TClassDeviceR27QD::ReadDongle()
{
    LoadDongleProfiles(ActiveProfile);
    if (!ReadDongleStatus(nullptr))
        return false;
    std::array<uint8_t, DONGLE_MEMORY_SIZE> memory{};
    if (!ReadDongleMemory(0, DONGLE_MEMORY_SIZE, memory.data())) {
        DongleMemoryKnown = false;
        return false;
    }
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
        std::copy_n(memory.begin() + j * DONGLE_BLOCK_SIZE, DONGLE_BLOCK_SIZE,
                    DongleMemory[static_cast<size_t>(j)].begin());
    DongleMemoryKnown = true;
    return true;
}

bool TClassDeviceR27QD::AdoptDongleBlocks()
{
    DongleProfile& p = Profile(ActiveProfile);
    bool valid = DongleMemoryKnown;
    for (const DongleBlock& block : DongleMemory)
        valid = valid && DongleBlockSealed(block);
    if (DongleModeKnown)
        p.Mode = DongleMode;
    if (valid) {
        std::unique_ptr<MacroLibrary> library;
        p.ButtonBlocks = DongleMemory;
        for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j) {
            DongleBlock& block = p.ButtonBlocks[static_cast<size_t>(j)];
            KeyAssignmentRecord& rec = p.Buttons[static_cast<size_t>(j)];
            KeyActionBlock action = DongleBlockAction(block);
            NormalizeKeyBlock(&action);
            const DongleBlock normal = MakeDongleBlock(action);
            // Also a step count beyond the block's room counts as a change:
            // the bounded block is what the dongle must hold.
            if (!std::equal(normal.begin(), normal.begin() + KEY_ACTION_BLOCK_SIZE, block.begin())) {
                valid = false;
                block = normal;
            }
            if (rec.Action == action)
                continue;
            rec.Action = action;
            // The dongle keeps only the block: the record gets its macro's
            // name and its shortcut's modifier flags back.
            if ((action.Kind & 0x7F) == KIND_MACRO) {
                if (!library)
                    library = std::make_unique<MacroLibrary>(Host()->ConfigFolder());
                library->AdoptFromDevice(&rec);
            } else if ((action.Kind & 0x7F) == KIND_SHORTCUT) {
                FillShortcutModifiers(&rec);
            }
        }
    }
    SaveDongleProfiles(ActiveProfile);
    return valid;
}

void TClassDeviceR27QD::BuildButtonBlocks()
{
    for (DongleProfile& p : Profiles) {
        for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
            p.ButtonBlocks[static_cast<size_t>(j)] = MakeDongleBlock(p.Buttons[static_cast<size_t>(j)].Action);
        SerializeDongleProfile(p); // the file checksum
    }
}

bool TClassDeviceR27QD::WriteDongleProfile(bool select, bool forceAll)
{
    SaveFailures::Scope report(saveFailures_);
    Host()->SetReady(false);
    QString iniError;
    if (select && !SaveDongleActiveProfile(-1, &iniError))
        saveFailures_.Note(iniError);
    BuildButtonBlocks();
    // The dongle always holds the active profile: after select that is the
    // shown one; at attach the user may be looking at another.
    const DongleProfile& p = Profile(ActiveProfile);
    ApplyMouseSettings(ActiveProfile);
    QStringList fileErrors;
    bool filesStored = SaveDongleProfiles(-1, &fileErrors);
    for (const QString& cause : fileErrors)
        saveFailures_.Note(cause);

    bool ok = SetDongleMode(p.Mode);
    if (ok) {
        DongleMode = p.Mode;
        DongleModeKnown = true;
        std::vector<int> blocks;
        for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
            if (forceAll || !DongleMemoryKnown ||
                p.ButtonBlocks[static_cast<size_t>(j)] != DongleMemory[static_cast<size_t>(j)])
                blocks.push_back(j);
        if (!blocks.empty()) {
            ok = SetDongleWriteEnable(true);
            if (ok) {
                for (int j : blocks) {
                    const DongleBlock& block = p.ButtonBlocks[static_cast<size_t>(j)];
                    ok = WriteDongleMemory(static_cast<uint16_t>(j * DONGLE_BLOCK_SIZE), DONGLE_BLOCK_SIZE,
                                           block.data());
                    if (!ok)
                        break;
                    DongleMemory[static_cast<size_t>(j)] = block;
                }
                SetDongleWriteEnable(false);
            }
        }
        // A block cut off half-way leaves the dongle's memory unknown; every
        // block goes out again next time. A full write makes it known again.
        DongleMemoryKnown = ok && (DongleMemoryKnown || blocks.size() == DONGLE_BUTTON_COUNT);
    }
    if (!ok && IsOpen()) {
        QString name;
        GetDeviceName(name);
        saveFailures_.Note(QStringLiteral("%1 dongle: it did not confirm that it stored the settings").arg(name));
    }
    Host()->SetReady(true);
    return ok && filesStored && iniError.isEmpty();
}

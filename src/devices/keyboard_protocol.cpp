// The keyboard's command sequences: reading its block, live preview, saving,
// factory reset, noticing changes made on the keyboard, and the replies.
#include "devices/device_5126.h"

#include "devices/device_host.h"
#include "devices/device_table.h"
#include "platform/qel_tick.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Live-preview ends and factory resets wait for a running command; it ends
// within its own reply time-out, so no limit of ours is needed.
constexpr uint32_t WAIT_FOREVER = std::numeric_limits<uint32_t>::max();

} // namespace

bool TClassDevice5126::ReadBlockByCommands(int offset, int count)
{
    while (count > 0) {
        const int n = std::min(count, MAX_BLOCK_CHUNK);
        // The wanted count travels in the length byte; no data follows it.
        if (!SendCommand(CMD_READ_BLOCK, static_cast<uint16_t>(offset), nullptr, n))
            return false;
        offset += n;
        count -= n;
    }
    return true;
}

bool TClassDevice5126::WriteBlockByCommands(int offset, int count, const uint8_t* data)
{
    while (count > 0) {
        const int n = std::min(count, MAX_BLOCK_CHUNK);
        if (!SendCommand(CMD_WRITE_BLOCK, static_cast<uint16_t>(offset), data, n))
            return false;
        offset += n;
        data += n;
        count -= n;
    }
    return true;
}

bool TClassDevice5126::ReadKeyboard()
{
    LoadProfiles(ActiveProfile);
    DeviceBlock = Profiles[static_cast<size_t>(ActiveProfile)].Block;
    SendCommand(CMD_STATUS, 0, nullptr, 0);
    if (GetFeatureReport(FR_SETTINGS, DeviceBlock.data(), static_cast<uint16_t>(DeviceBlock.size())))
        return true;
    return ReadBlockByCommands(0, 15);
}

bool TClassDevice5126::AdoptKeyboardBlock()
{
    if (!SettingsBlockSealed(DeviceBlock))
        return false;
    Profiles[static_cast<size_t>(ActiveProfile)].Block = DeviceBlock;
    return true;
}

void TClassDevice5126::WaitWhileCommandBusy()
{
    QelWaitUntil([this] { return !CommandBusy || !IsOpen() || QelIsTerminating(); }, WAIT_FOREVER);
}

bool TClassDevice5126::SaveToKeyboard(bool makeActive, bool force)
{
    SaveFailures::Scope report(saveFailures_);
    // Apply runs on every device, attached or not: a keyboard that is not
    // there gets its files saved, and only one that is there can fail to
    // confirm the write.
    const bool keyboardThere = IsOpen() && FirmwareAccepted;
    bool stored = true;
    if (WriteDepth == 0)
        SendCommand(CMD_STATUS, 0, nullptr, 0);
    ++WriteDepth;
    LiveRetryTimer.stop();
    DeviceChangedTimer.stop();
    Host()->SetReady(false);

    QString iniError;
    if (makeActive && !SaveActiveProfileSetting(CurrentProfile, &iniError)) {
        saveFailures_.Note(iniError);
        stored = false;
    }
    RecomputeChecksums();
    ApplyRepeatSettings(CurrentProfile);

    bool written = SendCommand(CMD_WRITE_BEGIN, 0, nullptr, 0);
    if (written) {
        ChangedDuringWrite = false;
        // A block the keyboard holds with a wrong checksum is rewritten even
        // when its settings match ours: sealing our copy alone would hide it.
        const bool keyboardBroken = !SettingsBlockSealed(DeviceBlock);
        SettingsBlock held = DeviceBlock;
        SealSettingsBlock(held);
        if (force || keyboardBroken || held != CurrentBlock()) {
            written = WriteBlockByCommands(0, 15, CurrentBlock().data());
            // A key pressed on the keyboard during the save changed its block
            // (a status reply said so): ours is written again.
            while (written && ChangedDuringWrite) {
                ChangedDuringWrite = false;
                if (QelIsTerminating())
                    break;
                written = WriteBlockByCommands(0, 15, CurrentBlock().data());
                if (written)
                    break;
                QCoreApplication::processEvents();
            }
        }
        written = SendCommand(CMD_WRITE_END, 0, nullptr, 0) && written;
        RefreshLedPicture();
        // Only a confirmed write is what the keyboard holds; otherwise the
        // next save must not take the keyboard for up to date.
        if (written)
            DeviceBlock = CurrentBlock();
    }
    if (keyboardThere && !written) {
        QString name;
        GetDeviceName(name);
        saveFailures_.Note(QStringLiteral("%1 keyboard: it did not confirm that it stored the settings").arg(name));
        stored = false;
    }

    if (WriteDepth > 0)
        --WriteDepth;
    if (WriteDepth == 0)
        SendCommand(CMD_STATUS, 0, nullptr, 0);

    QStringList causes;
    if (!SaveProfiles(-1, &causes)) {
        for (const QString& cause : causes)
            saveFailures_.Note(cause);
        stored = false;
    }
    LiveActive = false;
    LivePending = false;
    Host()->SetReady(true);
    return stored;
}

void TClassDevice5126::LivePush(bool end, bool exiting)
{
    if (!FirmwareAccepted)
        return;
    if (FirmwareUpdate().FirmwareUpdating) {
        LiveRetryTimer.start();
        return;
    }
    if (end && !LiveActive)
        return;
    if (end && !exiting)
        Host()->SetReady(false);
    if (!end)
        LivePending = true;

    if (CommandBusy) {
        if (!end) {
            LiveRetryTimer.start();
            return;
        }
        WaitWhileCommandBusy();
    }

    if (end) {
        if (SendCommand(CMD_LIVE_EXIT, 0, nullptr, 0) && !exiting && ReadKeyboard() && !AdoptKeyboardBlock())
            SaveToKeyboard(false, false);
        LivePending = false;
    } else {
        if (SendCommand(CMD_LIVE_BEGIN, 0, nullptr, 0) && LivePending) {
            LivePending = false;
            WriteBlockByCommands(0, 15, CurrentBlock().data());
        }
        const uint8_t endData[2] = {0, static_cast<uint8_t>(CurrentProfile != ActiveProfile ? 1 : 0)};
        SendCommand(CMD_LIVE_END, 0, endData, 2);
        RefreshLedPicture();
    }

    if (end && !exiting)
        Host()->SetReady(true);
    if (!end)
        LiveActive = true;
}

void TClassDevice5126::FactoryReset()
{
    Host()->SetReady(false);
    if (CommandBusy)
        WaitWhileCommandBusy();
    if (SendCommand(CMD_FACTORY_RESET, 0, nullptr, 0) && ReadKeyboard() && !AdoptKeyboardBlock())
        SaveToKeyboard(false, false);
    Host()->SetReady(true);
}

void TClassDevice5126::KeyboardChanged()
{
    DeviceChangedTimer.stop();
    if (CommandBusy || FirmwareUpdate().FirmwareUpdating) {
        DeviceChangedTimer.start();
        return;
    }
    if (ReadKeyboard() && !AdoptKeyboardBlock())
        SaveToKeyboard(false, false);
    RefreshPages(-1);
}

bool TClassDevice5126::ReadLedLayout()
{
    LedLayout.fill(0);
    LedColors.fill(0);
    bool ok = GetFeatureReport(FR_LED_LAYOUT, LedLayout.data(), static_cast<uint16_t>(LedLayout.size()));
    if (ok) {
        LedLayout[2] = std::min<uint8_t>(LedLayout[2], LED_MAX_ROWS);
        LedLayout[3] = std::min<uint8_t>(LedLayout[3], LED_MAX_COLUMNS);
        const int n = LedLayout[2] * LedLayout[3];
        if (n > 0)
            ok = GetFeatureReport(FR_LED_COLORS, LedColors.data(), static_cast<uint16_t>(n * 3 + 5));
    }
    if (!ok) {
        LedLayout.fill(0);
        LedColors.fill(0);
    }
    return ok;
}

bool TClassDevice5126::ReadLedColors()
{
    if (!LedLayoutValid)
        return false;
    const int n = LedLayout[2] * LedLayout[3];
    return GetFeatureReport(FR_LED_COLORS, LedColors.data(), static_cast<uint16_t>(n * 3 + 5));
}

bool TClassDevice5126::HandleInputReport(uint8_t reportId, const uint8_t* data, int size)
{
    if (reportId != KEYBOARD_REPORT_ID || size != KEYBOARD_REPORT_DATA)
        return false;
    switch (data[0]) {
    case CMD_STATUS:
        HandleStatusReply(data);
        break;
    case CMD_READ_BLOCK:
        HandleReadReply(data);
        break;
    case EVT_KEY_ACTION:
        Host()->PostKeyEvent(data[1] + 256 * std::max(DeviceIndexOf(this), 0));
        break;
    case EVT_SETTINGS_CHANGED:
        DeviceChangedTimer.start();
        break;
    default:
        break;
    }
    return true;
}

void TClassDevice5126::HandleStatusReply(const uint8_t* data)
{
    if (CurrentProfile != ActiveProfile && !Host()->IsMainWindowVisible())
        return;
    SettingsBlock& block = CurrentBlock();
    if (WriteDepth == 0) {
        std::copy_n(data + 1, 13, block.begin());
        RefreshPages(2);
    } else if (!std::equal(data + 1, data + 14, block.begin())) {
        ChangedDuringWrite = true;
    }
}

void TClassDevice5126::HandleReadReply(const uint8_t* data)
{
    const int offset = data[1] | (data[2] << 8);
    const int count = std::min<int>(data[3], MAX_BLOCK_CHUNK);
    if (offset + count <= 15)
        std::copy_n(data + 4, count, DeviceBlock.begin() + offset);
}

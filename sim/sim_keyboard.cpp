/*
 * Simulates the keyboard at the HID level: output reports with id 8 carry commands that read and
 * write a 15-byte settings block, and the keyboard echoes each known command with a reply of the
 * same code. It keeps two copies of the block. stored_ survives a power cycle and goes to the
 * state file; shown_ drives the LEDs and also takes writes made outside a WRITE_BEGIN/WRITE_END
 * session, as in a live preview. Feature reports 5 and 6 go to a SimLoader that owns the flash,
 * and its FlashChanged and Run events drive SaveFirmware and Reboot. While the loader is awake,
 * ordinary command reports and feature reads go unanswered.
 */
#include "sim/sim_keyboard.h"

#include "platform/checksums.h"
#include "platform/file_bytes.h"
#include "platform/le_bytes.h"
#include "platform/qel_tick.h"
#include "sim/firmware_image_builder.h"
#include "sim/sim_backend.h"
#include "sim/sim_descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int REPORT_ID = 8;
constexpr uint8_t LOADER_REPORT_ID = 5;
constexpr uint8_t HANDSHAKE_REPORT_ID = 6;
// Every reply and event is 1 + DATA_BYTES = 64 bytes: the id, the code in byte 1, and up to 62
// payload bytes from byte 2.
constexpr int DATA_BYTES = 63;

// Codes sit in byte 1 of a report with id REPORT_ID. The EVT codes are sent by the keyboard on its
// own and never answer a command.
enum : uint8_t {
    CMD_STATUS = 1,
    CMD_WRITE_BEGIN = 2,
    CMD_READ_BLOCK = 3,
    CMD_WRITE_BLOCK = 5,
    CMD_WRITE_END = 7,
    CMD_LIVE_BEGIN = 33,
    CMD_LIVE_END = 34,
    CMD_LIVE_EXIT = 35,
    CMD_FACTORY_RESET = 113,
    EVT_KEY_ACTION = 17,
    EVT_SETTINGS_CHANGED = 114,
};

// The end of the firmware the keyboard ships with.
constexpr uint16_t FACTORY_FIRMWARE_END = 0xE97F;

// The firmware file beside the state file: magic, version, flags, flash.
constexpr char FIRMWARE_FILE_MAGIC[4] = {'Q', 'V', 'F', 'W'};
// Seven header bytes (4 magic, 2 little-endian version, 1 flags) followed by the whole image. A
// file of any other size is ignored on load.
constexpr qsizetype FIRMWARE_FILE_SIZE = 4 + 2 + 1 + static_cast<qsizetype>(FIRMWARE_IMAGE_BYTES);
// Set in the flags byte while a loader transfer has changed the flash since the last start.
constexpr uint8_t FIRMWARE_FLASH_CHANGED = 1;

// Chosen by the low three bits of block byte 4 and scaled by brightness in LedColors.
const uint8_t kBasicColors[8][3] = {{255, 0, 0},   {255, 85, 0}, {255, 255, 0}, {0, 255, 0},
                                    {0, 255, 255}, {0, 0, 255},  {255, 0, 255}, {255, 255, 255}};

// Stores Sum16 of bytes 0..12 little-endian in bytes 13 and 14. Every change the keyboard makes
// itself is resealed, while blocks written by the host keep the sum the host sent.
void Seal(SimKeyboard::Block& b)
{
    const uint16_t sum = Sum16(b.data(), 13);
    b[13] = static_cast<uint8_t>(sum);
    b[14] = static_cast<uint8_t>(sum >> 8);
}

} // namespace

// shown_ is copied from stored_ here, which relies on stored_ being declared before shown_ in the
// class.
SimKeyboard::SimKeyboard(const QString& name)
    : SimDevice(name, VENDOR, PRODUCT, KeyboardDescriptor()), stored_(DefaultBlock()), shown_(stored_)
{
    // No state file is set yet, so firmwareFile_ is empty and the SaveFirmware inside writes
    // nothing.
    SetFirmwareVersion(0x0007);
    SetProductName(QStringLiteral("V618-PX Gaming Keyboard (simulated)"));
}

SimKeyboard::Block SimKeyboard::DefaultBlock()
{
    Block b{0, 0, 5, 1, 0, 2, 0, 5, 0, 2, 1, 2, 0, 0, 0};
    // The factory block always carries a matching checksum.
    Seal(b);
    return b;
}

// The block is not resealed. A failure to write the state file is ignored here; only host writes
// report it.
void SimKeyboard::SetStoredBlock(const Block& block)
{
    stored_ = block;
    if (!live_)
        shown_ = stored_;
    StoredChanged();
}

// The firmware file is loaded first because its name comes from this path. The block is taken only
// when exactly 15 bytes are read; otherwise the current block stays and is not written back.
void SimKeyboard::SetStateFile(const QString& path)
{
    stateFile_ = path;
    LoadFirmwareFile();
    const QByteArray bytes = ReadFileBytes(path, 15).value_or(QByteArray());
    if (bytes.size() != 15)
        return;
    std::copy(bytes.begin(), bytes.end(), stored_.begin());
    if (!live_)
        shown_ = stored_;
}

void SimKeyboard::LoadFirmwareFile()
{
    const QFileInfo state(stateFile_);
    // A state file "kb.state" gives "kb.firmware" in the same folder; completeBaseName drops only
    // the last suffix.
    firmwareFile_ = state.dir().filePath(state.completeBaseName() + QStringLiteral(".firmware"));
    const std::optional<QByteArray> bytes = ReadFileBytes(firmwareFile_, FIRMWARE_FILE_SIZE);
    // A missing, short or foreign file leaves the flash and the version as they were.
    // firmwareFile_ is already set, though, so the next SaveFirmware creates the file.
    if (!bytes || bytes->size() != FIRMWARE_FILE_SIZE || !bytes->startsWith(QByteArray(FIRMWARE_FILE_MAGIC, 4)))
        return;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes->constData());
    std::copy_n(p + 7, FIRMWARE_IMAGE_BYTES, loader_.Flash().Data());
    // A transfer that never finished leaves whatever the flash boots now.
    const bool changed = p[6] & FIRMWARE_FLASH_CHANGED;
    // If a transfer was cut off, the version is whatever the flash would boot now. Otherwise it is
    // the version recorded in the header.
    SetVersion(changed ? SimLoader::BootVersion(loader_.Flash()) : qv::GetLe16(p + 4));
    flashChanged_ = false;
    // With version 0 there is nothing to run, so the keyboard powers on in its loader.
    loader_.PowerOn(Version() == 0);
}

void SimKeyboard::SetFirmwareVersion(uint16_t version)
{
    // Version 0 leaves the flash as Clear leaves it.
    loader_.Flash().Clear();
    if (version != 0) {
        FirmwareImageOrder order;
        order.FamilyId = FirmwareFamilyId();
        order.Version = version;
        order.EndAddress = FACTORY_FIRMWARE_END;
        order.Seed = version;
        order.FillLoaderRegion = true;
        loader_.Flash() = BuildFirmwareImage(order);
    }
    SetVersion(version);
    flashChanged_ = false;
    loader_.PowerOn(version == 0);
    SaveFirmware();
}

// The layout written here is the one LoadFirmwareFile reads back. Nothing is written before a
// state file names the firmware file.
void SimKeyboard::SaveFirmware()
{
    if (firmwareFile_.isEmpty())
        return;
    QByteArray bytes(FIRMWARE_FILE_MAGIC, 4);
    bytes.append(static_cast<char>(Version() & 0xFF));
    bytes.append(static_cast<char>(Version() >> 8));
    bytes.append(static_cast<char>(flashChanged_ ? FIRMWARE_FLASH_CHANGED : 0));
    bytes.append(reinterpret_cast<const char*>(loader_.Flash().Data()), static_cast<qsizetype>(FIRMWARE_IMAGE_BYTES));
    WriteFileAtomically(firmwareFile_, bytes);
}

void SimKeyboard::AfterTicks(uint32_t ms, std::function<void()> fn)
{
    // Polled on the tick clock rather than timed in real milliseconds, so a
    // test that speeds the clock up speeds the keyboard up with it.
    auto* timer = new QTimer(this);
    // Checked every millisecond against the tick clock; the real-time interval only sets how often
    // the check runs.
    timer->setInterval(1);
    const uint32_t start = QelGetTickCount();
    QObject::connect(timer, &QTimer::timeout, this, [timer, start, ms, fn = std::move(fn)] {
        if (QelTicksSince(start) < ms)
            return;
        // The timer is stopped and queued for deletion before fn runs, so fn can schedule further
        // AfterTicks calls, as Reboot does, without this timer firing again. Parenting it to this
        // removes it with the keyboard if fn never ran.
        timer->stop();
        timer->deleteLater();
        fn();
    });
    timer->start();
}

void SimKeyboard::Reboot()
{
    if (Faults().loaderNoReenumeration) {
        // The new firmware runs, but the keyboard never shows up anew.
        loader_.PowerOn(false);
        return;
    }
    // Captured before leaving so that loaderReturnOldVersion can bring the old version back.
    const uint16_t before = Version();
    const uint32_t back =
        Faults().loaderReturnDelayMs >= 0 ? static_cast<uint32_t>(Faults().loaderReturnDelayMs) : RESTART_RETURN_MS;
    // Without faults the keyboard is gone 20 ticks after the run command and back 20 + 300 = 320
    // ticks after it.
    AfterTicks(RESTART_LEAVE_MS, [this, before, back] {
        if (backend_)
            backend_->Unplug(this);
        AfterTicks(back, [this, before] {
            SetVersion(Faults().loaderReturnOldVersion ? before : SimLoader::BootVersion(loader_.Flash()));
            // The version is settled and saved before Plug, so the device that reappears already
            // reports it.
            flashChanged_ = false;
            SaveFirmware();
            if (backend_)
                backend_->Plug(this);
        });
    });
}

bool SimKeyboard::StoredChanged()
{
    // Without a state file the block counts as kept, so host writes are confirmed.
    if (stateFile_.isEmpty())
        return true;
    return WriteFileAtomically(stateFile_, QByteArray(reinterpret_cast<const char*>(stored_.data()), 15));
}

void SimKeyboard::SetLedLayout(int rows, int columns)
{
    // These ranges keep LedColors at most 8 * 32 * 3 + 5 = 773 bytes.
    rows_ = std::clamp(rows, 0, 8);
    columns_ = std::clamp(columns, 0, 32);
}

void SimKeyboard::SetStateLed(int index, uint8_t value)
{
    // Indices outside 0..4 are ignored.
    if (index >= 0 && index < 5)
        stateLeds_[static_cast<size_t>(index)] = value;
}

void SimKeyboard::OnPlugged()
{
    // A power cycle ends any preview or write the host left open.
    live_ = false;
    // Clearing writing_ means a save cut off by the power cycle leaves later block writes going to
    // shown_ only.
    writing_ = false;
    shown_ = stored_;
    // Cut off in the middle of a transfer, it boots what the flash holds.
    if (flashChanged_) {
        SetVersion(SimLoader::BootVersion(loader_.Flash()));
        flashChanged_ = false;
        SaveFirmware();
    }
    // The loader stays awake only when there is no firmware to run.
    loader_.PowerOn(Version() == 0);
}

void SimKeyboard::PressSettingsKey(int byteIndex, uint8_t value)
{
    // Bytes 13 and 14 hold the checksum, so only 0..12 can be set; the block is resealed
    // afterwards.
    if (byteIndex < 0 || byteIndex > 12)
        return;
    stored_[static_cast<size_t>(byteIndex)] = value;
    Seal(stored_);
    shown_ = stored_;
    // Any previewed values are dropped. The event carries no data, so the host has to ask for
    // status to see the change.
    live_ = false;
    StoredChanged();
    QByteArray r(1 + DATA_BYTES, '\0');
    r[0] = REPORT_ID;
    r[1] = static_cast<char>(EVT_SETTINGS_CHANGED);
    SendInput(r);
}

void SimKeyboard::PressActionKey(uint8_t actionCode)
{
    QByteArray r(1 + DATA_BYTES, '\0');
    r[0] = REPORT_ID;
    r[1] = static_cast<char>(EVT_KEY_ACTION);
    // The action code goes in byte 2. It is sent as input, not as a reply.
    r[2] = static_cast<char>(actionCode);
    SendInput(r);
}

void SimKeyboard::Reply(uint8_t code, const QByteArray& payload)
{
    QByteArray r(1 + DATA_BYTES, '\0');
    r[0] = REPORT_ID;
    r[1] = static_cast<char>(code);
    // Payload bytes beyond the 62 that fit after the code are dropped.
    for (qsizetype i = 0; i < payload.size() && i + 2 < r.size(); ++i)
        r[i + 2] = payload[i];
    // The second argument is always a code other than the reply's own: CMD_WRITE_END for a status
    // reply, CMD_STATUS for every other reply.
    SendReply(r, code == CMD_STATUS ? CMD_WRITE_END : CMD_STATUS);
}

void SimKeyboard::SendStatus()
{
    // Sends the shown block without its two checksum bytes.
    Reply(CMD_STATUS, QByteArray(reinterpret_cast<const char*>(shown_.data()), 13));
}

bool SimKeyboard::WriteBlock(int offset, const uint8_t* data, int count)
{
    const Block before = stored_;
    Block& target = writing_ ? stored_ : shown_;
    // Bytes beyond index 14 are dropped silently: offset 13 with count 4 writes only bytes 13 and
    // 14.
    for (int i = 0; i < count && offset + i < 15; ++i)
        target[static_cast<size_t>(offset + i)] = data[i];
    if (writing_) {
        // A memory that cannot keep the block (its state file cannot be
        // written) keeps the old one and does not confirm the write.
        if (!StoredChanged()) {
            stored_ = before;
            return false;
        }
        // A stored block carries the checksum the host wrote; a short write
        // leaves the old one, as the firmware does not compute its own.
        shown_ = stored_;
    }
    return true;
}

void SimKeyboard::OnOutputReport(const QByteArray& report)
{
    SimDevice::OnOutputReport(report);
    // At least five bytes are needed: id, command, a little-endian parameter and a length.
    if (InLoader() || report.size() < 5 || static_cast<uint8_t>(report[0]) != REPORT_ID)
        return;
    const auto* r = reinterpret_cast<const uint8_t*>(report.constData());
    const uint8_t cmd = r[1];
    const int param = r[2] | (r[3] << 8);
    const int len = r[4];
    // Counted before dispatch, so unknown codes are counted too.
    ++commandCount[cmd];
    switch (cmd) {
    case CMD_STATUS:
        // Status is answered with the block itself, not with an echo.
        SendStatus();
        return;
    case CMD_WRITE_BEGIN:
        writing_ = true;
        break;
    case CMD_READ_BLOCK: {
        // Capped at 59 so that three header bytes plus the data fit the 62 payload bytes. Reads
        // come from stored_, so a live preview is never read back. Example: param 10 with len 8
        // gives bytes 10..14 followed by three zeros.
        const int count = std::min(len, 59);
        QByteArray payload;
        payload.append(static_cast<char>(param & 0xFF));
        payload.append(static_cast<char>(param >> 8));
        payload.append(static_cast<char>(count));
        for (int i = 0; i < count; ++i)
            payload.append(param + i < 15 ? static_cast<char>(stored_[static_cast<size_t>(param + i)]) : '\0');
        Reply(CMD_READ_BLOCK, payload);
        return;
    }
    case CMD_WRITE_BLOCK: {
        // Limited as well by what the report actually carries: a 64-byte report holds at most 59
        // data bytes.
        const int count = std::min<int>(len, static_cast<int>(report.size()) - 5);
        // A write that cannot be kept gets no echo, which is how the host sees the failure.
        if (!WriteBlock(param, r + 5, count))
            return;
        if (writing_ && changeDuringSave > 0) {
            --changeDuringSave;
            // Someone presses the brightness key while the host saves: the
            // keyboard reports its new state before it echoes the write.
            stored_[2] = static_cast<uint8_t>((stored_[2] + 1) % 6);
            Seal(stored_);
            shown_ = stored_;
            StoredChanged();
            SendStatus();
        }
        break;
    }
    case CMD_WRITE_END:
        writing_ = false;
        break;
    case CMD_LIVE_BEGIN:
        live_ = true;
        break;
    case CMD_LIVE_END:
        // Only echoed: the preview stays active until CMD_LIVE_EXIT.
        break;
    case CMD_LIVE_EXIT:
        live_ = false;
        shown_ = stored_;
        break;
    case CMD_FACTORY_RESET:
        // The write session ends as well, and the reset block is written to the state file.
        stored_ = DefaultBlock();
        shown_ = stored_;
        live_ = false;
        writing_ = false;
        StoredChanged();
        break;
    default:
        return; // unknown commands get no echo
    }
    // The echo carries an empty payload.
    Reply(cmd);
}

QByteArray SimKeyboard::LedColors() const
{
    const int n = rows_ * columns_;
    QByteArray out(n * 3 + 5, '\0');
    // Byte 3 switches the lights, byte 2 is the brightness (capped at 5), byte 7 the effect and
    // byte 4 the basic colour.
    const bool on = shown_[3] != 0;
    const int brightness = std::min<int>(shown_[2], 5);
    const int effect = shown_[7];
    const uint8_t* basic = kBasicColors[shown_[4] & 7];
    for (int i = 0; i < n; ++i) {
        uint8_t rgb[3] = {0, 0, 0};
        if (on) {
            // Effects with a basic colour show it; the others a rainbow across the keys.
            const bool usesColor = effect == 1 || effect == 4 || effect == 0;
            if (usesColor) {
                std::copy(basic, basic + 3, rgb);
            } else {
                // Example with 6x22 keys (n = 132), key 33 and effect 2: hue = 90 + 80 = 170, x =
                // 255 * (60 - |50 - 60|) / 60 = 212, sector 1. That gives green 255 and blue 212,
                // which brightness 3 scales to 153 and 127.
                const int hue = (i * 360 / std::max(n, 1) + effect * 40) % 360;
                const int x = 255 * (60 - std::abs(hue % 120 - 60)) / 60;
                const int sector = hue / 120;
                rgb[sector] = 255;
                rgb[(sector + 1) % 3] = static_cast<uint8_t>(x);
            }
            for (uint8_t& c : rgb)
                c = static_cast<uint8_t>(c * brightness / 5);
        }
        // Red, green and blue are each a separate plane of n bytes.
        out[i] = static_cast<char>(rgb[0]);
        out[n + i] = static_cast<char>(rgb[1]);
        out[2 * n + i] = static_cast<char>(rgb[2]);
    }
    for (int k = 0; k < 5; ++k)
        out[3 * n + k] = static_cast<char>(stateLeds_[static_cast<size_t>(k)]);
    return out;
}

bool SimKeyboard::OnGetFeature(QByteArray& report, size_t length)
{
    const uint8_t id = static_cast<uint8_t>(report[0]);
    // Answered through the loader, which refuses the read while it sleeps.
    if (id == LOADER_REPORT_ID)
        return loader_.ReadAnswer(report, length);
    if (InLoader())
        return false;
    QByteArray data;
    switch (id) {
    case 16:
        data = QByteArray(7, '\0');
        data[2] = static_cast<char>(rows_);
        data[3] = static_cast<char>(columns_);
        break;
    case 19:
        data = LedColors();
        break;
    case 20:
        data = QByteArray(reinterpret_cast<const char*>(stored_.data()), 15);
        break;
    default:
        return false;
    }
    // The host must ask for the exact length of the report.
    if (length != static_cast<size_t>(data.size()) + 1)
        return false;
    report = QByteArray(1, static_cast<char>(id)) + data;
    return true;
}

bool SimKeyboard::OnSetFeature(const QByteArray& report)
{
    const uint8_t id = static_cast<uint8_t>(report[0]);
    // The handshake is accepted whether or not the loader is awake, since it is what wakes the
    // loader.
    if (id == HANDSHAKE_REPORT_ID)
        return loader_.OnHandshake(report);
    // The keyboard has no other writable feature report.
    if (id != LOADER_REPORT_ID)
        return false;
    SimLoader::Event event = SimLoader::Event::None;
    if (!loader_.OnRequest(report, &event))
        return false;
    // The file is saved only on the first flash change after a start, so the flag lands on disk
    // once. Later writes reach the file at the next save, in Reboot, OnPlugged or
    // SetFirmwareVersion.
    if (event == SimLoader::Event::FlashChanged && !flashChanged_) {
        flashChanged_ = true;
        SaveFirmware();
    } else if (event == SimLoader::Event::Run) {
        Reboot();
    }
    return true;
}

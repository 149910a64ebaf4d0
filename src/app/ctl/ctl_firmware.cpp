// "firmware ...": checking firmware files and writing firmware to the keyboard.
#include "app/ctl/ctl_commands.h"

#include "app/texts/text_table.h"
#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "platform/qel_text.h"

#include <QFileInfo>

#include <cstdio>

namespace {

// The state texts in the program's English wording.
QString UpdateStateText(int id)
{
    static const TextTablesResult tables = LoadBuiltInTextTables();
    const QString text = tables.Ok ? tables.Tables[TEXT_TABLE_ENGLISH].Row(id) : QString();
    return text.isEmpty() ? QStringLiteral("[%1]").arg(id) : text;
}

// States and progress as lines on stderr; stdout keeps the result alone.
class StderrProgress : public FirmwareUpdateUi {
public:
    void ShowUpdateState(int textId) override { CtlOutput::Note(UpdateStateText(textId)); }
    void SetUpdateProgressRange(int min, int max, int value) override
    {
        min_ = min;
        max_ = max;
        (void)value;
        lastTenth_ = 0;
    }
    void SetUpdateProgress(int value) override
    {
        if (max_ <= min_)
            return;
        const int tenth = (value - min_) * 10 / (max_ - min_);
        if (tenth > lastTenth_) {
            lastTenth_ = tenth;
            std::fprintf(stderr, "  %d%%\n", tenth * 10);
        }
    }

private:
    int min_ = 0;
    int max_ = 0;
    int lastTenth_ = 0;
};

QString Hex(int v, int digits)
{
    return QStringLiteral("%1").arg(v, digits, 16, QChar(u'0'));
}

QJsonObject Describe(const FirmwareFileCheck& check)
{
    QJsonObject out{
        {"file", check.Path},
        {"valid", check.Ok},
    };
    const bool loaded = check.Loaded;
    if (loaded) {
        out.insert("family", check.Info.FamilyId);
        out.insert("version", check.Info.Version >= 0 ? QJsonValue(QelVersionText(static_cast<uint16_t>(check.Info.Version)))
                                                      : QJsonValue());
        out.insert("end-address", "0x" + Hex(check.Info.EndAddress, 4));
        out.insert("firmware-size", static_cast<int>(check.Info.RegionSize()));
    }
    if (check.NameVersion >= 0)
        out.insert("name-version", QelVersionText(static_cast<uint16_t>(check.NameVersion)));
    if (check.NameChecksum >= 0)
        out.insert("checksum", Hex(check.NameChecksum, 4));
    if (loaded)
        out.insert("checksum-computed", Hex(check.Image.Sum(), 4));
    if (!check.Ok)
        out.insert("error", check.Error);
    return out;
}

} // namespace

int RunFirmwareCheckCommand(const CtlOptions& options, const QString& file)
{
    if (file.isEmpty() == !options.builtin) {
        CtlOutput::Error("firmware check takes a FILE or --builtin");
        return EXIT_USAGE;
    }
    // The keyboard's own rules decide, without the keyboard: names, family, image.
    CtlSession session(options);
    SetDeviceHost(&session);
    TClassDevice5126 keyboard;
    keyboard.InitFirmwareInfo();
    const FirmwareFileCheck check = options.builtin ? CheckDeviceFirmware(keyboard) : CheckFirmwareFile(keyboard, file);
    CtlOutput(options.json).Print(Describe(check));
    if (!check.Ok) {
        CtlOutput::Error(check.Error);
        return EXIT_INVALID_FILE;
    }
    return EXIT_OK;
}

int RunFirmwareUpdateCommand(const CtlOptions& options, const QString& file)
{
    if (file.isEmpty() == !options.builtin) {
        CtlOutput::Error("firmware update takes a FILE or --builtin");
        return EXIT_USAGE;
    }
    CtlSession session(options);
    if (const int rc = session.Start(); rc != EXIT_OK)
        return rc;
    // Unlike the other commands this one works on a keyboard whose firmware
    // is refused: that is the keyboard that needs it.
    auto* kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
    if (!kb || !kb->IsOpen()) {
        const QString why = session.Hid()->LastOpenError();
        CtlOutput::Error(why.isEmpty() ? QStringLiteral("no V618-PX keyboard found") : why);
        // Present but not to be opened is a fault to mend, not an absent device.
        return why.isEmpty() ? EXIT_NO_DEVICE : EXIT_FAILURE_OTHER;
    }
    // The keyboard leaves and comes back when its new firmware starts; the
    // device objects follow it as the program's window has them follow.
    QObject::connect(session.Hid(), &HidController::DeviceChange, [] { PollDeviceTable(); });

    const QString before = QelVersionText(static_cast<uint16_t>(kb->FirmwareVersion));
    FirmwareUpdateRequest request;
    request.Device = kb;
    request.UseDeviceFirmware = options.builtin;
    request.Path = file;
    request.Confirm = false; // the command is the confirmation
    StderrProgress progress;
    const FirmwareUpdateOutcome outcome = RunFirmwareUpdate(request, &progress);

    QJsonObject out{
        {"file", options.builtin ? kb->FirmwareFileName : file},
        {"version-before", before},
        {"updated", outcome.Code == FW_UPDATE_DONE},
    };
    if (outcome.FileVersion >= 0)
        out.insert("file-version", QelVersionText(static_cast<uint16_t>(outcome.FileVersion)));
    if (kb->IsOpen())
        out.insert("version-after", QelVersionText(static_cast<uint16_t>(kb->FirmwareVersion)));
    if (outcome.TransferRan)
        out.insert("state", UpdateStateText(outcome.StateTextId));
    if (outcome.Code != FW_UPDATE_DONE)
        out.insert("error", outcome.Detail);
    CtlOutput(options.json).Print(out);
    if (outcome.Code == FW_UPDATE_DONE)
        return EXIT_OK;
    CtlOutput::Error(outcome.Detail);
    return outcome.FileRefused ? EXIT_INVALID_FILE : EXIT_FAILURE_OTHER;
}

#include "app/ctl/ctl_session.h"

#include "app/core/app_paths.h"
#include "devices/device_5126.h"
#include "app/core/device_source.h"
#include "devices/device_table.h"
#include "platform/instance_lock.h"
#include "platform/qel_text.h"

#include <QDir>

QString CtlConfigFolder(const CtlOptions& options)
{
    return options.config.isEmpty() ? DefaultConfigFolder() : WithSlash(QDir(options.config).absolutePath());
}

CtlSession::CtlSession(const CtlOptions& options) : options_(options), config_(CtlConfigFolder(options))
{
}

CtlSession::~CtlSession()
{
    DestroyDeviceTable();
    SetDeviceHost(nullptr);
}

int CtlSession::Start()
{
    if (!options_.simulate) {
        pid_t holder = 0;
        if (InstanceLock::IsHeldElsewhere(InstanceLock::LockPath(), &holder)) {
            CtlOutput::Error(QString("the Quorvex program is running%1 and owns the devices; close it first, "
                                     "or use --simulate")
                                 .arg(holder > 0 ? QString(" (process %1)").arg(holder) : QString()));
            return EXIT_FAILURE_OTHER;
        }
    }
    QDir().mkpath(config_);
    const DeviceSource source = options_.simulate ? DeviceSource::Simulator : DeviceSource::Hardware;
    controller_ = std::make_unique<HidController>(
        CreateHidBackend(source, config_ + QStringLiteral("simulator/"), &simulated_));
    if (!options_.trace.isEmpty() && !controller_->Trace().Open(options_.trace)) {
        CtlOutput::Error(QString("cannot write the trace file %1").arg(options_.trace));
        return EXIT_FAILURE_OTHER;
    }
    SetDeviceHost(this);
    QObject::connect(controller_.get(), &HidController::DeviceData,
                     [](THidDevice* dev, uint8_t id, const QByteArray& data) { DispatchToDeviceTable(dev, id, data); });
    controller_->Enumerate();
    QString error;
    if (!CreateDeviceTable(false, &error)) {
        CtlOutput::Error(error);
        return EXIT_FAILURE_OTHER;
    }
    PollDeviceTable();
    return EXIT_OK;
}

TClassDevice5126* CtlSession::Keyboard(int* exitCode)
{
    auto* kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]);
    if (!kb || !kb->IsOpen()) {
        const QString why = controller_ ? controller_->LastOpenError() : QString();
        CtlOutput::Error(why.isEmpty() ? QStringLiteral("no V618-PX keyboard found") : why);
        *exitCode = EXIT_NO_DEVICE;
        return nullptr;
    }
    if (!kb->FirmwareAccepted) {
        CtlOutput::Error(QString("the keyboard's firmware %1 is not supported (accepted: %2 to %3)")
                             .arg(QelVersionText(static_cast<uint16_t>(kb->FirmwareVersion)),
                                  QelVersionText(kb->GetMinFirmwareVersion()),
                                  QelVersionText(kb->GetMaxFirmwareVersion())));
        *exitCode = EXIT_FAILURE_OTHER;
        return nullptr;
    }
    return kb;
}

TClassDevice5126* CtlSession::StartWithKeyboard(int* exitCode)
{
    *exitCode = Start();
    return *exitCode == EXIT_OK ? Keyboard(exitCode) : nullptr;
}

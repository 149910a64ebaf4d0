#include "app/ctl/ctl_session.h"

#include "app/core/app_paths.h"
#include "app/core/device_report.h"
#include "devices/device_5126.h"
#include "app/core/device_source.h"
#include "devices/device_table.h"
#include "app/core/single_instance.h"
#include "platform/instance_lock.h"
#include "platform/qel_text.h"

#include <QDir>
#include <QFileInfo>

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

namespace {

// The lock file inside the configuration folder.
const char* const FOLDER_LOCK_NAME = ".quorvex.lock";
// Waits shorter than this pass without a word.
constexpr int QUIET_WAIT_MS = 1000;

QString ProcessText(pid_t pid)
{
    return pid > 0 ? QString(" (process %1)").arg(pid) : QString();
}

} // namespace

bool SameFolder(const QString& a, const QString& b)
{
    const auto canonical = [](const QString& path) {
        const QString c = QFileInfo(path).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : c;
    };
    return canonical(a) == canonical(b);
}

void CtlSession::ReportSaveFailure(const QStringList& causes)
{
    saveFailed_ = true;
    if (saveSink_) {
        *saveSink_ += causes;
        return;
    }
    for (const QString& cause : causes)
        CtlOutput::Error("not stored: " + cause);
}

void CtlSession::SelectKeyboardProfile(TClassDevice5126& kb, int index)
{
    kb.SelectProfile(index); // shown live, as a click on the profile menu does
    kb.Apply(true);          // and made the keyboard's own
}

int CtlSession::TakeConfigFolder()
{
    pid_t program = 0;
    QString programFolder;
    if (SingleInstance::IsProgramRunning(&program, &programFolder)) {
        if (!options_.simulate) {
            CtlOutput::Error(QString("the Quorvex program is running%1 and owns the devices; close it first, "
                                     "or use --simulate")
                                 .arg(ProcessText(program)));
            return EXIT_FAILURE_OTHER;
        }
        // It keeps its profiles in memory and writes them all back on its
        // next Apply: a change made under it would be lost. A program that
        // does not say which folder it uses has the default one.
        if (programFolder.isEmpty())
            programFolder = DefaultConfigFolder();
        if (SameFolder(programFolder, config_)) {
            CtlOutput::Error(QString("the Quorvex program is running%1 and uses the configuration folder %2; close "
                                     "it first, or give --config another folder")
                                 .arg(ProcessText(program), config_));
            return EXIT_FAILURE_OTHER;
        }
    }

    const QFileInfo folder(QDir::cleanPath(config_));
    if (!QDir().mkpath(config_) || !QFileInfo(folder.filePath()).isDir()) {
        CtlOutput::Error(QString("cannot use %1 as the configuration folder: %2")
                             .arg(config_, folder.exists() && !folder.isDir() ? QStringLiteral("it is not a folder")
                                                                               : QStringLiteral("it cannot be created")));
        return EXIT_FAILURE_OTHER;
    }

    // One run at a time changes a folder: two that read, change and write
    // the same files side by side would each drop the other's change.
    const QString lockPath = config_ + QLatin1String(FOLDER_LOCK_NAME);
    InstanceLock::Wait got = folderLock_.AcquireWithin(lockPath, QUIET_WAIT_MS);
    if (got == InstanceLock::Wait::Busy) {
        pid_t other = 0;
        InstanceLock::IsHeldElsewhere(lockPath, &other);
        CtlOutput::Note(QString("waiting for another quorvexctl%1 that is using %2 ...").arg(ProcessText(other), config_));
        got = folderLock_.AcquireWithin(lockPath, CONFIG_FOLDER_WAIT_MS - QUIET_WAIT_MS);
        if (got == InstanceLock::Wait::Busy) {
            InstanceLock::IsHeldElsewhere(lockPath, &other);
            CtlOutput::Error(QString("another quorvexctl%1 is still using the configuration folder %2; gave up after "
                                     "%3 s")
                                 .arg(ProcessText(other), config_)
                                 .arg(CONFIG_FOLDER_WAIT_MS / 1000));
            return EXIT_FAILURE_OTHER;
        }
    }
    // Unavailable: a folder we cannot create a file in; nothing can be
    // changed there, and every write that fails is reported.
    return EXIT_OK;
}

int CtlSession::Start()
{
    if (const int rc = TakeConfigFolder(); rc != EXIT_OK)
        return rc;
    const DeviceSource source = options_.simulate ? DeviceSource::Simulator : DeviceSource::Hardware;
    QString faultError;
    controller_ = std::make_unique<HidController>(
        CreateHidBackend(source, config_ + QStringLiteral("simulator/"), &simulated_, &faultError));
    // A misspelt fault would make a script's run look like a healthy device.
    if (!faultError.isEmpty()) {
        CtlOutput::Error(faultError);
        return EXIT_USAGE;
    }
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
    // As the program does, every profile is read before the first attach,
    // which then takes the keyboard's own block into the active profile: the
    // keyboard is the master of its block. Reading the files after it would
    // put their block back over changes made with the keyboard's own keys.
    if (auto* kb = dynamic_cast<TClassDevice5126*>(DeviceTable[0]))
        kb->LoadProfiles(-1);
    PollDeviceTable();
    return EXIT_OK;
}

TClassDevice5126* CtlSession::Keyboard(int* exitCode)
{
    QString why;
    TClassDevice5126* kb = UsableKeyboard(controller_.get(), &why, exitCode);
    if (!kb)
        CtlOutput::Error(*exitCode == EXIT_NO_DEVICE && !simulated_
                             ? why + QStringLiteral(" (to try the tool without one, add --simulate)")
                             : why);
    return kb;
}

TClassDevice5126* CtlSession::StartWithKeyboard(int* exitCode)
{
    *exitCode = Start();
    return *exitCode == EXIT_OK ? Keyboard(exitCode) : nullptr;
}

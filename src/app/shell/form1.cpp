// Construction, start-up, exit requests and shutdown of the main window.
#include "app/shell/form1.h"

#include "app/core/app_paths.h"
#include "app/shell/device_access_offer.h"
#include "app/shell/sleep_watch.h"
#include "devices/device_table.h"
#include "pages/page_views.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/update/form_update.h"
#include "platform/desktop_settings_memory.h"
#include "dialogs/update/update_marks.h"
#include "platform/hid/hid_controller.h"
#include "platform/ini_file.h"
#include "app/shell/key_assignment_menu.h"
#include "app/shell/launcher.h"
#include "platform/desktop/text_typer.h"
#include "app/texts/languages.h"
#include "app/texts/text_table.h"
#include "platform/qel_files.h"
#include "platform/qel_tick.h"
#include "platform/desktop/program_watch_session.h"
#include "platform/program_watch.h"
#include "dialogs/dialog_depth.h"
#include "skin/skin_view.h"
#include "skin/skin_event_depth.h"
#include "skin/t_skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSystemTrayIcon>
#include <QThread>
#include <QUrl>

#include <random>

namespace {

TForm1* g_mainWindow = nullptr;

const char* const DEFAULT_WEB_SITE = "https://quorvex.example/";

// Firmware is being written, or an update run goes on to the next device:
// leaving now could leave a keyboard without firmware.
bool WritingFirmware()
{
    const FirmwareUpdateState& update = FirmwareUpdate();
    return update.FirmwareUpdating || update.TransferActive || update.RunBusy;
}

} // namespace

TForm1* MainWindow()
{
    return g_mainWindow;
}

quintptr TForm1::AppHandle()
{
    // A value private to this run: private messages carry it as their proof of origin.
    static const quintptr handle = [] {
        std::random_device rd;
        return (static_cast<quintptr>(rd()) << 16) ^ rd() ^ 0x5156;
    }();
    return handle;
}

TForm1::TForm1(const StartOptions& options, std::unique_ptr<HidBackend> backend)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window),
      options_(options),
      tickTimer_([] { return CurrentLightSyncTickConditions(SkinEventDepth() > 0); }, [this] { SyncDeviceTicks(-1); })
{
    g_mainWindow = this;
    setWindowTitle(QStringLiteral("Quorvex V618-PX Keyboard"));
    setAttribute(Qt::WA_QuitOnClose, false); // closing only hides it; exits go through ExitClick
    image1_ = new SkinView(this);
    services_ = std::make_unique<MainServices>(this);
    services_->SetFontNameProvider([this] { return fontName_; });
    SetUpMenus();
    launchProgram = [](const QString& path) { return OpenLaunchEntry(path); };
    typeText = [](const QString& text) { return TypeTextIntoFocusedWindow(text); };
    openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    fileDialog = [this](bool save, const QString& filter, const QString& ext, const QString& proposed) {
        return RunFileDialog(save, filter, ext, proposed);
    };

    // The tray's icons live with the skins: beside the program or in its data folder.
    const QString appFolder = DataFolder();
    if (QFile::exists(appFolder + "Icon.ico"))
        trayIcon_ = QIcon(appFolder + "Icon.ico");
    if (QFile::exists(appFolder + "IconUnplug.ico"))
        trayIconUnplugged_ = QIcon(appFolder + "IconUnplug.ico");
    if (!trayIcon_.isNull())
        QApplication::setWindowIcon(trayIcon_);

    if (backend)
        hid_ = std::make_unique<HidController>(std::move(backend));
    continues_ = Startup();
    if (continues_)
        InitDone = true;
}

bool TForm1::Startup()
{
    // Single instance: a later copy hands its request over and ends.
    instance_ = std::make_unique<SingleInstance>();
    if (!instance_->Start(options_.lockPath, options_.socketPath, options_.configFolder)) {
        if (options_.exitRequest) {
            SingleInstance::RequestExit(options_.deleteOnExit, 10000, options_.lockPath, options_.socketPath);
        } else {
            SingleInstance::RequestShow(options_.socketPath);
            QThread::msleep(200);
        }
        return false;
    }
    if (options_.exitRequest)
        return false; // nothing runs that could be asked to exit
    connect(instance_.get(), &SingleInstance::ShowRequested, this, [this] {
        if (!UiStarted || !InitDone)
            return;
        // A second start must show something: without a device there is no
        // window to show, so say why and how to quit.
        if (!AnyDeviceAvailable(false))
            ShowMessage(GetText(TEXT_NO_DEVICE));
        else
            ShowMainWindow(true, false);
    });
    connect(instance_.get(), &SingleInstance::CloseRequested, this, &TForm1::HandleExitRequest);
    instance_->SetExitDeferred(WritingFirmware);

    QDir().mkpath(options_.configFolder);
    lightSync_ = std::make_unique<LightSync>(options_.configFolder);
    lightSync_->LoadLightSync();
    WebSite = IniFile::Load(options_.configFolder + "config_main.ini").Value("Setting", "WebSite", DEFAULT_WEB_SITE);
    Languages().Start(options_.configFolder);
    Languages().AddListener(this);
    FillLanguageMenu();

    if (!hid_) {
        bool simulated = false;
        QString faultError;
        hid_ = std::make_unique<HidController>(CreateHidBackend(
            options_.source, options_.configFolder + QStringLiteral("simulator/"), &simulated, &faultError));
        if (!faultError.isEmpty())
            ShowMessage(faultError);
        // Simulated devices must never change the user's real desktop: the key
        // repeat and pointer settings of their profiles go to one kept in memory.
        if (simulated)
            SetDesktopSettings(std::make_unique<MemoryDesktopSettings>());
        ServeCommandLineTool(simulated);
    } else {
        ServeCommandLineTool(options_.source == DeviceSource::Simulator);
    }
    if (!options_.trace.isEmpty())
        hid_->Trace().Open(options_.trace);
    hid_->SetEventsEnabled(false);
    connect(hid_.get(), &HidController::DeviceChange, this, &TForm1::HidCtrlDeviceChange);
    connect(hid_.get(), &HidController::DeviceData, this, &TForm1::HidCtrlDeviceData);
    auto* access = new DeviceAccessOffer(this);
    access->notify = [this](const QString& text) { ShowMessage(text); };
    access->ask = [](const QString& text) {
        TFormHint* hint = FormHint();
        return hint && hint->ShowSkinMessage(QStringLiteral("skin_message.ini"), text, QString(), QString()) == 1;
    };
    connect(access, &DeviceAccessOffer::RuleInstalled, this, &TForm1::HidCtrlDeviceChange);
    connect(hid_.get(), &HidController::OpenFailed, access, &DeviceAccessOffer::OnOpenFailed);
    SetDeviceHost(this);
    SetDialogHost(this);

    QString error;
    if (!CreateDeviceTable(options_.demo, &error)) {
        ShowMessage(error.isEmpty() ? QStringLiteral("CreateClassDevice...Fail!!") : error);
        initFailed_ = true;
        return false;
    }
    AttachDevicePages(*this, this);
    BuildTray();
    SetTrayState(0);
    if (!BuildMainSkin()) {
        // Name what is broken: a user or a packager can do something about a file.
        ShowMessage(QStringLiteral("Application Init Fail!! %1").arg(skinFailure_));
        initFailed_ = true;
        return false;
    }
    setWindowTitle(QStringLiteral("Quorvex V618-PX Semaphore"));
    switchRetry_.setSingleShot(true);
    connect(&switchRetry_, &QTimer::timeout, this, [this] { RunPendingSwitches(); });
    SetProgramWatch(CreateSessionProgramWatch());
    return true;
}

void TForm1::StartDeviceHandling()
{
    if (QelIsTerminating() || !InitDone)
        return;
    Languages().ApplyLanguageTexts();
    Languages().ApplyLanguageFont();
    UiStarted = true;
    // The tray menu (Config, Exit) only once the program is up, so that its
    // items never act on a half-built window.
    if (tray_)
        tray_->setContextMenu(&trayMenu_);
    hid_->SetEventsEnabled(true); // enumerates and reports the devices found
    HidCtrlDeviceChange();
    WatchForResume();
    tickTimer_.Start();
    MarkFirmwareUpdatesAndShow();
}

void TForm1::FillLanguageMenu()
{
    languageMenu_.clear();
    for (int tag = 0; tag < 3; ++tag) {
        if (!Languages().HasTables())
            break;
        QAction* item = languageMenu_.addAction(Languages().Table(tag).Row(1));
        item->setData(tag);
        Languages().Table(tag).SetEnabled(true);
    }
}

void TForm1::OpenUpdateWindow(bool internal)
{
    if (!FormUpdate())
        return;
    FormUpdate()->RunDialog(false, internal);
    // A keyboard being written counts as present even while it is away, so
    // one that left during a failed transfer is only noticed now.
    HidCtrlDeviceChange();
    RefreshUpdateElements();
}

void TForm1::PopupAtElement(QMenu* menu, TSkin* skin, const QString& element, PopupCallback callback, bool beside)
{
    services_->PopupAtElement(menu, skin, element, std::move(callback), beside);
}

bool TForm1::PlaceControlOnElement(TSkin* skin, const QString& element, QWidget* control, bool focus,
                                   QelColor font, QelColor back)
{
    return services_->PlaceControlOnElement(skin, element, control, focus, font, back);
}

bool TForm1::PlaceControlOnElementBackground(TSkin* skin, const QString& element, QWidget* control, int x, int y,
                                             bool focus)
{
    return services_->PlaceControlOnElementBackground(skin, element, control, x, y, focus);
}

bool TForm1::CreatePooledEdit(QPointer<QLineEdit>* slot, bool readOnly, QWidget* owner, EditKeyCallback onKey,
                              EditChangeCallback onChange, int maxLength)
{
    return services_->CreatePooledEdit(slot, readOnly, owner, std::move(onKey), std::move(onChange), maxLength);
}

bool TForm1::CreatePooledNumberEdit(QPointer<TCenterEdit>* slot, bool readOnly, QWidget* owner,
                                    EditChangeCallback onChange, int maxLength)
{
    return services_->CreatePooledNumberEdit(slot, readOnly, owner, std::move(onChange), maxLength);
}

bool TForm1::CreatePooledColorPicker(QPointer<ColorPicker>* slot, ColorCallback onColor, QWidget* owner,
                                     NumberCallback onNumber)
{
    return services_->CreatePooledColorPicker(slot, std::move(onColor), owner, std::move(onNumber));
}

QString TForm1::Text(int id)
{
    return GetText(id);
}

bool TForm1::IsActiveDevice(const TClassDevice* device)
{
    return ActiveDeviceIndex >= 0 && ActiveDeviceIndex < DeviceCount &&
           DeviceTable[static_cast<size_t>(ActiveDeviceIndex)] == device;
}

bool TForm1::QuietForeground()
{
    return isVisible() && !isMinimized() && !IsPopupMenuOpen() && SkinEventDepth() == 0 && isActiveWindow() &&
           !(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void TForm1::ReportSaveFailure(const QStringList& causes)
{
    if (saveFailureSink_) {
        *saveFailureSink_ << causes;
        return;
    }
    ShowMessage(SaveFailureMessage(GetText(225), causes)); // "Data write failed!"
}

void TForm1::ShowMessage(const QString& text)
{
    // Start-up messages come before the event loop; later ones from device code.
    if (TFormHint* hint = FormHint())
        hint->ShowSkinMessage(QStringLiteral("skin_message_hint.ini"), text, QString(), QString());
    else
        qWarning("%s", qPrintable(text));
}

void TForm1::HandleExitRequest(bool deleteSettings)
{
    if (deleteSettings)
        DeleteSettingsOnExit = true;
    // Leaving in the middle of a firmware transfer would leave the keyboard
    // without firmware: the request waits for the transfer (and the rest of
    // an update run) to end. One wait however many requests come meanwhile.
    if (WritingFirmware()) {
        if (!exitPending_)
            QTimer::singleShot(500, this, [this] {
                exitPending_ = false;
                HandleExitRequest(false);
            });
        exitPending_ = true;
        return;
    }
    exitPending_ = false;
    ExitClick();
}

bool TForm1::FirmwareUpdating() const
{
    return FirmwareUpdate().FirmwareUpdating;
}

void TForm1::ExitClick()
{
    exiting_ = true;
    close();
}

void TForm1::ConfigClick()
{
    if (configAction_ && configAction_->isEnabled())
        ShowMainWindow(true, false);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    SetKeyboardHook(false);
    CloseSecondaryWindows(false);
    const bool exiting = exiting_;
    if (!exiting) {
        event->ignore();
        // Without a tray the window must stay reachable: it is minimised instead.
        if (TrayAvailable())
            hide();
        else
            showMinimized();
    } else {
        event->accept();
    }
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->Deactivate(exiting);
    if (exiting) {
        QelSetTerminating(true);
        QCoreApplication::quit();
    }
}

TForm1::~TForm1()
{
    // Nothing it still reports may reach a window that is going away.
    if (programWatch_)
        programWatch_->SetListener(nullptr);
    SetShellHookActive(false, true);
    programWatch_.reset();
    switchRetry_.stop();
    SetKeyboardHook(false);
    Languages().ApplyLanguageFont(true);
    Languages().RemoveListener(this);
    tickTimer_.Stop();
    delete mainSkin_;
    mainSkin_ = nullptr;
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->FreePages();
    if (DeleteSettingsOnExit)
        DeleteAllSettings();
    DestroyDeviceTable();
    SetDeviceHost(nullptr);
    if (Dialogs() == this)
        SetDialogHost(nullptr);
    instance_.reset();
    delete tray_;
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void TForm1::DeleteAllSettings()
{
    const QString folder = options_.configFolder;
    for (const char* name : {"config_main.ini", "lightSyncData.bin", "customDefineColor.txt", "macro.qel"})
        QFile::remove(folder + QLatin1String(name));
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->DeleteSettingsFiles();
    // The simulated devices' memory is ours too.
    QDir(folder + QStringLiteral("simulator")).removeRecursively();
    QDir().rmdir(folder); // only when it is empty now
}

void TForm1::PostMessage(int message, quintptr wParam, quintptr lParam)
{
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { WndProc(message, wParam, lParam); }, Qt::QueuedConnection);
}

void TForm1::PostKeyEvent(int actionWord)
{
    PostMessage(MSG_KEY_EVENT, static_cast<quintptr>(actionWord), AppHandle());
}

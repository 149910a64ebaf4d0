// The main window: a borderless window whose face is the main skin, with the
// active device's pages on it. It starts the program (single instance,
// folders, device table), routes device events, selects devices, pages and
// profiles, keeps the tray icon, and offers the device code its host services.
#pragma once

#include "devices/device_host.h"
#include "devices/light_sync.h"
#include "devices/light_sync_tick.h"
#include "dialogs/dialog_host.h"
#include "app/texts/language_listener.h"
#include "app/services/main_services.h"
#include "dialogs/profile_manager_block.h"
#include "app/core/single_instance.h"
#include "app/shell/start_options.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <memory>

class ButtonConfigMenu;
class ProgramWatch;
struct ProgramEvent;
class HidController;
class QSystemTrayIcon;
class SkinView;
class TSkin;
class TSkinButton;
class THidDevice;
class TClassDevice;

// Private messages of the main window. They are queued calls inside this
// process; nothing outside it can send them.
constexpr int MSG_SELECT_PROFILE = 1136;
constexpr int MSG_KEY_EVENT = 1138;
constexpr int MSG_SKIN_MOVED = 1224;

class SleepWatch;

class TForm1 : public QWidget, public DeviceHost, public DialogHost, public LanguageListener {
    Q_OBJECT
public:
    // With a backend given (tests), it is used instead of the one the options ask for.
    explicit TForm1(const StartOptions& options, std::unique_ptr<HidBackend> backend = nullptr);
    ~TForm1() override;

    // False when this run does not continue: another copy got the request,
    // or start-up failed (the reason was shown).
    bool Continues() const { return continues_; }
    // Start-up failed (the reason was shown): the program ends with an error.
    bool InitFailed() const { return initFailed_; }
    // Once all windows exist: enumerates the devices and starts.
    void StartDeviceHandling();

    // --- DeviceHost --------------------------------------------------------
    HidController* Hid() override { return hid_.get(); }
    // Also the dialogs' (DialogHost).
    QString ConfigFolder() override { return options_.configFolder; }
    bool IsMainWindowVisible() override { return isVisible(); }
    bool IsMainWindowReady() override { return Ready; }
    void SetReady(bool ready) override;
    void PostKeyEvent(int actionWord) override;
    void ShowMessage(const QString& text) override;
    void ReportSaveFailure(const QStringList& causes) override;
    // Nested: every pause needs its resume.
    void SetProgramWatchPaused(bool paused) override { SetShellHookActive(!paused, false); }

    // --- PageHost ------------------------------------------------------------
    QString Text(int id) override;
    void PopupAtElement(QMenu* menu, TSkin* skin, const QString& element, PopupCallback callback,
                        bool beside) override;
    bool PlaceControlOnElement(TSkin* skin, const QString& element, QWidget* control, bool focus, QelColor font,
                               QelColor back) override;
    bool PlaceControlOnElementBackground(TSkin* skin, const QString& element, QWidget* control, int x, int y,
                                         bool focus) override;
    bool CreatePooledColorPicker(QPointer<ColorPicker>* slot, ColorCallback onColor, QWidget* owner,
                                 NumberCallback onNumber) override;
    void PopupKeyAssignmentMenu(TSkin* skin, const QString& element, int key, std::function<void()> changed) override;
    bool IsActiveDevice(const TClassDevice* device) override;
    bool QuietForeground() override;

    // --- DialogHost -----------------------------------------------------------
    QString SkinsFolder() override { return options_.skinsFolder; }
    QString FontName() override { return fontName_; }
    int FontCharset() override { return fontCharset_; }
    QRect MainWindowGeometry() override { return geometry(); }
    bool CreatePooledEdit(QPointer<QLineEdit>* slot, bool readOnly, QWidget* owner, EditKeyCallback onKey,
                          EditChangeCallback onChange, int maxLength) override;
    bool CreatePooledNumberEdit(QPointer<TCenterEdit>* slot, bool readOnly, QWidget* owner,
                                EditChangeCallback onChange, int maxLength) override;
    void SetKeyRecorder(KeyRecorder recorder) override { services_->SetKeyRecorder(std::move(recorder)); }
    // Profile manager (mode -1: re-read and write back, 0: the dialog, 1:
    // write back what the dialog left); the selected profile or -1.
    int OpenProfileManager(int mode) override;
    bool ImportProfile(int profile) override;
    bool ExportProfile(int profile) override;

    // The main window's services, for its own windows.
    MainServices* Services() { return services_.get(); }

    // --- LanguageListener ---------------------------------------------------
    void ApplyLanguageFont(const QString& fontName, int charset) override;
    void ApplyLanguageTexts() override;
    void LanguageSwitched() override { SelectDevicePage(-1); }

    // --- Operations of the main window ------------------------------------
    bool BuildMainSkin();
    void OnMainSkinClick(TSkin* skin, TSkinButton* element);
    void ShowMainWindow(bool show, bool force);
    bool SelectDevice(int device, bool force);
    bool SelectNextDevice();
    bool SelectPrevDevice();
    void SelectDeviceProfile(int profile, int device);
    void SelectDevicePage(int page);
    void RefreshProfileMenu();
    ProfileManagerBlock& ProfileBlock() { return profileBlock_; }
    bool AllDevicesAccept(const QString& path) const;
    // The open and save dialogs of profiles; replaceable for tests.
    std::function<QString(bool save, const QString& filter, const QString& defaultExt, const QString& proposed)>
        fileDialog;
    QString RunFileDialog(bool save, const QString& filter, const QString& defaultExt, const QString& proposed);
    void SyncDeviceTicks(int device);
    // The device tick timer: sends ticks, or tries again a second later
    // while a firmware update or a long operation runs.
    void TimerLightSyncSetTickCountTimer() { tickTimer_.OnTimer(); }
    // Profile switching by program start (form1_watch.cpp). remember: the
    // watch is wanted (a device is there) or not; otherwise false pauses it
    // once more and true ends one pause. It runs when wanted and not paused.
    void SetShellHookActive(bool active, bool remember);
    // A program started (or a window of it went away): switches every
    // device that has a profile linked to it, later on the event loop.
    void JvShellHook1ShellMessage(const ProgramEvent& event);
    // Replaces the watch this session chose (tests give a fake).
    void SetProgramWatch(std::unique_ptr<ProgramWatch> watch);
    ProgramWatch* Watch() const { return programWatch_.get(); }
    int ProgramWatchPauseDepth() const { return watchPauseDepth_; }
    // Switches that wait for the device to be idle.
    size_t PendingProfileSwitches() const { return pendingSwitches_.size(); }
    // The recorder's key hook (an event filter over the whole program).
    void SetKeyboardHook(bool on) override { services_->SetKeyboardHook(on); }
    void CloseSecondaryWindows(bool main);
    void HidCtrlDeviceChange();
    // Devices found at start beside the first one are read from the event
    // loop once the window shows that one; true until they have been.
    bool DevicesPending() const { return devicesPending_ || readingPending_; }
    void HidCtrlDeviceData(THidDevice* device, uint8_t reportId, const QByteArray& data);

    // Captions and page tabs of the active device.
    void UpdatePageTabs();
    void RefreshDeviceCaptions();
    QString FirmwareText(int device) const;

    // Tray icon and pending updates.
    void SetTrayState(int present);
    void SetTrayIcon(bool present);
    void SetNewVersionCount(int count) override;
    void RestartLightSyncTick() override { tickTimer_.Restart(); }
    // The light sync kinds of the devices present, for an open editor.
    void LightSyncKindsChanged();
    void RefreshUpdateElements();
    bool TrayAvailable() const;

    // A private message, handled later on the event loop like a posted one.
    void PostMessage(int message, quintptr wParam, quintptr lParam);
    // The token that private messages carry in lParam.
    static quintptr AppHandle();

    // The real exit (tray "Exit", exit requests): closes the window for good.
    void ExitClick();
    void ConfigClick();
    // An exit request of a second copy (deferred while firmware is written).
    void HandleExitRequest(bool deleteSettings);
    // After a resume from suspend every open device is taken up again as on
    // attach (form1_resume.cpp); retried while the window is busy.
    void WatchForResume();
    void ReapplyAfterResume();
    SleepWatch* ResumeWatch() const { return sleepWatch_.get(); }
    // Lets quorvexctl's requests act on this window's devices (form1_remote.cpp).
    void ServeCommandLineTool(bool simulated);
    // While set, failed saves are added there instead of being shown.
    void SetSaveFailureSink(QStringList* sink) { saveFailureSink_ = sink; }
    // The single instance of this run (null when it did not continue).
    SingleInstance* Instance() const { return instance_.get(); }
    // The settings files and the configuration folder, when it is empty then.
    void DeleteAllSettings();

    TSkin* MainSkin() const { return mainSkin_; }
    QSystemTrayIcon* Tray() const { return tray_; }
    QMenu* LanguageMenu() { return &languageMenu_; }
    QMenu* ProfileMenu() { return &profileMenu_; }
    QMenu* TrayMenu() { return &trayMenu_; }
    // The key assignment menu (TntPopupMenuButtonConfig).
    ButtonConfigMenu* ButtonConfig() const { return buttonConfig_.get(); }
    QAction* ConfigAction() const { return configAction_; }
    QIcon TrayIcon() const { return trayIcon_; }
    QIcon TrayIconUnplugged() const { return trayIconUnplugged_; }
    // Whether the desktop has a tray; replaceable for tests.
    std::function<bool()> trayProbe;
    const StartOptions& Options() const { return options_; }
    bool ExitPending() const { return exitPending_; }
    int TickInterval() const { return tickTimer_.Interval(); }

    // Opens the vendor's web site; replaceable for tests.
    std::function<void(const QString& url)> openUrl;
    // What a key of a device asks for: start a program, type a text.
    std::function<bool(const QString& path)> launchProgram;
    std::function<bool(const QString& text)> typeText;

    // The main window's state, public as the rest of the program reads it.
    bool Ready = true;
    int BusyDepth = 0;
    bool FirmwareUpdating() const;
    // The light sync record of this run (read at start-up).
    LightSync* LightSyncState() const { return lightSync_.get(); }
    int NewVersionCount = 0;
    bool InitDone = false;
    bool UiStarted = false;
    bool DeleteSettingsOnExit = false;
    std::array<TSkinButton*, 4> PageElements{};
    QString WebSite;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool Startup();
    void SetUpMainSkinElements();
    void WndProc(int message, quintptr wParam, quintptr lParam);
    void HandleKeyEvent(quintptr wParam);
    void UpdateProgramWatch();
    void RunPendingSwitches();
    bool SwitchMustWait(const TClassDevice* device) const;
    bool AnyDeviceAvailable(bool requireReady) const;
    void ResetAllSkinsMouse();
    void FillLanguageMenu();
    void FillProfileMenu();
    QString ProfileFileFilter(TClassDevice* d) const;
    void OpenUpdateWindow(bool internal);
    void OpenLightSync();
    void BuildTray();
    void SetUpMenus();

    StartOptions options_;
    bool continues_ = false;
    bool initFailed_ = false;
    QString skinFailure_; // the skin file that could not be built
    bool exitPending_ = false; // an exit request waits for a firmware transfer to end
    bool exiting_ = false;     // the form's tag: the next close is a real exit
    bool showInProgress_ = false;
    bool devicesPending_ = false;
    bool readingPending_ = false;
    int deviceChangeDepth_ = 0;
    void ReadPendingDevices();
    // A device the controller found that no device object has taken yet.
    bool UnclaimedDevicePresent() const;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<HidController> hid_;
    std::unique_ptr<MainServices> services_;
    SkinView* image1_ = nullptr;
    TSkin* mainSkin_ = nullptr;
    QMenu languageMenu_;
    QMenu profileMenu_;
    QMenu deviceSelectMenu_;
    QMenu trayMenu_;
    std::unique_ptr<ButtonConfigMenu> buttonConfig_;
    QAction* configAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QIcon trayIcon_;
    QIcon trayIconUnplugged_;
    // TimerLightSyncSetTickCount: every device's tick every ten seconds,
    // retried a second later while the moment is bad.
    LightSyncTickTimer tickTimer_;
    std::unique_ptr<LightSync> lightSync_;
    QString fontName_;
    int fontCharset_ = 1;
    QList<QPointer<QWidget>> disabledWhileBusy_;
    ProfileManagerBlock profileBlock_;
    QString dialogFolder_;
    QStringList* saveFailureSink_ = nullptr;
    std::unique_ptr<SleepWatch> sleepWatch_;
    int resumeTries_ = 0;
    std::unique_ptr<ProgramWatch> programWatch_;
    bool watchWanted_ = false;
    int watchPauseDepth_ = 0;
    // MSG_SELECT_PROFILE words in the order they came, run one by one when
    // the device is idle; a switch must never cut into a save or a push.
    std::deque<quintptr> pendingSwitches_;
    QTimer switchRetry_;
    bool switching_ = false;
};

// The one main window of the program, for the dialogs and pages that need it.
TForm1* MainWindow();

// "PROFILE1".."PROFILE5" in the current language; empty outside 0..4.
QString ProfileCaption(int n);

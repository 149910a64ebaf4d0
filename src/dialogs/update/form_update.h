// The firmware update window: a list page of the devices offered an update
// and a progress page with the firmware file, a progress bar and the state
// of the transfer. Nothing here speaks to a device: the checks and the
// transfer are the device library's; the window chooses, asks and shows.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class QLineEdit;
class SkinView;
class TClassDevice;
class TSkin;
class TSkinButton;

class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    static constexpr int ENTRY_COUNT = 10;
    static constexpr int RETRY_INTERVAL_MS = 10000;
    static constexpr int RETRY_COUNT = 3;

    explicit TFormUpdate(QWidget* parent = nullptr);
    ~TFormUpdate() override;

    // automatic: opened by the program; internal: the program's own image
    // goes to the active device at once. 2 when closed (or when a page
    // cannot be built).
    int RunDialog(bool automatic, bool internal);

    // Chooses a firmware file or file given, then checks, asks (unless the
    // device's own image goes out from the list) and writes it, with states
    // and progress on the page's elements. 0: written and the device came
    // back at the new version; 1: refused, declined or failed; -1: no device
    // or no file chosen.
    int RunFirmwareUpdate(TClassDevice* device, QLineEdit* edit, bool internal, bool noChoice,
                          const QString& progressElement, const QString& stateElement, TSkin* page);
    // "Update" on the list page: every selected entry, in table order.
    void RunSelectedUpdates();
    // An update run or a transfer is under way: the window stays open.
    bool Writing() const;
    // Whether the last RunFirmwareUpdate started a transfer.
    bool LastTransferRan() const { return lastTransferRan_; }

    TSkin* ListPage() const { return listPage_; }
    TSkin* ProgressPage() const { return progressPage_; }
    // The page on view (null while closed).
    TSkin* CurrentPage() const { return current_; }
    QLineEdit* LocalFileEdit() const { return localFileEdit_; }
    // Device table index of an entry of the list page, or -1.
    int EntryDevice(int slot) const;

    // Marks devices offered an update again, a few times after start-up, as a
    // device's firmware version may only be known some time after it arrived.
    QTimer& RetryTimer() { return retryTimer_; }
    int RetryTag() const { return retryTag_; }
    void TimerCheckNewVersionRetryTimer();

    // Chooses a firmware file (the name filters as for QFileDialog); empty
    // when cancelled. Replaceable for tests.
    std::function<QString(const QStringList& filters)> chooseFirmwareFile;

    void done(int result) override;

private:
    bool BuildPages();
    void DestroyPages();
    void ShowPage(TSkin* page);
    void FillListPage();
    bool AnyEntrySelected() const;
    void RefreshListButtons();
    void PrepareProgressPage();
    void SetProgressButtonsEnabled(bool enabled);
    void OnListClick(TSkinButton* element);
    void OnProgressClick(TSkinButton* element);
    void TimerInternalFwUpdateStartTimer();
    TClassDevice* ActiveDevice() const;
    QString ChooseFirmwareFile(const QStringList& filters);

    SkinView* listView_ = nullptr;
    SkinView* progressView_ = nullptr;
    TSkin* listPage_ = nullptr;
    TSkin* progressPage_ = nullptr;
    TSkin* current_ = nullptr;
    QPointer<QLineEdit> localFileEdit_;
    std::array<int, ENTRY_COUNT> entries_{};
    bool internal_ = false;
    bool openedOnProgress_ = false;
    int busy_ = 0; // nesting of the window's own update runs
    bool lastTransferRan_ = false;
    QString lastFolder_;
    QTimer internalStart_;
    QTimer retryTimer_;
    int retryTag_ = RETRY_COUNT;
};

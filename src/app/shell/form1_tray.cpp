// The tray icon, and the badge of pending firmware updates.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "app/texts/languages.h"
#include "skin/t_skin.h"

#include <QSystemTrayIcon>

// False until BuildTray has created the icon. A trayProbe callback, when set, replaces Qt's own
// availability check.
bool TForm1::TrayAvailable() const
{
    return tray_ && (trayProbe ? trayProbe() : QSystemTrayIcon::isSystemTrayAvailable());
}

void TForm1::BuildTray()
{
    // The configuration item is the menu's default action, and the exit item follows a separator.
    configAction_ = trayMenu_.addAction(QString());
    trayMenu_.setDefaultAction(configAction_);
    trayMenu_.addSeparator();
    exitAction_ = trayMenu_.addAction(QString());
    connect(configAction_, &QAction::triggered, this, &TForm1::ConfigClick);
    // Like an exit request, it waits for a firmware transfer to end.
    connect(exitAction_, &QAction::triggered, this, [this] { HandleExitRequest(false); });

    tray_ = new QSystemTrayIcon(this);
    tray_->setToolTip(QStringLiteral("Quorvex V618-PX"));
    // Falls back to the window icon when no tray icon is loaded.
    tray_->setIcon(trayIcon_.isNull() ? windowIcon() : trayIcon_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The tray is disabled while a long device operation runs.
        if (BusyDepth > 0)
            return;
        // A single click (Trigger) or a double click opens the configuration. Other activation
        // reasons do nothing.
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            ConfigClick();
    });
    if (TrayAvailable())
        tray_->show();
}

// A present value of -1 means decide from AnyDeviceAvailable(true). Zero swaps to the unplugged
// icon, disables the configuration item and hides the window. A positive value shows the tray and
// enables the item.
void TForm1::SetTrayState(int present)
{
    if (present < 0)
        present = AnyDeviceAvailable(true) ? 1 : 0;
    if (present > 0) {
        if (TrayAvailable())
            tray_->show();
        SetTrayIcon(true);
        if (configAction_)
            configAction_->setEnabled(true);
    } else {
        SetTrayIcon(false);
        if (configAction_)
            configAction_->setEnabled(false);
        hide();
    }
}

// Nothing changes without a main tray icon. With no device present, the unplugged icon is used
// only if it was loaded.
void TForm1::SetTrayIcon(bool present)
{
    if (!tray_ || trayIcon_.isNull())
        return;
    tray_->setIcon(!present && !trayIconUnplugged_.isNull() ? trayIconUnplugged_ : trayIcon_);
}

// A positive count swaps "Update Tool" to the "-1" image set, shows the number and enables the
// element. Zero or less restores the plain images and clears the text. RefreshUpdateElements then
// sets the hint and the final enabled states.
void TForm1::SetNewVersionCount(int count)
{
    NewVersionCount = count;
    if (!mainSkin_)
        return;
    const QString& folder = options_.skinsFolder;
    if (count <= 0) {
        mainSkin_->SetButtonImages("Update Tool", folder, "Main_UpdateToolButton_normal.bmp",
                                   "Main_UpdateToolButton_over.bmp", "Main_UpdateToolButton_down.bmp",
                                   "Main_UpdateToolButton_normal.bmp", false);
        mainSkin_->SetButtonText("Update Tool", QString());
    } else {
        mainSkin_->SetButtonImages("Update Tool", folder, "Main_UpdateToolButton-1_normal.bmp",
                                   "Main_UpdateToolButton-1_over.bmp", "Main_UpdateToolButton-1_down.bmp",
                                   "Main_UpdateToolButton-1_normal.bmp", false);
        mainSkin_->SetButtonText("Update Tool", QString::number(count));
        mainSkin_->SetButtonEnabled("Update Tool", true);
    }
    RefreshUpdateElements();
}

void TForm1::RefreshUpdateElements()
{
    if (!mainSkin_)
        return;
    // The hint is text 253. When updates are pending, a blank line follows, then one line for each
    // device that has an update.
    QString hint = GetText(253);
    if (NewVersionCount > 0) {
        hint += QStringLiteral("\n");
        for (int i = 0; i < DeviceCount; ++i) {
            TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
            if (d && d->UpdateAvailable)
                hint += QStringLiteral("\n") + FirmwareUpdateCaption(*d);
        }
    }
    mainSkin_->SetButtonHint("Update Tool", hint, true, true);
    mainSkin_->SetButtonText("Update Button", GetText(209));
    TClassDevice* active = DeviceAt(ActiveDeviceIndex);
    // Update Tool stays usable with no pending updates while the active device is open, which
    // matches the Update Tool click case.
    mainSkin_->SetButtonEnabled("Update Tool", NewVersionCount > 0 || (active && active->IsOpen()));
    mainSkin_->SetButtonEnabled("Update Button", active && active->UpdateAvailable && active->IsOpen());
}

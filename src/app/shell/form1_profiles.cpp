// The profile menu, the profile manager, and profile import and export.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "dialogs/form_edit.h"
#include "dialogs/forms.h"
#include "dialogs/program_watch_pause.h"
#include "app/texts/languages.h"
#include "app/texts/text_table.h"
#include "platform/qel_text.h"
#include "skin/t_skin.h"

#include <QDir>
#include <QFileDialog>

QString ProfileCaption(int n)
{
    return n >= 0 && n <= 4 ? GetText(86) + QString::number(n + 1) : QString();
}

void TForm1::FillProfileMenu()
{
    profileMenu_.clear();
    for (int n = 0; n < 5; ++n)
        profileMenu_.addAction(QString())->setData(n);
}

void TForm1::RefreshProfileMenu()
{
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    const int p = d ? d->CurrentProfile : 0;
    const QList<QAction*> items = profileMenu_.actions();
    for (QAction* item : items) {
        const int n = item->data().toInt();
        item->setText(QelMenuCaption(ProfileCaption(n)));
        QFont f = item->font();
        f.setBold(n == p);
        item->setFont(f);
    }
    profileMenu_.setDefaultAction(p >= 0 && p < items.size() ? items[p] : nullptr);
    if (mainSkin_)
        mainSkin_->SetButtonText("Profile Select", ProfileCaption(p));
}

int TForm1::OpenProfileManager(int mode)
{
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    if (!d)
        return -1;
    if (mode < 1) {
        profileBlock_ = ProfileManagerBlock{};
        profileBlock_.selected = d->CurrentProfile;
        for (int n = 0; n < 5; ++n) {
            QString* path = nullptr;
            if (QString* name = d->GetProfileRecord(n, &path))
                profileBlock_.names[static_cast<size_t>(n)] = *name;
            if (path)
                profileBlock_.paths[static_cast<size_t>(n)] = *path;
        }
    }
    if (mode == 0) {
        // The dialog opens beside the main window, right of the element.
        QRect place = geometry();
        if (mainSkin_)
            if (TSkinButton* b = mainSkin_->FindButton("Profile Management"))
                place.translate(b->BaseRect.right, 0);
        if (!FormEdit() || FormEdit()->RunProfileManager(profileBlock_, place) != 1)
            return -1;
    }
    for (int n = 0; n < 5; ++n) {
        QString* path = nullptr;
        if (QString* name = d->GetProfileRecord(n, &path))
            *name = profileBlock_.names[static_cast<size_t>(n)];
        if (path)
            *path = profileBlock_.paths[static_cast<size_t>(n)];
    }
    // Names and program links are the user's edits of the profiles: they go
    // to the profile files now, not only with the next Apply. Re-reading
    // (mode -1) changed nothing.
    if (mode >= 0)
        d->SaveProfileFiles(-1);
    RefreshProfileMenu();
    SelectDeviceProfile(profileBlock_.selected, ActiveDeviceIndex);
    return profileBlock_.selected;
}

QString TForm1::ProfileFileFilter(TClassDevice* d) const
{
    return QStringLiteral("%1 (*%2)").arg(d->GetProfileFileCaption(), d->GetProfileFileExt());
}

bool TForm1::AllDevicesAccept(const QString& path) const
{
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)]; d && !d->AcceptsFileName(path))
            return false;
    return true;
}

bool TForm1::ExportProfile(int profile)
{
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    if (!d)
        return false;
    if (profile < 0)
        profile = d->CurrentProfile;
    QString* name = d->GetProfileRecord(profile, nullptr);
    const QString path = fileDialog(true, ProfileFileFilter(d), d->GetProfileFileExt(),
                                    name ? *name : QString());
    if (path.isEmpty())
        return false;
    if (!AllDevicesAccept(path)) {
        ShowMessage(GetText(TEXT_IMPORT_OWN_FILE));
        return false;
    }
    if (!d->TransferProfileFile(false, profile, path)) {
        ShowMessage(GetText(TEXT_EXPORT_FAILED));
        return false;
    }
    return true;
}

bool TForm1::ImportProfile(int profile)
{
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    if (!d)
        return false;
    if (profile < 0)
        profile = d->CurrentProfile;
    const QString path = fileDialog(false, ProfileFileFilter(d), d->GetProfileFileExt(), QString());
    if (path.isEmpty())
        return false;
    if (!AllDevicesAccept(path)) {
        ShowMessage(GetText(TEXT_IMPORT_OWN_FILE));
        return false;
    }
    if (!d->TransferProfileFile(true, profile, path)) {
        ShowMessage(GetText(TEXT_IMPORT_INVALID_FILE));
        return false;
    }
    d->SaveProfileFiles(profile);
    // Macros of imported key records join the library once it exists; the
    // keyboard keeps no key records, so nothing is adopted for it.
    SelectDeviceProfile(-1, ActiveDeviceIndex);
    return true;
}

QString TForm1::RunFileDialog(bool save, const QString& filter, const QString& defaultExt, const QString& proposed)
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultExt.mid(1));
    // Every profile file in the configuration folder is one of ours, which
    // import and export refuse: start where the user keeps files instead.
    dialog.setDirectory(dialogFolder_.isEmpty() ? QDir::homePath() : dialogFolder_);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    // A switch now would change the profile the chosen file is meant for.
    ProgramWatchPause pause;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    dialogFolder_ = dialog.directory().absolutePath();
    return dialog.selectedFiles().first();
}

// The "Light Sync" element: the light sync editor on the record of this run,
// and the device kinds it offers as devices come and go.
#include "app/shell/form1.h"

#include "devices/light_sync_dispatch.h"
#include "dialogs/form_edit.h"
#include "dialogs/forms.h"
#include "skin/names/skin_names.h"

void TForm1::OpenLightSync()
{
    TFormEdit* editor = FormEdit();
    if (editor && lightSync_) {
        editor->SetLightSyncKinds(LightSyncKindsPresent());
        LightSyncRecord& working = lightSync_->BeginEdit();
        if (editor->RunLightSyncDialog(QString::fromLatin1(skin_names::synchronize::FILE_NAME), working) == 1) {
            // The record is in use for this run either way; the user learns
            // that it will not be there at the next start.
            QString error;
            if (!lightSync_->CommitEdit(&error))
                ReportSaveFailure({error});
        }
    }
    SyncDeviceTicks(-1);
}

void TForm1::LightSyncKindsChanged()
{
    if (TFormEdit* editor = FormEdit())
        editor->SetLightSyncKinds(LightSyncKindsPresent());
}

/*
 * Links the library's marking to the badge: the count is shown only when marking produced one.
 */
#include "dialogs/update/update_marks.h"

#include "devices/firmware_update.h"
#include "dialogs/dialog_host.h"

bool MarkFirmwareUpdatesAndShow()
{
    const std::optional<int> marked = MarkFirmwareUpdates();
    if (!marked)
        return false;
    if (DialogHost* host = Dialogs())
        host->SetNewVersionCount(*marked);
    return true;
}

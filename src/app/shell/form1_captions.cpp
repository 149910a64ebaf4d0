// The page tabs and captions that describe the active device.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "app/texts/languages.h"
#include "platform/qel_files.h"
#include "platform/qel_text.h"
#include "skin/t_skin.h"

namespace {

// Tab element names in page order: index k names the tab of page k, and the same k is passed to
// GetPageId for its text.
const char* const kTabNames[4] = {"Page1", "Page2", "Page3", "Page4"};

} // namespace

// Shows one tab for each page of the active device, up to four, hides and renames the rest, then
// sets every tab's text from the device's page ids.
void TForm1::UpdatePageTabs()
{
    if (!mainSkin_)
        return;
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    // Only pages that exist get a tab: a tab for light sync would lead to a
    // page no device has and show "[???]" as its name.
    const int count = d ? std::min(static_cast<int>(d->GetPageTable().size()), 4) : 0;
    // Every tab is first painted with PaintHidden set and Visible cleared, so a tab that stays
    // hidden leaves nothing on the skin; the flag is cleared once it has been painted.
    for (TSkinButton* tab : PageElements) {
        if (!tab)
            continue;
        tab->PaintHidden = true;
        tab->Visible = false;
        mainSkin_->PaintButton(tab);
        tab->PaintHidden = false;
    }
    for (int k = 0; k < 4; ++k) {
        TSkinButton* tab = PageElements[static_cast<size_t>(k)];
        if (!tab)
            continue;
        if (k < count) {
            // A tab taken out of the lookups gets its name back.
            tab->Name = QLatin1String(kTabNames[k]);
            mainSkin_->SetButtonVisible(tab->Name, true);
        } else {
            // An unused tab gets a name that no "PageN" lookup matches, with k keeping the names
            // distinct; a device with two pages leaves tabs 3 and 4 as "[Qel-Remove-Page-2]" and
            // "[Qel-Remove-Page-3]".
            tab->Name = QStringLiteral("[Qel-Remove-Page-%1]").arg(k);
            mainSkin_->SetButtonVisible(tab->Name, false);
        }
    }
    // Texts are set by the names in kTabNames; without an active device each tab gets the text for
    // id -1.
    for (int k = 0; k < 4; ++k)
        mainSkin_->SetButtonText(QLatin1String(kTabNames[k]), GetText(d ? d->GetPageId(k) : -1));
    mainSkin_->Redraw();
}

// Returns "---" when there is no device or its version is negative, and "(Virtual Device)" for a
// closed device unless a firmware update is running; otherwise the version is formatted as 16
// bits.
QString TForm1::FirmwareText(int device) const
{
    TClassDevice* d = DeviceAt(device);
    if (!d)
        return QStringLiteral("---");
    if (!d->IsOpen() && !FirmwareUpdating())
        return QStringLiteral("(Virtual Device)");
    if (d->FirmwareVersion < 0)
        return QStringLiteral("---");
    return QelVersionText(static_cast<uint16_t>(d->FirmwareVersion));
}

void TForm1::RefreshDeviceCaptions()
{
    if (!mainSkin_)
        return;
    TSkin* s = mainSkin_;
    // Counts the ready devices, so the device switching elements below are enabled only when there
    // are at least two.
    int available = 0;
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)]; d && d->IsAvailable(true))
            ++available;
    TClassDevice* d = DeviceAt(ActiveDeviceIndex);
    if (!d)
        return;
    // Shows "---" for firmware unless the active device is available and ready.
    const QString firmware = d->IsAvailable(true) ? FirmwareText(ActiveDeviceIndex) : QStringLiteral("---");
    // A page that was asked for but is not shown yet wins over the current one, so the caption
    // matches the page about to appear.
    const int page = d->RequestedPage >= 0 ? d->RequestedPage : d->CurrentPage;
    s->SetButtonText("Page Caption", GetText(d->GetPageCaptionId(page)));
    QString name;
    d->GetDeviceName(name);
    s->SetButtonText("Device Caption1", name);
    s->SetButtonText("Device Caption", name);
    // Accepted firmware shows the name in three colors; otherwise the plain name takes the color
    // 0x0000FF, which is also the HW Version color below.
    if (d->FirmwareAccepted) {
        s->SetCaption3Colors("Device Select Popup", name, 0, 14, 0x808080, 0xC0C0C0, 0xFFFFFF, 1, false, true, false);
    } else {
        s->SetButtonText("Device Select Popup", name);
        s->SetButtonTextColor("Device Select Popup", 0x0000FF, true);
    }
    const QString program = QelGetFileVersion();
    s->SetButtonText("SW/FW Version",
                     QStringLiteral("%1: %2, FW: %3").arg(options_.demo ? "DEMO-SW" : "SW", program, firmware));
    s->SetButtonText("HW Version", QStringLiteral("FW: %1").arg(firmware));
    s->SetButtonTextColor("HW Version", d->FirmwareAccepted ? 0xFFFFFF : 0x0000FF, true);
    s->SetButtonsEnabled({"Next Device Page", "Prev Device Page", "Device Select Popup"}, available > 1);
    s->SetButtonEnabled("Light Sync", d->SupportsLightSync());
    RefreshUpdateElements();
    s->ShowPicture("Device Image", options_.skinsFolder, d->GetDeviceImageFile());
    // An empty warning clears the caption; text 265 for unaccepted firmware takes precedence over
    // text 284 for a hardware error on an open device.
    QString warning;
    if (!d->FirmwareAccepted)
        warning = GetText(265);
    else if (d->IsOpen() && d->HardwareError)
        warning = GetText(284);
    s->SetButtonText("Not Support Caption", warning);
}

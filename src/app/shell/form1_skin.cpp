// The main skin: building it with the device pages, setting its elements up,
// and what a click on each element does.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "app/texts/languages.h"
#include "platform/qel_tick.h"
#include "skin/caption_colors.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QApplication>
#include <QScreen>

namespace {

// The click table: a clicked element's position in the first 21 names.
const QStringList kClickNames = {
    "Min",      "Exit",           "Ok",           "Apply",         "Cancel",             "Help",
    "Web",      "Page Pos",       "Language",     "Prev Device Page", "Next Device Page", "Profile Select",
    "Profile Management", "Update Tool", "Device Select Popup", "RESET DEFAULT", "Reset", "Import",
    "Export",   "Light Sync",     "Update Button",
};
// The order of the four tab names is the page index: it selects the PageElements slot and is the
// page that SelectDevicePage gets in the default click case.
const QStringList kPageTabs = {"Page1", "Page2", "Page3", "Page4"};

using caption_color::GREY;
using caption_color::SILVER;
using caption_color::WHITE;
constexpr QelColor RED = 0x0000FF;
using caption_color::DARK_GREY;
constexpr QelColor YELLOW = 0x00FFFF;
constexpr int BOLD = 1;
constexpr int REGULAR = 0;

} // namespace

// Returns false with skinFailure_ holding what failed to load, either skin_main.ini or one
// device's page folder. On success the window is placed and sized from the skin, every device has
// pages built, and the first device is active.
bool TForm1::BuildMainSkin()
{
    // Device pages and the page tab pointers belong to the old skin, so they are dropped together
    // with it before a new one is created.
    delete mainSkin_;
    mainSkin_ = nullptr;
    PageElements.fill(nullptr);
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->FreePages();

    // Every click on an element of this skin goes to OnMainSkinClick.
    mainSkin_ = TSkin::Create(options_.skinsFolder, QStringLiteral("skin_main.ini"), this, image1_,
                              [this](TSkin* skin, TSkinButton* element) { OnMainSkinClick(skin, element); });
    if (!mainSkin_) {
        skinFailure_ = options_.skinsFolder + QStringLiteral("skin_main.ini");
        return false;
    }
    // A move is handled later, through a posted MSG_SKIN_MOVED message, not inside the skin's own
    // callback.
    mainSkin_->OnMoved = [this](TSkin*) { PostMessage(MSG_SKIN_MOVED, 0, AppHandle()); };
    // Without a primary screen, a 1920x1080 desktop at the origin is assumed.
    const QRect desk = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1920, 1080);
    // QRect::right() and bottom() are inclusive, hence the +1. A 1920-wide screen at x 0 has
    // right() 1919 and is passed as 1920.
    mainSkin_->PlaceWindow(desk.left(), desk.top(), desk.right() + 1, desk.bottom() + 1, true, 0xFFFFFF);
    setFixedSize(image1_->size());

    // The hidden "Page Pos" element only marks where device pages go: its top-left corner is the
    // origin for every device's BuildPages. If the skin lacks it, no pages are built and the build
    // still succeeds.
    if (TSkinButton* pos = mainSkin_->FindButton(QStringLiteral("Page Pos"))) {
        const int left = pos->BaseRect.left;
        const int top = pos->BaseRect.top;
        mainSkin_->SetButtonVisible(QStringLiteral("Page Pos"), false);
        for (int i = 0; i < DeviceCount; ++i) {
            // Pending events run between devices while their pages load.
            QCoreApplication::processEvents();
            TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
            if (d && !d->BuildPages(options_.skinsFolder, left, top)) {
                QString name;
                d->GetDeviceName(name);
                // The device name is used twice. A device named X gives the skins folder followed
                // by "X/ (the X pages)".
                skinFailure_ = options_.skinsFolder + QStringLiteral("%1/ (the %1 pages)").arg(name);
                return false;
            }
        }
    }
    SetUpMainSkinElements();
    // The pages are new, so the first device in the table is made active.
    ActiveDeviceIndex = 0;
    return true;
}

// Dereferences mainSkin_ without a check, so it must follow a successful TSkin::Create, as in
// BuildMainSkin.
void TForm1::SetUpMainSkinElements()
{
    TSkin* s = mainSkin_;
    s->SetCaption3Colors("Language", QString(), 0, 10, GREY, SILVER, RED, BOLD, false, false, false);
    s->MakeCheckButtons(kPageTabs, 0);
    for (int k = 0; k < 4; ++k) {
        TSkinButton* tab = s->FindButton(kPageTabs[k]);
        // A tab missing from the skin leaves its PageElements slot null, and the loop goes on to
        // the next one.
        PageElements[static_cast<size_t>(k)] = tab;
        if (!tab)
            continue;
        s->SetButtonCaption4Colors(tab, QString(), 0, 14, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, false, false);
        // The tabs start hidden. Paint-hidden is switched on only around the hiding call and
        // switched off again afterwards.
        s->SetButtonPaintHidden(kPageTabs[k], true);
        s->SetButtonVisible(kPageTabs[k], false);
        s->SetButtonPaintHidden(kPageTabs[k], false);
    }
    // The profile menu is filled only when the skin has a "Profile Select" element.
    if (s->FindButton("Profile Select")) {
        FillProfileMenu();
        s->SetCaption4Colors("Profile Select", QString(), 0, 14, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, true,
                             false);
    }
    s->SetCaption4Colors("Profile Management", QString(), 0, 14, GREY, SILVER, RED, DARK_GREY, BOLD, false, true,
                         false);
    s->SetCaption("Device Caption1", QString(), 0, 10, GREY, BOLD, true, true, true);
    s->SetCaption("Device Caption", QString(), 1, 10, GREY, BOLD, true, false, true);
    s->SetCaption("Page Caption", QString(), -1, 10, GREY, BOLD, true, false, true);
    s->SetCaption3Colors("Device Select Popup", QString(), 0, 14, GREY, SILVER, WHITE, BOLD, false, true, false);
    s->SetCaption("SW/FW Version", QString(), -1, 10, WHITE, BOLD, true, true, true);
    s->SetCaption("SW Version", QString(), 0, 10, WHITE, BOLD, true, true, true);
    s->SetCaption("HW Version", QString(), 0, 10, WHITE, BOLD, true, false, true);
    s->SetCaption("Not Support Caption", QString(), 0, 14, YELLOW, BOLD, true, true, true);
    for (const char* name : {"Ok", "Apply", "Cancel", "Reset", "Import", "Export", "RESET DEFAULT"})
        s->SetCaption4Colors(name, QString(), 0, 12, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, false, false);
    s->SetCaption("Update Tool", QString(), 0, 7, WHITE, REGULAR, false, false, false);
    s->SetCaption4Colors("Update Button", QString(), 0, 12, YELLOW, SILVER, WHITE, DARK_GREY, BOLD, false, false,
                         false);
    // The button starts disabled. RefreshUpdateElements enables it once the active device is open
    // and has an update.
    s->SetButtonEnabled("Update Button", false);
    s->SetCaption4Colors("Light Sync", QString(), 0, 14, GREY, SILVER, WHITE, DARK_GREY, BOLD, false, true, false);
    s->MakePictureBox("Device Image", QString());
    s->SetCaption3Colors("Web", WebSite, 0, 10, GREY, SILVER, RED, BOLD, false, false, true);
}

// The element's name is looked up in kClickNames, and the case is its position there. Names not in
// that table fall to the default case, which tries the page tabs. A null element is ignored.
void TForm1::OnMainSkinClick(TSkin* skin, TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    const int index = SkinIndexOf(name, kClickNames);
    // May be null. Every case that uses it checks it first.
    TClassDevice* active = DeviceAt(ActiveDeviceIndex);
    switch (index) {
    case 0: // Min
        showMinimized();
        break;
    case 1: // Exit
    // Cancel closes like Exit, with nothing applied.
    case 4: // Cancel
        close();
        break;
    case 2: // Ok
    case 3: // Apply
        // Ok and Apply both write every device's settings and sync the ticks of all devices (-1).
        // Only Ok, index 2, then closes.
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
                d->Apply(true);
        SyncDeviceTicks(-1);
        if (index == 2)
            close();
        break;
    case 5: // Help
    // Help and Web both open WebSite, and only when an openUrl callback is set.
    case 6: // Web
        if (openUrl)
            openUrl(WebSite);
        break;
    case 8: // Language
        PopupAtElement(&languageMenu_, skin, name, [](QAction*, int tag) { Languages().SetLanguage(tag); }, false);
        ResetAllSkinsMouse();
        break;
    case 9:
        SelectPrevDevice();
        break;
    case 10:
        SelectNextDevice();
        break;
    case 11: // Profile Select
        PopupAtElement(&profileMenu_, skin, name,
                       [this](QAction*, int tag) { SelectDeviceProfile(tag, ActiveDeviceIndex); }, false);
        break;
    case 12: // Profile Management
        OpenProfileManager(0);
        break;
    case 13: // Update Tool: the list of pending updates, or a file for the active device
        // Uses the same rule that RefreshUpdateElements uses to enable this element.
        if (NewVersionCount > 0 || (active && active->IsOpen()))
            OpenUpdateWindow(false);
        break;
    case 20: // Update Button: the program's own firmware to the active device
        if (active && active->UpdateAvailable && active->IsOpen())
            OpenUpdateWindow(true);
        break;
    case 14: { // Device Select Popup
        // The menu is rebuilt on each click from the devices available at that moment. Each
        // action's data is the device's table index.
        deviceSelectMenu_.clear();
        for (int i = 0; i < DeviceCount; ++i) {
            TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
            if (!d || !d->IsAvailable(true))
                continue;
            QString caption;
            d->GetDeviceName(caption);
            deviceSelectMenu_.addAction(caption)->setData(i);
        }
        PopupAtElement(&deviceSelectMenu_, skin, name, [this](QAction*, int tag) {
            // If the chosen device cannot be selected, the next device is selected instead.
            if (!SelectDevice(tag, false))
                SelectNextDevice();
        }, false);
        break;
    }
    case 15: // RESET DEFAULT
        // The active device is reset only when the message returns 1 and a device is active. The
        // profile menu is refreshed afterwards.
        if (FormHint() && FormHint()->ShowSkinMessage(QStringLiteral("skin_message.ini"), GetText(138), GetText(90),
                                                      GetText(139)) == 1 &&
            active) {
            active->ResetToDefaults();
            RefreshProfileMenu();
        }
        break;
    case 16: // Reset
        // Every device is deactivated, and then the active device is selected again with true.
        for (int i = 0; i < DeviceCount; ++i)
            if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
                d->Deactivate(false);
        SelectDevice(ActiveDeviceIndex, true);
        break;
    case 17:
        ImportProfile(-1);
        break;
    case 18:
        ExportProfile(-1);
        break;
    case 19: // Light Sync
        if (active && active->SupportsLightSync())
            OpenLightSync();
        break;
    default: {
        const int page = SkinIndexOf(name, kPageTabs);
        if (page >= 0)
            SelectDevicePage(page);
        break;
    }
    }
}

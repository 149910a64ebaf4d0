// The main window's menus: the look every popup menu of the program takes,
// and the key assignment menu that device pages pop up for a key.
#include "app/shell/form1.h"

#include "app/services/popup_state.h"
#include "app/shell/key_assignment_menu.h"
#include "app/texts/languages.h"
#include "devices/device_table.h"
#include "devices/t_class_device.h"
#include "skin/skin_popup_menu.h"

namespace {

TClassDevice* ActiveDevice()
{
    return ActiveDeviceIndex >= 0 && ActiveDeviceIndex < DeviceCount
               ? DeviceTable[static_cast<size_t>(ActiveDeviceIndex)]
               : nullptr;
}

} // namespace

void TForm1::SetUpMenus()
{
    SkinPopupMenuSettings look;
    look.frameColor = 0x808080;
    look.backgroundColor = 0x323232;
    look.textColor = 0xC0C0C0;
    look.menuOpacity = 100;
    look.selectionOpacity = 100;
    look.disabledTextColor = 0x808080;
    look.defaultItemColor = 0xFFFFFF;
    look.highlightedTextColor = 0x0000FF;
    look.selectionFrameColor = 0x808080;
    look.selectionFillColor = 0x646464;
    SkinPopupMenuSetup(look);
    // Timers that must not disturb an open menu look at this flag.
    SkinPopupMenuSetNotify([](bool open) { SetPopupMenuOpen(open); });

    buttonConfig_ = std::make_unique<ButtonConfigMenu>();
    buttonConfig_->Relabel(GetText);
    // Whichever way the key assignment menu pops up, it shows what the
    // active device can do.
    services_->SetBeforePopup([this](QMenu* menu) {
        if (menu != buttonConfig_->Menu())
            return;
        TClassDevice* d = ActiveDevice();
        buttonConfig_->ApplyVisibility(d ? MenuCapabilitiesOf(*d) : MenuCapabilities{});
    });
}

void TForm1::PopupKeyAssignmentMenu(TSkin* skin, const QString& element, int key, std::function<void()> changed)
{
    buttonConfig_->Tag = key;
    PopupAtElement(buttonConfig_->Menu(), skin, element, [this, changed](QAction* item, int) {
        const int index = buttonConfig_->ItemOf(item);
        if (index < 0)
            return;
        const KeyActionBlock* tmpl = MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(index)]);
        if (tmpl && buttonConfig_->AssignKeyFunction(ActiveDevice(), index, buttonConfig_->Tag, *tmpl) && changed)
            changed();
    }, false);
}

/*
 * Picks a device's page view by the device object's concrete class, a TClassDevice5126 getting
 * KeyboardPages and a TClassDeviceR27QD getting DonglePages, and hands one view to each object of
 * the device table.
 */
#include "pages/page_views.h"

#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "devices/device_table.h"
#include "pages/dongle/dongle_pages.h"
#include "pages/keyboard/keyboard_pages.h"

std::unique_ptr<DevicePageView> CreateDevicePages(TClassDevice& device, PageHost& host, QWidget* owner)
{
    if (auto* keyboard = dynamic_cast<TClassDevice5126*>(&device))
        return std::make_unique<KeyboardPages>(*keyboard, host, owner);
    if (auto* dongle = dynamic_cast<TClassDeviceR27QD*>(&device))
        return std::make_unique<DonglePages>(*dongle, host, owner);
    return nullptr;
}

void AttachDevicePages(PageHost& host, QWidget* owner)
{
    // Empty slots of the table are skipped; a device of any other class gets null through
    // SetPageView, which drops the view it held before.
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->SetPageView(CreateDevicePages(*d, host, owner));
}

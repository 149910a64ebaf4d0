// The pages of each device model: the GUI gives every device object of the
// table the view of its pages, built on the main window's services.
#pragma once

#include "devices/device_page_view.h"

#include <memory>

class PageHost;
class QWidget;
class TClassDevice;

// Null for a model without pages of its own.
std::unique_ptr<DevicePageView> CreateDevicePages(TClassDevice& device, PageHost& host, QWidget* owner);

// Gives every object of the device table its pages (replacing earlier ones).
void AttachDevicePages(PageHost& host, QWidget* owner);

// The members of the device class that reach its pages. The pages are the
// GUI's (a view registered per device); without a view they do nothing.
#include "devices/t_class_device.h"

void TClassDevice::SetPageView(std::unique_ptr<DevicePageView> pages)
{
    pages_ = std::move(pages);
}

void TClassDevice::ShowPage(int i)
{
    i = MapPageIndex(i);
    if (i < 0)
        return;
    RequestedPage = i;
    if (i > 3 || !pages_ || !pages_->HasPage(i))
        return;
    pages_->BringToFront(i);
    CurrentPage = i;
    OnPageShown(i);
}

void TClassDevice::OnPageShown(int i)
{
    if (pages_)
        pages_->PageShown(i);
}

void TClassDevice::FreePages()
{
    if (pages_)
        pages_->Free();
}

void TClassDevice::SetPagesVisible(bool visible)
{
    if (pages_)
        pages_->SetVisible(visible);
}

void TClassDevice::ResetPagesMouse()
{
    if (pages_)
        pages_->ResetMouse();
}

void TClassDevice::SetPageFont(const QString& fontName, int charset)
{
    if (pages_)
        pages_->SetFont(fontName, charset);
}

void TClassDevice::RefreshTexts()
{
    if (pages_)
        pages_->RefreshTexts();
}

void TClassDevice::RestartPollTimer()
{
    if (pages_)
        pages_->RestartPolling();
}

// The members of the device class that handle its page skins.
#include "devices/t_class_device.h"

#include "skin/t_skin.h"

void TClassDevice::ShowPage(int i)
{
    i = MapPageIndex(i);
    if (i < 0)
        return;
    RequestedPage = i;
    if (i > 3 || !Pages[static_cast<size_t>(i)])
        return;
    Pages[static_cast<size_t>(i)]->BringToFront();
    CurrentPage = i;
    OnPageShown(i);
}

void TClassDevice::FreePages()
{
    for (TSkin*& page : Pages) {
        delete page;
        page = nullptr;
    }
}

void TClassDevice::ResetPagesMouse()
{
    for (TSkin* page : Pages)
        if (page)
            page->ResetMouse();
}

void TClassDevice::SetPageFont(const QString& fontName, int charset)
{
    for (TSkin* page : Pages)
        if (page)
            page->SetFont(fontName, charset);
}

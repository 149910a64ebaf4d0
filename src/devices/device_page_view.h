// What a device model asks of its pages. The pages are skinned windows of the
// GUI and live above the skin toolkit, out of the device library's sight: the
// GUI gives every device object a view of its pages, and without one (the
// command-line tool) the page operations of the model do nothing.
#pragma once

#include <QString>

class DevicePageView {
public:
    virtual ~DevicePageView() = default;

    // Builds the pages at (left, top) of the window they belong to; false
    // when one of them could not be built.
    virtual bool Build(const QString& skinFolder, int left, int top) = 0;
    virtual void Free() = 0;
    virtual bool HasPage(int page) const = 0;
    virtual void BringToFront(int page) = 0;
    // Only the active device's pages are on the window: the others are
    // hidden so that none of their controls can be reached.
    virtual void SetVisible(bool visible) = 0;
    // Forgets hover and press state, as when the mouse left the window.
    virtual void ResetMouse() = 0;
    virtual void SetFont(const QString& fontName, int charset) = 0;
    virtual void RefreshTexts() {}

    // The page is in front now; its controls are placed and refreshed.
    virtual void PageShown(int page) { (void)page; }
    // The model's settings changed: -1 for all pages, else the page whose
    // values changed.
    virtual void Refresh(int page) { (void)page; }
    // The device's own live state changed (the keyboard's LED colours):
    // pictures that show it read it again.
    virtual void RefreshDevicePicture() {}
    // Live pictures that poll the device start and stop with the device's
    // activation; a restart waits a whole interval again (after a drag).
    virtual void StartPolling() {}
    virtual void StopPolling() {}
    virtual void RestartPolling() {}
};

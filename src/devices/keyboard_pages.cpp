// The keyboard's pages and its LED picture.
#include "device_5126.h"

#include "t_skin.h"

bool TClassDevice5126::BuildPages(const QString& skinFolder, QWidget* owner, int left, int top)
{
    return TClassDevice::BuildPages(skinFolder, owner, left, top);
}

int TClassDevice5126::MapPageIndex(int i)
{
    LedTimer.start();
    return i;
}

void TClassDevice5126::OnPageShown(int) {}

void TClassDevice5126::RefreshTexts() {}

void TClassDevice5126::RestartPollTimer()
{
    if (LedTimer.isActive())
        LedTimer.start();
}

void TClassDevice5126::RefreshPages(int)
{
    // Nothing is shown while the pages do not exist (the command-line tool).
    if (!Pages[0] && !Pages[1] && !Pages[2])
        return;
}

void TClassDevice5126::RefreshLedPicture(bool)
{
    if (!KeyboardPicture || !LedLayoutValid)
        return;
}

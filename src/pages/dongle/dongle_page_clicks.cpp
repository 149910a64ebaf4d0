// A click on a mouse button of the assignment page: the key assignment menu
// for that button, unless it is the mouse's last left click.
#include "pages/dongle/dongle_pages.h"

#include "devices/device_host.h"
#include "devices/device_r27qd.h"
#include "pages/page_host.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

namespace dassign = skin_names::r27qd_assignment;

namespace {

constexpr int TEXT_ONE_BUTTON_MUST_CLICK = 240;

// The button of an element "Btn1".."Btn16" (0..15); -1 for other names.
int ButtonOfElement(const QString& name)
{
    if (!name.startsWith(QLatin1String("Btn")))
        return -1;
    bool ok = false;
    const int n = name.mid(3).toInt(&ok);
    // "Btn01" is no button element: the number must be written plainly.
    if (!ok || n < 1 || n > DONGLE_BUTTON_COUNT || name != QStringLiteral("Btn%1").arg(n))
        return -1;
    return n - 1;
}

} // namespace

void DonglePages::OnDongleAssignmentClick(TSkin* s, TSkinButton* element)
{
    if (!element || !s || s != Page(ASSIGNMENT))
        return;
    const int a = ButtonOfElement(element->Name);
    if (a < 0)
        return;
    if (!dongle_.HasOtherLeftClick(a)) {
        Host()->ShowMessage(host_.Text(TEXT_ONE_BUTTON_MUST_CLICK));
        return;
    }
    host_.PopupKeyAssignmentMenu(s, element->Name, a, [this, a] { RefreshButtonCaptions(a); });
}

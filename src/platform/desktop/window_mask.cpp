#include "platform/desktop/window_mask.h"

#include "platform/mask_region.h"

#include <QRegion>
#include <QWidget>

bool QelSetWindowMask(QWidget* window, const QString& maskPath, QelColor transparent)
{
    if (!window)
        return false;
    const std::optional<std::vector<QRect>> rects = BuildMaskRects(maskPath, transparent);
    if (!rects || rects->empty())
        return false;
    // The runs come sorted by row and then by column and never overlap, the
    // banded form QRegion takes as it is.
    QRegion region;
    region.setRects(rects->data(), static_cast<int>(rects->size()));
    window->setMask(region);
    window->update();
    return true;
}

/*
 * Turns a skin into a window outline. SkinColorKeyRegion collects each row's runs of non-key
 * pixels and hands them to QRegion in one call. ApplySkinWindowShape prefers a mask file, else
 * masks the window to that region shifted by the picture's offset, else clears the mask.
 */
#include "skin/skin_window_shape.h"

#include "platform/desktop/window_mask.h"

#include <QFileInfo>
#include <QWidget>

#include <vector>

QRegion SkinColorKeyRegion(const QelBitmap& picture, QelColor key)
{
    std::vector<QRect> runs;
    for (int y = 0; y < picture.Height(); ++y) {
        int start = -1;
        // x runs one column past the edge and counts there as a key pixel, so a run touching the
        // right edge is still closed: width 4, row K O O O stores (1, y, 3, 1).
        for (int x = 0; x <= picture.Width(); ++x) {
            const bool opaque = x < picture.Width() && picture.Pixel(x, y) != key;
            if (opaque && start < 0)
                start = x;
            else if (!opaque && start >= 0) {
                runs.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    // One-pixel-high runs, sorted by row then column, never overlapping: the
    // banded form QRegion takes as it is.
    if (!runs.empty())
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

bool ApplySkinWindowShape(QWidget* window, const QString& maskPath, QelColor maskColor,
                          std::optional<QelColor> transparent, const QelBitmap* picture, QPoint offset)
{
    if (!window)
        return false;
    // A mask path that names a file the platform helper cannot use gives false and a whole window;
    // the key colour is not tried then.
    if (!maskPath.isEmpty() && QFileInfo(maskPath).isFile()) {
        if (QelSetWindowMask(window, maskPath, maskColor))
            return true;
        window->clearMask();
        return false;
    }
    if (transparent && picture) {
        const QRegion region = SkinColorKeyRegion(*picture, *transparent).translated(offset);
        if (!region.isEmpty()) {
            window->setMask(region);
            window->update();
            return true;
        }
    }
    window->clearMask();
    window->update();
    return true;
}

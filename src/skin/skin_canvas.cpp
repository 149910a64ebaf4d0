/*
 * Copies areas of a look image into the work bitmap at the same coordinates and marks them dirty.
 * A plain rectangle takes one copy; slanted edges are copied row by row, with SkinSlantRow giving
 * each row's span.
 */
#include "skin/skin_canvas.h"

#include <algorithm>

void SkinCanvas::CopyArea(SkinLook look, const SkinRect& r, int slantLeft, int slantRight)
{
    CopyArea(images.Look(look), r, slantLeft, slantRight);
}

void SkinCanvas::CopyArea(const QelBitmap* from, const SkinRect& r, int slantLeft, int slantRight)
{
    // A missing image, a missing work bitmap or an empty area leaves everything unchanged,
    // including the dirty state.
    if (!from || !work || r.IsEmpty())
        return;
    MarkDirty(r.ToQRect());
    if (slantLeft == 0 && slantRight == 0) {
        work->CopyFrom(*from, r.ToQRect(), r.left, r.top);
        return;
    }
    // Only the rows of the picture: an element may reach far beyond it.
    const int top = std::max(r.top, 0);
    const int bottom = std::min(r.bottom, work->Height());
    for (int y = top; y < bottom; ++y) {
        int left = 0;
        int right = 0;
        SkinSlantRow(r, slantLeft, slantRight, y, &left, &right);
        // Rows where the slants cross or meet copy nothing.
        if (right > left)
            work->CopyFrom(*from, QRect(left, y, right - left, 1), left, y);
    }
}

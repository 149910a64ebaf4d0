#include "skin/skin_canvas.h"

void SkinCanvas::CopyArea(SkinLook look, const SkinRect& r, int slantLeft, int slantRight)
{
    CopyArea(images.Look(look), r, slantLeft, slantRight);
}

void SkinCanvas::CopyArea(const QelBitmap* from, const SkinRect& r, int slantLeft, int slantRight)
{
    if (!from || !work || r.IsEmpty())
        return;
    dirty = true;
    if (slantLeft == 0 && slantRight == 0) {
        work->CopyFrom(*from, r.ToQRect(), r.left, r.top);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        int left = 0;
        int right = 0;
        SkinSlantRow(r, slantLeft, slantRight, y, &left, &right);
        if (right > left)
            work->CopyFrom(*from, QRect(left, y, right - left, 1), left, y);
    }
}

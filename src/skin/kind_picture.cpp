// Picture boxes: a picture file shown over an area of the skin.
#include "platform/image_loader.h"
#include "skin/skin_canvas.h"
#include "skin/skin_definition.h"
#include "skin/t_skin.h"

#include <algorithm>

void TSkin::MakePictureBox(const QString& name, const QString& areaName)
{
    TSkinButton* b = FindButton(name);
    if (!b)
        return;
    TSkinButton* area = FindButton(areaName);
    b->SourceRect = SkinRect{};
    if (area) {
        area->Visible = false;
        b->SourceRect = area->MainPart.rect;
    }
    b->Kind = SKIN_KIND_PICTURE;
    b->Enabled = false;
}

void TSkin::ShowPicture(const QString& name, const QString& folder, const QString& file)
{
    TSkinButton* b = FindButton(name);
    if (!b || b->Kind != SKIN_KIND_PICTURE || !canvas_.Ready())
        return;
    const QString full = SkinJoinPath(folder, file);
    if (full == b->ShownFile)
        return;
    SkinRect dest = b->MainPart.rect;
    const std::unique_ptr<QelBitmap> picture = LoadSkinImage(full, 0, 0);
    b->ShownFile = full;

    if (!picture) {
        canvas_.CopyArea(SkinLook::Normal, dest); // the background shows again
        Present(true);
        return;
    }
    SkinRect src = b->SourceRect;
    if (src.IsEmpty() || src.left >= dest.Width() || src.top >= dest.Height())
        src = SkinRect{0, 0, dest.Width(), dest.Height()};
    if (picture->Width() < dest.Width())
        dest.right = dest.left + picture->Width();
    if (picture->Height() < dest.Height())
        dest.bottom = dest.top + picture->Height();
    // A source running past the picture is moved back onto it, but never
    // before its first pixel: a picture smaller than the box shows whole.
    if (src.Width() < dest.Width())
        dest.right = dest.left + src.Width();
    else if (picture->Width() < src.right)
        src.left = std::max(0, src.left - (src.right - picture->Width()));
    if (src.Height() < dest.Height())
        dest.bottom = dest.top + src.Height();
    else if (picture->Height() < src.bottom)
        src.top = std::max(0, src.top - (src.bottom - picture->Height()));
    canvas_.work->CopyFrom(*picture, QRect(src.left, src.top, dest.Width(), dest.Height()), dest.left, dest.top);
    canvas_.MarkDirty(QRect(dest.left, dest.top, dest.Width(), dest.Height()));
    Present(true);
}

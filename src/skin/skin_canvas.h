// The work bitmap of a skin with the images it is composed from, and the
// area copies that every element look is made of.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/skin_font.h"
#include "skin/skin_images.h"
#include "skin/skin_rect.h"

#include <QRect>
#include <QString>

#include <memory>

class SkinCanvas {
public:
    SkinImages images;
    std::unique_ptr<QelBitmap> work; // the composed look the view shows
    QString fontName = SKIN_DEFAULT_FONT_FAMILY;
    int charset = SKIN_DEFAULT_CHARSET;
    bool dirty = false; // the work bitmap changed since it was last presented
    // Where it changed; `dirtyAnywhere` when a change could not say where.
    QRect dirtyArea;
    bool dirtyAnywhere = false;

    void MarkDirty(const QRect& area)
    {
        dirty = true;
        dirtyArea |= area;
    }
    void MarkDirtyAnywhere()
    {
        dirty = true;
        dirtyAnywhere = true;
    }
    void ClearDirty()
    {
        dirty = false;
        dirtyAnywhere = false;
        dirtyArea = QRect();
    }

    bool Ready() const { return work && images.normal; }

    // Copies r from the image of that look into the work bitmap at the same
    // place; with slants, row by row between the slanted edges.
    void CopyArea(SkinLook look, const SkinRect& r, int slantLeft = 0, int slantRight = 0);
    void CopyArea(const QelBitmap* from, const SkinRect& r, int slantLeft = 0, int slantRight = 0);
};

// Rubber-band selection: a frame dragged over the skin checks the elements
// whose centres it covers (Ctrl toggles them instead).
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <algorithm>

void TSkin::RubberBand(bool apply)
{
    if (!RubberBandEnabled || !view_)
        return;
    const QPoint a = view_->mapFromGlobal(dragOrigin_);
    const QPoint c = view_->mapFromGlobal(probe_.cursorPos());
    // Kept one pixel inside the image so the frame stays visible.
    SkinRect r{std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
    r.left = std::max(r.left, 1);
    r.top = std::max(r.top, 1);
    r.right = std::min(r.right, view_->width() - 1);
    r.bottom = std::min(r.bottom, view_->height() - 1);
    const bool ctrl = probe_.controlDown && probe_.controlDown();
    const auto selected = [&r](const TSkinButton& b) {
        const QPoint centre = b.BaseRect.Centre();
        return centre.x() >= r.left && centre.x() <= r.right && centre.y() >= r.top && centre.y() <= r.bottom;
    };

    if (apply) {
        for (const auto& b : buttons_) {
            if (!b->Enabled)
                continue;
            b->MainPart.hovered = false;
            if (selected(*b))
                b->Down = ctrl ? !b->Down : true;
            else if (!ctrl)
                b->Down = false;
        }
        for (const auto& b : buttons_)
            PaintButton(b.get());
        Present(true);
        if (onClick_)
            CallOnClick(nullptr);
        return;
    }

    // Show each element as the selection would leave it; the check states
    // themselves change only on release. Hovered stands for "will be checked".
    for (const auto& b : buttons_) {
        if (!b->Enabled)
            continue;
        const bool sel = selected(*b);
        const bool wasDown = b->Down;
        if (sel && wasDown) {
            b->Down = false;
            b->MainPart.hovered = !ctrl;
        } else {
            b->MainPart.hovered = sel;
        }
        PaintButton(b.get());
        b->Down = wasDown;
    }
    Present(true);
    view_->SetRubberBand(r.ToQRect());
}

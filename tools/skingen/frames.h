// The face under all elements: the window (main window and dialogs, with cut
// corners, a carbon header and footer), or the flat surface of a page that
// sits inside another skin.
#pragma once

#include "skin_source.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// The window outline in picture coordinates; the whole picture for pages.
QPainterPath WindowShape(const SkinSource& s);
bool HasWindowShape(const SkinSource& s);

void PaintFrame(QPainter& p, const SkinSource& s);

// The Mask image: white (cut away) outside the outline, black inside.
QImage RenderShapeMask(const SkinSource& s);

// The carbon weave of headers and footers, as a brush.
QBrush CarbonBrush();

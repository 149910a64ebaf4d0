// Composing an element's look into the work bitmap, by kind.
#pragma once

#include "skin/skin_rect.h"

class SkinCanvas;
class TSkinButton;

// The whole element: body, caption, colour, partner area. partner is the
// element found by b's partner name, if any. Picture boxes are left alone.
void PaintSkinButton(SkinCanvas& canvas, const TSkinButton& b, const TSkinButton* partner);

// Bodies and extras of the kinds that draw more than one copied area.
void PaintSpinBody(SkinCanvas& canvas, const TSkinButton& b);
void PaintSliderBody(SkinCanvas& canvas, const TSkinButton& b);
void PaintProgressBody(SkinCanvas& canvas, const TSkinButton& b);
void PaintColorBox(SkinCanvas& canvas, const TSkinButton& b);
void PaintColorOverlay(SkinCanvas& canvas, const TSkinButton& b, const SkinRect& area);

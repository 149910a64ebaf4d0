// Decor: everything of a skin that is not an element (panels, rules, the
// emblem, the keyboard and the mouse). It is part of every state image and of
// the Hide image, since it lies under the elements.
#pragma once

#include "skin_source.h"

#include <QPainter>

// `lit` receives the lit parts (black) for the ColorMask; may be null.
// False with a message for an unknown decor type.
bool PaintDecor(QPainter& p, QPainter* lit, const DecorItem& item, const SkinSource& skin, QString& error);

// The brand emblem (three red blades) in a square box.
void PaintEmblem(QPainter& p, const QRectF& box, bool unplugged = false);

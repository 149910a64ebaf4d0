// Element styles: how one element looks in each state image. A style draws
// only inside its element's rectangle, never text: captions belong to the
// program, which draws them in the caption rectangle in three languages.
#pragma once

#include "look.h"
#include "skin_source.h"

#include <QPainter>
#include <QString>

// Paints the element's body for one look onto a copy of the window background.
// `variant` selects an alternative drawing for exported images (the update
// badge, the device pictures); empty for the definition file's own images.
void PaintElement(QPainter& p, const SkinElement& e, Look look, const QString& variant = QString());

// False with a message when the style is unknown or its params or its
// caption rectangle do not fit the style (a caption over an indicator, a
// slider shorter than its thumb, an unknown icon).
bool CheckElementStyle(const SkinElement& e, QString& error);

// Element captions: drawing them into the work bitmap, and laying them out
// (the clickable area of auto-sized captions, and whether the text fits).
#pragma once

#include "skin/skin_font.h"

#include <QColor>
#include <QString>

class SkinCanvas;
class TSkinButton;

// Draws b's caption with a font state (normally one of b's own, for a
// partner one chosen by the linked element's state). Hidden elements show
// no caption: their area shows the hide look.
void DrawSkinCaption(SkinCanvas& canvas, const TSkinButton& b, bool visible, const SkinFontState& font);

// Lays out the main part for a new text (auto size) and sets Truncated.
void LayoutSkinCaption(const SkinCanvas& canvas, TSkinButton& b, const QString& text);

inline QColor SkinQColor(QelColor c)
{
    return QColor(QelRed(c), QelGreen(c), QelBlue(c));
}

// Turns one skin source into its pictures: the state images, Hide, the
// ColorMask and the window Mask, plus the element images other files name.
#pragma once

#include "skin_source.h"

#include <QImage>

struct RenderedSkin {
    QImage background;      // frame and decor: the Hide image
    QImage looks[4];        // Normal, Over, Down, Disable (in Look order)
    QImage colorMask;       // lit parts black on white
    QImage shapeMask;       // window outline: black inside, white outside
};

// Checks the source (styles, overlaps, lit parts outside the LED elements)
// and draws everything.
bool RenderSkin(const SkinSource& source, RenderedSkin& out, QString& error);

// Writes the definition file and every image its [SCREEN] names under
// skinsRoot, and the element exports (paths relative to skinsRoot).
bool WriteSkin(const SkinSource& source, const RenderedSkin& skin, const QString& skinsRoot, QStringList& written,
               QString& error);

// One element alone on its background, for exports and previews.
QImage RenderElementImage(const SkinSource& source, const RenderedSkin& skin, const SkinElement& e, int look,
                          const QString& variant);

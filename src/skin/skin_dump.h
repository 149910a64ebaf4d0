// A skin definition file as the toolkit reads it, as text for skin authors.
#pragma once

#include <QString>

// One line per element (name, rectangle, caption rectangle, slants,
// one-shot), then the [SCREEN] images with whether each was found, and the
// transparent colour. Rectangles are left,top,right,bottom with right and
// bottom exclusive. A first line "error: ..." when no skin can be built.
QString DumpSkinDefinition(const QString& skinFolder, const QString& definitionFile);

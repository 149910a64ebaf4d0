// PNG previews for looking at the skin set: each skin in its four looks
// with the caption rectangles marked, and the main window with every device
// page placed at "Page Pos" the way the program composes them.
#pragma once

#include "skin_render.h"
#include "skin_source.h"

#include <QString>

#include <map>

struct GeneratedSkin {
    SkinSource source;
    RenderedSkin images;
};

// Keyed by relative path ("V618/skin_keyboard.ini"); skinsFolder holds the
// generated pictures (the device pictures are read back from there).
bool WritePreviews(const QString& folder, const QString& skinsFolder, const std::map<QString, GeneratedSkin>& skins,
                   QString& error);

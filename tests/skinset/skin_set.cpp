/*
 * Loads skin pictures, compares or counts pixels inside a rectangle whose right and bottom edges
 * are exclusive, and reads a skin definition from the generated skins folder.
 */
#include "skin_set.h"

#include "platform/image_loader.h"

#include <gtest/gtest.h>

std::unique_ptr<QelBitmap> LoadPicture(const QString& path)
{
    return LoadSkinImage(path, 0, 0);
}

bool SameRegion(const QelBitmap& a, const QelBitmap& b, const Edges& r)
{
    // An empty rectangle runs no loop, so two pictures count as the same there.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

int CountColor(const QelBitmap& bmp, const Edges& r, QelColor color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += bmp.Pixel(x, y) == color ? 1 : 0;
    return n;
}

std::optional<SkinDefinition> ReadSkin(std::string_view file)
{
    auto d = ReadSkinDefinition(SkinsFolder(), Q(file));
    // ADD_FAILURE records the failure without stopping the test, so callers still receive the
    // empty result and must check it themselves.
    if (!d)
        ADD_FAILURE() << "cannot read " << file << " or its Normal image";
    return d;
}

// The pictures of one skin: the full-window state images and the slider thumbs.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

#include <array>
#include <memory>

struct SkinDefinitionFile;

// Which full-window image an area is copied from.
enum class SkinLook { Normal, Over, Down, Disable, Hide };

constexpr int SKIN_THUMB_PAIRS = 4;

class SkinImages {
public:
    std::unique_ptr<QelBitmap> normal;
    std::unique_ptr<QelBitmap> over;
    std::unique_ptr<QelBitmap> down;
    std::unique_ptr<QelBitmap> disable;
    std::unique_ptr<QelBitmap> hide;
    std::unique_ptr<QelBitmap> colorMask;

    // [pair][0 normal, 1 disabled]; pairs 0 and 1 are horizontal thumbs,
    // 2 and 3 vertical ones. Each colour is the image's see-through colour.
    std::array<std::array<std::unique_ptr<QelBitmap>, 2>, SKIN_THUMB_PAIRS> thumbs;
    std::array<std::array<QelColor, 2>, SKIN_THUMB_PAIRS> thumbColors{};

    // A state image, or the normal image where the skin has none.
    const QelBitmap* Look(SkinLook look) const;

    // The state image to paint into, made from the normal image when the
    // skin has none yet, so that a per-element replacement has somewhere to go.
    QelBitmap* Writable(SkinLook look);

    // The state images named by the definition file, cut to the clip size.
    void LoadStates(const SkinDefinitionFile& def, int clipWidth, int clipHeight);
    // The eight thumb images of the skin folder and their probe colours.
    void LoadThumbs(const QString& skinFolder);

    // File names of the thumb images, [pair][normal, disabled].
    static const std::array<std::array<const char*, 2>, SKIN_THUMB_PAIRS>& ThumbFileNames();
};

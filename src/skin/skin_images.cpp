#include "skin/skin_images.h"

#include "platform/image_loader.h"
#include "skin/skin_definition.h"

const QelBitmap* SkinImages::Look(SkinLook look) const
{
    const QelBitmap* chosen = nullptr;
    switch (look) {
    case SkinLook::Normal: chosen = normal.get(); break;
    case SkinLook::Over: chosen = over.get(); break;
    case SkinLook::Down: chosen = down.get(); break;
    case SkinLook::Disable: chosen = disable.get(); break;
    case SkinLook::Hide: chosen = hide.get(); break;
    }
    return chosen ? chosen : normal.get();
}

QelBitmap* SkinImages::Writable(SkinLook look)
{
    std::unique_ptr<QelBitmap>* slot = nullptr;
    switch (look) {
    case SkinLook::Normal: return normal.get();
    case SkinLook::Over: slot = &over; break;
    case SkinLook::Down: slot = &down; break;
    case SkinLook::Disable: slot = &disable; break;
    case SkinLook::Hide: slot = &hide; break;
    }
    if (!*slot && normal)
        *slot = normal->Clone();
    return slot->get();
}

void SkinImages::LoadStates(const SkinDefinitionFile& def, int clipWidth, int clipHeight)
{
    over = LoadSkinImage(def.over, clipWidth, clipHeight);
    down = LoadSkinImage(def.down, clipWidth, clipHeight);
    disable = LoadSkinImage(def.disable, clipWidth, clipHeight);
    hide = LoadSkinImage(def.hide, clipWidth, clipHeight);
    colorMask = LoadSkinImage(def.colorMask, clipWidth, clipHeight);
}

const std::array<std::array<const char*, 2>, SKIN_THUMB_PAIRS>& SkinImages::ThumbFileNames()
{
    static const std::array<std::array<const char*, 2>, SKIN_THUMB_PAIRS> names = {{
        {"scroll_arrow_up.bmp", "scroll_arrow_up_dis.bmp"},
        {"scroll_arrow_down.bmp", "scroll_arrow_down_dis.bmp"},
        {"scroll_arrow_left.bmp", "scroll_arrow_left_dis.bmp"},
        {"scroll_arrow_right.bmp", "scroll_arrow_right_dis.bmp"},
    }};
    return names;
}

void SkinImages::LoadThumbs(const QString& skinFolder)
{
    for (int pair = 0; pair < SKIN_THUMB_PAIRS; ++pair) {
        for (int look = 0; look < 2; ++look) {
            auto& image = thumbs[pair][look];
            image = LoadSkinImage(SkinJoinPath(skinFolder, QString::fromLatin1(ThumbFileNames()[pair][look])), 0, 0);
            thumbColors[pair][look] = 0;
            if (!image)
                continue;
            // Each thumb shape leaves one edge pixel in its background colour;
            // that pixel tells which colour is see-through.
            const int w = image->Width();
            const int h = image->Height();
            const QPoint probe[SKIN_THUMB_PAIRS] = {{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}};
            thumbColors[pair][look] = image->Pixel(probe[pair].x(), probe[pair].y());
        }
    }
}

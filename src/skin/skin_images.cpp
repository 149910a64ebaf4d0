/*
 * Holds one skin's pictures and decodes them only when first needed. LoadStates records five file
 * names, and Slot decodes a name the first time any accessor asks for it, then applies the paints
 * that PaintInto queued meanwhile. Thumbs are resolved per skin on first use through a
 * process-wide cache of weak pointers, so skins alive at the same time share one decoded copy. A
 * global counter records each decode that has a path.
 */
#include "skin/skin_images.h"

#include "platform/image_loader.h"
#include "skin/skin_definition.h"

#include <QHash>

namespace {

constexpr int LAZY_SLOTS = 5; // over, down, disable, hide, colour mask
constexpr int COLOR_MASK_SLOT = 4;

int g_decodes = 0;

std::unique_ptr<QelBitmap> Decode(const QString& path, int clipWidth, int clipHeight)
{
    if (path.isEmpty())
        return nullptr;
    // Counted only when a path is given, so unnamed images do not show up in DecodeCount.
    ++g_decodes;
    return LoadSkinImage(path, clipWidth, clipHeight);
}

} // namespace

struct SkinImages::Lazy {
    QString path;
    bool taken = false; // decoded (or found missing) already
    std::unique_ptr<QelBitmap> image;
    std::vector<SkinImages::Paint> pending; // per-element pictures waiting for the decode
};

struct SkinImages::SharedThumb {
    std::unique_ptr<QelBitmap> image;
    QelColor color = 0;
};

SkinImages::SkinImages() : states_(std::make_unique<Lazy[]>(LAZY_SLOTS)) {}

SkinImages::~SkinImages() = default;

int SkinImages::DecodeCount()
{
    return g_decodes;
}

SkinImages::Lazy& SkinImages::Slot(int index) const
{
    Lazy& slot = states_[static_cast<size_t>(index)];
    // taken is set before decoding, so a missing or unreadable file is tried once and later calls
    // get null.
    if (!slot.taken) {
        slot.taken = true;
        slot.image = Decode(slot.path, clipWidth_, clipHeight_);
        // Queued paints need a target: when the file gives no image they go onto a copy of Normal,
        // the same fallback Writable makes.
        if (!slot.pending.empty()) {
            if (!slot.image && normal)
                slot.image = normal->Clone();
            if (slot.image)
                for (const Paint& paint : slot.pending)
                    paint(*slot.image);
            // Cleared so that no paint runs twice.
            slot.pending.clear();
        }
    }
    return slot;
}

int SkinImages::SlotOf(SkinLook look)
{
    switch (look) {
    case SkinLook::Over: return 0;
    case SkinLook::Down: return 1;
    case SkinLook::Disable: return 2;
    case SkinLook::Hide: return 3;
    case SkinLook::Normal: break;
    }
    // Normal maps to -1, which every caller treats as the normal image itself.
    return -1;
}

const QelBitmap* SkinImages::State(SkinLook look) const
{
    const int index = SlotOf(look);
    // Unlike Look, a state without its own image gives null here.
    return index < 0 ? normal.get() : Slot(index).image.get();
}

const QelBitmap* SkinImages::Look(SkinLook look) const
{
    const QelBitmap* chosen = State(look);
    return chosen ? chosen : normal.get();
}

const QelBitmap* SkinImages::ColorMask() const
{
    // The colour mask has no SkinLook, so it is reached by slot number and never falls back to
    // Normal.
    return Slot(COLOR_MASK_SLOT).image.get();
}

QelBitmap* SkinImages::Writable(SkinLook look)
{
    const int index = SlotOf(look);
    if (index < 0)
        return normal.get();
    Lazy& slot = Slot(index);
    if (!slot.image && normal)
        slot.image = normal->Clone();
    return slot.image.get();
}

void SkinImages::PaintInto(SkinLook look, Paint paint)
{
    const int index = SlotOf(look);
    // Only undecoded slots queue the paint. Once a slot is decoded, Writable supplies the target,
    // copying Normal when the slot has no image.
    if (index >= 0 && !states_[static_cast<size_t>(index)].taken) {
        states_[static_cast<size_t>(index)].pending.push_back(std::move(paint));
        return;
    }
    if (QelBitmap* target = Writable(look))
        paint(*target);
}

void SkinImages::LoadStates(const SkinDefinitionFile& def, int clipWidth, int clipHeight)
{
    clipWidth_ = clipWidth;
    clipHeight_ = clipHeight;
    const QString* names[LAZY_SLOTS] = {&def.over, &def.down, &def.disable, &def.hide, &def.colorMask};
    for (int i = 0; i < LAZY_SLOTS; ++i)
        states_[static_cast<size_t>(i)] = Lazy{*names[i], false, nullptr, {}};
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
    thumbFolder_ = skinFolder;
    for (auto& pair : thumbs_)
        for (auto& t : pair)
            t.reset();
    // Clearing the flags makes each thumb be resolved again from the new folder on its next use.
    thumbsTaken_ = {};
}

const SkinImages::SharedThumb* SkinImages::ThumbEntry(int pair, int look) const
{
    // Before LoadThumbs, or for indices out of range, the result is null, which Thumb and
    // ThumbColor turn into no image and colour 0.
    if (pair < 0 || pair >= SKIN_THUMB_PAIRS || look < 0 || look > 1 || thumbFolder_.isEmpty())
        return nullptr;
    auto& entry = thumbs_[static_cast<size_t>(pair)][static_cast<size_t>(look)];
    bool& taken = thumbsTaken_[static_cast<size_t>(pair)][static_cast<size_t>(look)];
    // taken also records a failure, so a missing thumb is not searched for again until LoadThumbs.
    if (taken)
        return entry.get();
    taken = true;
    const QString path =
        SkinJoinPath(thumbFolder_, QString::fromLatin1(ThumbFileNames()[static_cast<size_t>(pair)][static_cast<size_t>(look)]));
    // Held as long as some skin uses it; a later skin decodes it again only
    // when every earlier one has gone.
    static QHash<QString, std::weak_ptr<const SharedThumb>> cache;
    // A live entry means another skin still holds the thumb for this path.
    entry = cache.value(path).lock();
    if (entry)
        return entry.get();
    auto fresh = std::make_shared<SharedThumb>();
    fresh->image = Decode(path, 0, 0);
    if (const QelBitmap* image = fresh->image.get()) {
        // Each thumb shape leaves one edge pixel in its background colour;
        // that pixel tells which colour is see-through.
        const int w = image->Width();
        const int h = image->Height();
        // The probe for each pair is the pixel picked out by its index; e.g. a 16x9 image for pair
        // 2 is probed at (8, 0).
        const QPoint probe[SKIN_THUMB_PAIRS] = {{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}};
        fresh->color = image->Pixel(probe[pair].x(), probe[pair].y());
    }
    // Stored even when decoding failed, so an empty entry is shared for as long as some skin holds
    // it.
    cache.insert(path, fresh);
    entry = std::move(fresh);
    return entry.get();
}

const QelBitmap* SkinImages::Thumb(int pair, int look) const
{
    const SharedThumb* t = ThumbEntry(pair, look);
    return t ? t->image.get() : nullptr;
}

QelColor SkinImages::ThumbColor(int pair, int look) const
{
    const SharedThumb* t = ThumbEntry(pair, look);
    return t ? t->color : 0;
}

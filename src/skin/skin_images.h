// The pictures of one skin: the full-window state images and the slider thumbs.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct SkinDefinitionFile;

// Which full-window image an area is copied from.
enum class SkinLook { Normal, Over, Down, Disable, Hide };

constexpr int SKIN_THUMB_PAIRS = 4;

// Only the normal image is decoded when a skin is built: the first frame
// shows nothing else. The other state images, the colour mask and the thumbs
// are decoded the first time something draws with them, as most of them are
// never seen in a session (a page the user does not open, a look no element
// takes). Thumbs are the same files for every skin, so one decoded copy is
// shared by all skins of the process.
class SkinImages {
public:
    SkinImages();
    ~SkinImages();
    SkinImages(const SkinImages&) = delete;
    SkinImages& operator=(const SkinImages&) = delete;

    std::unique_ptr<QelBitmap> normal;

    // A state image, or the normal image where the skin has none.
    const QelBitmap* Look(SkinLook look) const;
    // The skin's own image of that state: null where it has none.
    const QelBitmap* State(SkinLook look) const;
    const QelBitmap* ColorMask() const;

    // The state image to paint into, made from the normal image when the
    // skin has none yet, so that a per-element replacement has somewhere to go.
    QelBitmap* Writable(SkinLook look);
    // Paints into a state image: at once when it is decoded already (or is
    // the normal image), else when it is, so that a per-element picture does
    // not make a whole state image be decoded that nothing may ever show.
    // Paints wait in the order they were asked for.
    using Paint = std::function<void(QelBitmap&)>;
    void PaintInto(SkinLook look, Paint paint);

    // Takes the state images' names from the definition file; each is cut to
    // the clip size when it is decoded.
    void LoadStates(const SkinDefinitionFile& def, int clipWidth, int clipHeight);
    // Takes the folder of the eight thumb images.
    void LoadThumbs(const QString& skinFolder);

    // [pair][0 normal, 1 disabled]; pairs 0 and 1 are horizontal thumbs, 2 and
    // 3 vertical ones. The colour is the image's see-through colour.
    const QelBitmap* Thumb(int pair, int look) const;
    QelColor ThumbColor(int pair, int look) const;

    // File names of the thumb images, [pair][normal, disabled].
    static const std::array<std::array<const char*, 2>, SKIN_THUMB_PAIRS>& ThumbFileNames();

    // How many picture files skins have decoded in this process (a figure
    // for tests and measurements).
    static int DecodeCount();

private:
    struct Lazy;
    struct SharedThumb;
    static int SlotOf(SkinLook look); // -1 for the normal image
    Lazy& Slot(int index) const;
    const SharedThumb* ThumbEntry(int pair, int look) const;

    std::unique_ptr<Lazy[]> states_; // over, down, disable, hide, colour mask
    int clipWidth_ = 0;
    int clipHeight_ = 0;
    QString thumbFolder_;
    mutable std::array<std::array<std::shared_ptr<const SharedThumb>, 2>, SKIN_THUMB_PAIRS> thumbs_;
    mutable std::array<std::array<bool, 2>, SKIN_THUMB_PAIRS> thumbsTaken_{};
};

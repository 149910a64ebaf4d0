/*
 * Computes a scroll bar's layout along one axis and reads it back. LayOutScrollBar sizes the two
 * arrows and the track between them, then derives the thumb length and offset from a ScrollRange.
 * ScrollPartSpan and HitTestScrollBar turn that layout into pixel spans per part.
 * ScrollDragPosition maps a pixel drag back to a position using the same track room. Every product
 * is formed in 64 bits before dividing, so large ranges cannot overflow first.
 */
#include "skin/scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// a x b / c in 64 bits, truncated as the integer formulas of the bar are.
int MulDiv(int64_t a, int64_t b, int64_t c)
{
    // Truncates toward zero like C++ integer division; each caller in this file checks that c is
    // positive first.
    return static_cast<int>(a * b / c);
}

} // namespace

int ScrollThumbLength(int trackLength, const ScrollRange& range)
{
    if (trackLength <= 0)
        return 0;
    // Example: minimum 0, maximum 90 and page 10 give 100 rows, so a 200-pixel track gets a 200 *
    // 10 / 100 = 20-pixel thumb.
    const int64_t rows = static_cast<int64_t>(range.maximum) - range.minimum + range.page;
    if (rows <= 0)
        return trackLength;
    // A negative page counts as 0, and the clamp keeps the thumb within 0..trackLength.
    return std::clamp(MulDiv(trackLength, std::max(range.page, 0), rows), 0, trackLength);
}

int ScrollThumbOffset(int trackLength, int thumbLength, const ScrollRange& range)
{
    const int room = trackLength - thumbLength;
    const int64_t span = static_cast<int64_t>(range.maximum) - range.minimum;
    // Either the thumb fills its track or the list cannot move, so the thumb stays at the track
    // start.
    if (room <= 0 || span <= 0)
        return 0;
    // Example: range 0..90, position 45, track 200, thumb 20 gives 45 * 180 / 90 = 90 pixels;
    // positions outside the range clamp to the track ends.
    return std::clamp(MulDiv(static_cast<int64_t>(range.position) - range.minimum, room, span), 0, room);
}

ScrollLayout LayOutScrollBar(int length, int across, const ScrollRange& range)
{
    ScrollLayout l;
    l.length = std::max(length, 0);
    // Capping each arrow at half the bar splits a short bar between the two arrows, leaving a
    // track of 0 pixels, or 1 when the length is odd.
    l.arrow = std::clamp(across, 0, l.length / 2);
    l.trackLength = l.length - 2 * l.arrow;
    l.thumbLength = ScrollThumbLength(l.trackLength, range);
    l.thumbOffset = ScrollThumbOffset(l.trackLength, l.thumbLength, range);
    return l;
}

ScrollSpan ScrollPartSpan(const ScrollLayout& l, int part)
{
    const int trackStart = l.arrow;
    const int thumbStart = trackStart + l.thumbOffset;
    const int thumbEnd = thumbStart + l.thumbLength;
    switch (part) {
    case SCROLL_PART_FIRST_ARROW: return {0, l.arrow};
    case SCROLL_PART_TRACK_BEFORE: return {trackStart, thumbStart};
    case SCROLL_PART_THUMB: return {thumbStart, thumbEnd};
    case SCROLL_PART_TRACK_AFTER: return {thumbEnd, trackStart + l.trackLength};
    case SCROLL_PART_SECOND_ARROW: return {l.length - l.arrow, l.length};
    default: return {};
    }
}

int HitTestScrollBar(const ScrollLayout& l, int along)
{
    if (along < 0 || along >= l.length)
        return SCROLL_PART_OUTSIDE;
    // Spans are half-open and empty ones match nothing, so any pixel in the bar that no arrow or
    // track piece claims is the thumb.
    for (int part : {SCROLL_PART_FIRST_ARROW, SCROLL_PART_SECOND_ARROW, SCROLL_PART_TRACK_BEFORE,
                     SCROLL_PART_TRACK_AFTER}) {
        const ScrollSpan s = ScrollPartSpan(l, part);
        if (along >= s.start && along < s.end)
            return part;
    }
    return SCROLL_PART_THUMB;
}

std::optional<int> ScrollDragPosition(int startPosition, int delta, const ScrollLayout& layout,
                                      const ScrollRange& range)
{
    const int room = layout.trackLength - layout.thumbLength;
    if (room <= 0)
        return std::nullopt;
    const int64_t span = static_cast<int64_t>(range.maximum) - range.minimum;
    // Inverse of ScrollThumbOffset: with span 90 and room 180, a 10-pixel drag moves 10 * 90 / 180
    // = 5 positions.
    const int64_t moved = static_cast<int64_t>(startPosition) + static_cast<int64_t>(delta) * span / room;
    // The upper bound is raised to minimum when maximum is below it, so std::clamp always gets lo
    // <= hi.
    return static_cast<int>(std::clamp<int64_t>(moved, range.minimum, std::max(range.minimum, range.maximum)));
}

QRect ScrollDragHoldRect(const QRect& bar, bool vertical)
{
    // A vertical bar gets the wide across margin in x and the along margin in y; a horizontal bar
    // swaps them.
    const int dx = vertical ? SCROLL_DRAG_HOLD_ACROSS : SCROLL_DRAG_HOLD_ALONG;
    const int dy = vertical ? SCROLL_DRAG_HOLD_ALONG : SCROLL_DRAG_HOLD_ACROSS;
    return bar.adjusted(-dx, -dy, dx, dy);
}

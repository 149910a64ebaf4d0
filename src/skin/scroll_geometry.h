// Where the parts of a skinned scroll bar lie and where a thumb drag takes
// the list. Positions follow Qt's scroll bars: `maximum` is the last first
// row (not the last row), so the rows the list holds are maximum - minimum +
// page. Every formula multiplies before it divides, and a divisor that is
// not positive (all rows fit, the thumb fills its track) never reaches a
// division.
#pragma once

#include <QRect>

#include <optional>

// Parts numbered along the bar.
enum ScrollPart : int {
    SCROLL_PART_FIRST_ARROW = 0,
    SCROLL_PART_TRACK_BEFORE = 1,
    SCROLL_PART_THUMB = 2,
    SCROLL_PART_TRACK_AFTER = 3,
    SCROLL_PART_SECOND_ARROW = 4,
    SCROLL_PART_OUTSIDE = 5,
};
constexpr int SCROLL_PART_COUNT = 5;

struct ScrollRange {
    int minimum = 0;
    int maximum = 0; // the largest position
    int page = 0;
    int position = 0;
};

// Lengths along the bar, in pixels.
struct ScrollLayout {
    int length = 0;      // the whole bar
    int arrow = 0;       // each arrow
    int trackLength = 0; // between the arrows
    int thumbLength = 0;
    int thumbOffset = 0; // from the start of the track
};

// track x page / (rows), the whole track when there are no rows to show.
int ScrollThumbLength(int trackLength, const ScrollRange& range);
// (position - minimum) x (track - thumb) / (maximum - minimum), 0 when the
// list cannot move; kept inside the track.
int ScrollThumbOffset(int trackLength, int thumbLength, const ScrollRange& range);
// The arrows are square (`across` long) and share a bar too short for both.
ScrollLayout LayOutScrollBar(int length, int across, const ScrollRange& range);

// The start and end of a part along the bar; empty parts have start == end.
struct ScrollSpan {
    int start = 0;
    int end = 0;
    bool IsEmpty() const { return end <= start; }
};
ScrollSpan ScrollPartSpan(const ScrollLayout& layout, int part);
// The part under a coordinate along the bar; arrows win over the track and
// the track over the thumb where they touch. SCROLL_PART_OUTSIDE off the bar.
int HitTestScrollBar(const ScrollLayout& layout, int along);

// The position a thumb drag that started at `startPosition` reaches after
// moving `delta` pixels along the bar, kept within minimum..maximum. No
// value when the thumb cannot move in its track.
std::optional<int> ScrollDragPosition(int startPosition, int delta, const ScrollLayout& layout,
                                      const ScrollRange& range);

// A thumb drag holds while the mouse stays within this many pixels of the
// bar across it and along it; beyond, the list returns to where the drag began.
constexpr int SCROLL_DRAG_HOLD_ACROSS = 120;
constexpr int SCROLL_DRAG_HOLD_ALONG = 30;
// The bar's rectangle grown by the hold distances (vertical: across = x).
QRect ScrollDragHoldRect(const QRect& bar, bool vertical);

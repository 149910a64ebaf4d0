// Rectangles and hit areas of skin elements.
#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <climits>
#include <cstdint>

// Left, top, right, bottom with right and bottom exclusive, as the skin
// definition files write them. Kept apart from QRect, whose right() and
// bottom() are inclusive, so that edge arithmetic reads as written.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // No area at all: what the hit test never hits.
    bool IsNull() const { return left == right || top == bottom; }
    // No positive area: what painting and layout treat as "not given".
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Summed in 64 bits: edges come from skin files and may lie near the ends of int.
    QPoint Centre() const
    {
        return QPoint(static_cast<int>((int64_t(left) + right) / 2), static_cast<int>((int64_t(top) + bottom) / 2));
    }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }

    static SkinRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    static SkinRect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

    friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

// One mouse-sensitive area of an element with its state flags.
struct SkinPart {
    SkinRect rect;
    bool hovered = false; // the mouse is over it
    bool pressed = false; // the button is down over it
    bool armed = false;   // the press began inside and has not been released
    bool clicked = false; // a release inside completed a click; consumed by the skin

    bool Busy() const { return hovered || pressed || armed || clicked; }
    void CopyFlagsFrom(const SkinPart& other)
    {
        hovered = other.hovered;
        pressed = other.pressed;
        armed = other.armed;
        clicked = other.clicked;
    }
};

// The left and right edge (right exclusive) of row y of a rectangle whose top
// edge is shifted by the two slants: the bottom edge spans the rectangle, the
// top row is moved by the full slants, rows in between by d / height of them
// with d = bottom - y. The ratio is held in single precision and the sum
// truncated toward zero after adding 0.5, so hit testing and painting agree
// to the pixel. An edge beyond int (huge slants from a file) is held at its end.
inline void SkinSlantRow(const SkinRect& r, int slantLeft, int slantRight, int y, int* rowLeft, int* rowRight)
{
    const int64_t d = int64_t(r.bottom) - y;
    const int height = r.Height();
    *rowLeft = r.left;
    *rowRight = r.right;
    if (height == 0)
        return;
    const auto edge = [&](int base, int slant) {
        const float ratio = static_cast<float>(slant) / static_cast<float>(height);
        const double x = static_cast<double>(base) + static_cast<double>(static_cast<float>(d) * ratio) + 0.5;
        return static_cast<int>(std::clamp(x, double(INT_MIN), double(INT_MAX)));
    };
    if (slantLeft != 0)
        *rowLeft = edge(r.left, slantLeft);
    if (slantRight != 0)
        *rowRight = edge(r.right, slantRight);
}

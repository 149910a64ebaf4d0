/*
 * Reads one [BUTTONPOS] value into a ButtonLine. The name runs up to the first comma, every
 * character before the first digit becomes flags, and then up to eight comma-separated integers
 * are scanned like %d. The fifth to eighth numbers either give slants that move the caption
 * rectangle inward, or, when the seventh or eighth is non-negative, a caption rectangle that is
 * used per axis only where it lies inside the element.
 */
#include "button_line.h"

#include <array>

namespace {

// A "%d" conversion: optional blanks, an optional sign, at least one digit.
bool ScanInt(const QString& s, int& pos, int& out)
{
    int p = pos;
    while (p < s.size() && s[p].isSpace())
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == u'-' || s[p] == u'+'))
        negative = s[p++] == u'-';
    const int digits = p;
    long long v = 0;
    while (p < s.size() && s[p] >= u'0' && s[p] <= u'9') {
        v = v * 10 + (s[p].unicode() - u'0');
        // Clamping at one million keeps the long long and the later int cast in range, however
        // many digits follow.
        if (v > 1'000'000)
            v = 1'000'000;
        ++p;
    }
    // No digit after the blanks and sign means no number, and pos is left unchanged.
    if (p == digits)
        return false;
    out = static_cast<int>(negative ? -v : v);
    pos = p;
    return true;
}

} // namespace

std::optional<ButtonLine> ParseButtonLine(const QString& value)
{
    ButtonLine line;
    const int comma = value.indexOf(u',');
    line.name = comma < 0 ? value : value.left(comma);
    if (line.name.isEmpty() || comma < 0)
        return std::nullopt;

    int pos = comma + 1;
    // A sign written in front of x is gathered into flags here as well.
    while (pos < value.size() && !(value[pos] >= u'0' && value[pos] <= u'9'))
        line.flags += value[pos++];

    // Defaults for absent values. The scan stops at the first missing comma or number and keeps
    // the rest as set here.
    std::array<int, 8> v{0, 0, 0, 0, ButtonLine::kNoValue, ButtonLine::kNoValue, -1, -1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) {
            if (pos >= value.size() || value[pos] != u',')
                break;
            ++pos;
        }
        if (!ScanInt(value, pos, v[i]))
            break;
    }
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;

    line.rect = QRect(v[0], v[1], v[2], v[3]);
    line.p5 = v[4];
    line.p6 = v[5];
    line.p7 = v[6];
    line.p8 = v[7];
    line.caption = line.rect;
    // Example: "OK,ONCE,10,20,80,24,6" gives p5 6 and no p6, so both slants are 6 and the
    // caption's left moves from 10 to 16. The right edge moves only for a negative right slant.
    if (line.p5 != ButtonLine::kNoValue) {
        if (line.p7 < 0 && line.p8 < 0) {
            line.slantLeft = line.p5;
            line.slantRight = line.p6 != ButtonLine::kNoValue ? line.p6 : line.p5;
            if (line.slantLeft > 0)
                line.caption.setLeft(line.caption.left() + line.slantLeft);
            if (line.slantRight < 0)
                line.caption.setRight(line.caption.right() + line.slantRight);
        } else {
            const QRect& r = line.rect;
            const int right = r.x() + r.width();
            const int bottom = r.y() + r.height();
            // Each axis is taken separately and only when it fits inside the element. For example,
            // p5 30 and p7 40 on an element from x 10 to 90 set caption x to 30 and width to 40.
            if (line.p7 > 0 && line.p5 >= r.x() && line.p5 + line.p7 <= right) {
                line.caption.setLeft(line.p5);
                line.caption.setWidth(line.p7);
            }
            if (line.p8 > 0 && line.p6 >= r.y() && line.p6 + line.p8 <= bottom) {
                line.caption.setTop(line.p6);
                line.caption.setHeight(line.p8);
            }
        }
    }
    return line;
}

// One [BUTTONPOS] value, read the way the skin toolkit reads it:
// "name,flags,x,y,w,h[,p5,p6,p7,p8]". The generator needs the same element
// rectangle, caption rectangle and slants the program will use, or the
// pictures would not line up with the elements.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

struct ButtonLine {
    static constexpr int kNoValue = -32768;

    QString name;
    QString flags;
    QRect rect;      // x, y, w, h as written (no skin offsets are used here)
    QRect caption;   // where the program draws the caption
    int slantLeft = 0;
    int slantRight = 0;
    int p5 = kNoValue, p6 = kNoValue, p7 = -1, p8 = -1;

    bool OneShot() const { return flags.contains(QStringLiteral("ONCE,")); }
    bool Slanted() const { return slantLeft != 0 || slantRight != 0; }
    // True when p5..p8 name a caption rectangle (not slants).
    bool HasTextRect() const { return p5 != kNoValue && (p7 >= 0 || p8 >= 0); }
};

// Null for a line the toolkit skips: empty name, width or height <= 0.
std::optional<ButtonLine> ParseButtonLine(const QString& value);

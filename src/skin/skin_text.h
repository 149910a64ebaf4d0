// Caption text measured and drawn with the rules the skins were laid out
// for: a single line centred vertically and cut with an ellipsis at its end,
// or lines broken at word boundaries (and inside words too long for a line);
// "&" is an ordinary character.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

// Single line: the whole text's width and one line's height. Word wrap:
// the widest line and the height of all lines broken to `width`.
QSize MeasureSkinText(const QFont& font, const QString& text, int width, bool wordWrap);

// Draws with the painter's font and pen into box: single line vertically
// centred and elided, word-wrapped from the box's top. align < 0 left,
// 0 centre, > 0 right. The caller clips.
void DrawSkinText(QPainter& painter, const QRect& box, const QString& text, int align, bool wordWrap);

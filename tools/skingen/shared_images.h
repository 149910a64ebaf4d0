// Pictures every skin shares, beside the definition files: the eight slider
// thumbs, the list boxes' scroll bar cells, the macro step pictures and the
// two tray icons.
#pragma once

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

// File name and picture of the eight thumbs ("scroll_arrow_up.bmp" ...).
std::vector<std::pair<QString, QImage>> SliderThumbs();

// "ScrollBar.bmp": 8 x 3 cells of 18 x 18 (arrows, thumb and track of the
// vertical and the horizontal bar; normal, hover, pressed).
QImage ScrollBarCells();

// The six pictures of the macro manager's step list, by file name: devices
// (keyboard, mouse, delay) and actions (press, release, delay).
std::vector<std::pair<QString, QImage>> MacroStepIcons();

// The tray icon at the usual sizes, plugged or unplugged.
std::vector<QImage> TrayIconImages(bool unplugged);

// Native controls over skin elements: an edit, a list or a colour control
// takes the place, font and colours of the element it covers.
#pragma once

#include "platform/qel_bitmap.h"

#include <QRect>
#include <QString>

class QWidget;
class TSkin;

// Puts the control on a rectangle of its parent and shows it in front.
// Colours of QEL_NO_COLOR leave the control's own. Edits, lists and colour
// controls take the back colour; a colour track bar lies along the longer side.
void PlaceControl(const QRect& rect, QWidget* control, bool focus, QelColor fontColor, QelColor backColor);

// Places the control on the element's caption rectangle with the element's
// caption font (in fontFamily; empty = the skin's font). QEL_NO_COLOR takes
// the element's normal caption colour or its back colour. The element is
// disabled, so that clicks there reach only the control. Edits are narrowed
// to one text line, centred in the rectangle, in the caption colour.
// Without the skin or the element the control is hidden and false returned.
bool PlaceControlOnElement(TSkin* skin, const QString& name, QWidget* control, bool focus, QelColor fontColor,
                           QelColor backColor, const QString& fontFamily);

// As above with the caption colour and, as back colour, the pixel of the
// skin's normal image at (x, y) from the element's top-left corner.
bool PlaceControlOnElementBackground(TSkin* skin, const QString& name, QWidget* control, int x, int y, bool focus,
                                     const QString& fontFamily);

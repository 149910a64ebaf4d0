// Window shapes from mask pictures.
#pragma once

#include "platform/qel_bitmap.h"

#include <QString>

class QWidget;

// Shapes the window to the mask's opaque part and repaints it. False, leaving
// the window as it was, when the mask gives no region (including a mask with
// no opaque pixel: an invisible window could not be reached any more).
bool QelSetWindowMask(QWidget* window, const QString& maskPath, QelColor transparent);

// The R27QD's mouse seen from above (with the places of its sixteen buttons)
// and its USB receiver.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <array>

// Draws the mouse in `area` and returns where each of buttons 1..16 sits
// (index 0 = button 1), for the callout lines of the assignment page.
std::array<QPointF, 16> PaintMouse(QPainter& p, const QRectF& area);

// The receiver: a USB plug and a small body with its link LED.
void PaintDongle(QPainter& p, const QRectF& area);

// Receiver and mouse together, for the device picture.
void PaintDongleShowcase(QPainter& p, const QRectF& area);

// What the skin asks the system about the mouse, the keyboard and windows.
// The defaults ask Qt; tests put in their own answers.
#pragma once

#include <QPoint>

#include <functional>

class QWidget;

struct SkinInputProbe {
    std::function<QPoint()> cursorPos;       // screen coordinates
    std::function<bool()> primaryButtonDown; // the primary button, whichever physical one it is
    std::function<bool()> controlDown;
    std::function<bool(const QWidget* owner)> ownerActive; // the owner's window is the active one
    // The image is the widget under the cursor and lies in the owner's window.
    std::function<bool(const QWidget* owner, const QWidget* image, QPoint screenPos)> cursorOverImage;

    static SkinInputProbe Default();
};

/*
 * Answers the skin's questions about cursor position, primary button, Control key, active window
 * and the widget under the cursor from Qt's live state. Each answer is read again on every call,
 * so callers get the state at that moment.
 */
#include "skin/skin_input.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

SkinInputProbe SkinInputProbe::Default()
{
    SkinInputProbe p;
    p.cursorPos = [] { return QCursor::pos(); };
    p.primaryButtonDown = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
    p.controlDown = [] { return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0; };
    p.ownerActive = [](const QWidget* owner) { return owner && owner->window()->isActiveWindow(); };
    p.cursorOverImage = [](const QWidget* owner, const QWidget* image, QPoint screenPos) {
        if (!owner || !image)
            return false;
        const QWidget* under = QApplication::widgetAt(screenPos);
        return under == image && under->window() == owner->window();
    };
    return p;
}

/*
 * Helpers over Qt widgets: a focus check and focus setter, a timer restart, a class-checked read
 * of an object property, a doubleBuffered property setter and a stacking-order move. The only
 * state kept is the re-entry guard of QelPlaceControlNextTo.
 */
#include "platform/desktop/qel_controls.h"

#include <QApplication>
#include <QVariant>

bool QelCanFocusControl(const QWidget* control)
{
    if (!control || QCoreApplication::closingDown() || !QApplication::activeWindow())
        return false;
    // Walks up to and including the control's own window; any hidden or disabled widget on the way
    // blocks focus.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        if (w->isWindow())
            break;
    }
    if (control->focusPolicy() == Qt::NoFocus)
        return false;
    return control->window() == QApplication::activeWindow();
}

bool QelFocusControl(QWidget* control)
{
    if (!QelCanFocusControl(control))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

void QelRestartTimer(QTimer* timer, bool force)
{
    // An idle timer stays stopped unless force is set; stop then start begins a full interval from
    // now.
    if (!timer || (!timer->isActive() && !force))
        return;
    timer->stop();
    timer->start();
}

QObject* QelGetObjectProp(const QObject* object, const char* property, const char* className)
{
    if (!object || !property || !className)
        return nullptr;
    const QVariant v = object->property(property);
    // Fails when the property is missing or holds no object; the class name must match exactly, so
    // a subclass does not count.
    if (!v.isValid() || !v.canConvert<QObject*>())
        return nullptr;
    QObject* held = v.value<QObject*>();
    if (!held || qstrcmp(held->metaObject()->className(), className) != 0)
        return nullptr;
    return held;
}

void QelSetDoubleBuffered(QWidget* control, bool flag)
{
    if (!control)
        return;
    control->setProperty("doubleBuffered", flag);
    // findChildren is recursive, so all present descendants get the flag; children added later do
    // not.
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setProperty("doubleBuffered", flag);
}

void QelPlaceControlNextTo(QWidget* control, QWidget* sibling, bool above)
{
    // Guards against re-entry while the stacking calls run.
    static bool moving = false;
    if (moving || !control || !sibling || control == sibling)
        return;
    QWidget* parent = control->parentWidget();
    if (!parent || parent != sibling->parentWidget())
        return;
    moving = true;
    if (!above) {
        // Below: control goes directly beneath sibling.
        control->stackUnder(sibling);
    } else {
        // Qt keeps children in stacking order, bottom first: go under whatever
        // lies directly above the sibling, or to the top when nothing does.
        QWidget* next = nullptr;
        bool seen = false;
        for (QObject* o : parent->children()) {
            QWidget* w = qobject_cast<QWidget*>(o);
            if (!w || w == control)
                continue;
            if (seen) {
                next = w;
                break;
            }
            // Example: children bottom-up A, S, B, with control C elsewhere: the widget after S is
            // B, so C goes under B, directly above S.
            seen = (w == sibling);
        }
        if (next)
            control->stackUnder(next);
        else
            control->raise();
    }
    moving = false;
}

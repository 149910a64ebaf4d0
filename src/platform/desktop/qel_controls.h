// Helpers over Qt widgets and timers that the windows share.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

// True when the program is active and not quitting, the control and all its
// parents are visible, enabled and can take focus, and its window is the active one.
bool QelCanFocusControl(const QWidget* control);
bool QelFocusControl(QWidget* control);

// Restarts the timer's interval when it runs (or always, with force).
void QelRestartTimer(QTimer* timer, bool force);

// The object held by a property of `object` when its class is `className`.
QObject* QelGetObjectProp(const QObject* object, const char* property, const char* className);

// Qt paints every widget through a back buffer already; this records the wish
// on the control and its children (property "doubleBuffered") for callers that read it.
void QelSetDoubleBuffered(QWidget* control, bool flag);

// Moves control directly above (or below) sibling in their parent's stacking
// order, keeping the others' order. Nothing for different parents.
void QelPlaceControlNextTo(QWidget* control, QWidget* sibling, bool above);

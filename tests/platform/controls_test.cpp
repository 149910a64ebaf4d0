/*
 * Tests the desktop control helpers: moving one sibling widget directly above or below another,
 * restarting a timer, reading a QObject-valued property restricted to a class name, and the
 * conditions under which a control may take focus. Each test builds plain Qt objects on the stack
 * and checks only their observable state afterwards.
 */
#include "platform/desktop/qel_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// For widgets, Qt keeps a parent's children in stacking order, bottom first, so this list is the
// z-order; non-widget children are skipped.
QList<QWidget*> StackOrder(QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            out << w;
    return out;
}

} // namespace

TEST(QelControls, PlaceNextToKeepsTheOthersInOrder)
{
    QWidget parent;
    QWidget a(&parent), b(&parent), c(&parent), d(&parent);
    // Starting from a,b,c,d, placing a above c gives b,c,a,d: only a moves and the others keep
    // their relative order.
    QelPlaceControlNextTo(&a, &c, true);
    EXPECT_EQ(StackOrder(&parent), (QList<QWidget*>{&b, &c, &a, &d}));
    // Placing d below b from b,c,a,d puts d at the bottom: d,b,c,a.
    QelPlaceControlNextTo(&d, &b, false);
    EXPECT_EQ(StackOrder(&parent), (QList<QWidget*>{&d, &b, &c, &a}));
    QelPlaceControlNextTo(&b, &a, true); // a is on top: b goes above it
    EXPECT_EQ(StackOrder(&parent), (QList<QWidget*>{&d, &c, &a, &b}));

    QWidget other;
    QWidget stranger(&other);
    QelPlaceControlNextTo(&stranger, &a, true); // different parents: nothing
    EXPECT_EQ(StackOrder(&parent), (QList<QWidget*>{&d, &c, &a, &b}));
}

TEST(QelControls, RestartTimerOnlyWhenRunningOrForced)
{
    QTimer t;
    t.setInterval(1000);
    // The timer is stopped and not forced, so it stays stopped; the forced call below starts it,
    // and a null timer must be accepted without crashing.
    QelRestartTimer(&t, false);
    EXPECT_FALSE(t.isActive());
    QelRestartTimer(&t, true);
    EXPECT_TRUE(t.isActive());
    QelRestartTimer(nullptr, true);
}

TEST(QelControls, ObjectPropertyOfAClass)
{
    QObject holder;
    QTimer timer;
    // The property holds a QObject pointer; the lookup returns it only when the object is of the
    // named class, and a missing property gives null.
    holder.setProperty("tick", QVariant::fromValue<QObject*>(&timer));
    EXPECT_EQ(QelGetObjectProp(&holder, "tick", "QTimer"), &timer);
    EXPECT_EQ(QelGetObjectProp(&holder, "tick", "QWidget"), nullptr);
    EXPECT_EQ(QelGetObjectProp(&holder, "none", "QTimer"), nullptr);
}

TEST(QelControls, FocusNeedsAVisibleEnabledControlInTheActiveWindow)
{
    QWidget window;
    QLineEdit edit(&window);
    EXPECT_FALSE(QelCanFocusControl(&edit)); // not shown
    window.show();
    window.activateWindow();
    // Setting the active window directly makes the test independent of whether a window manager
    // honours activateWindow.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QelCanFocusControl(&edit));
    EXPECT_TRUE(QelFocusControl(&edit));
    edit.setEnabled(false);
    EXPECT_FALSE(QelFocusControl(&edit));
    edit.setEnabled(true);
    // With no focus policy the control is refused even though it is shown, enabled and in the
    // active window.
    edit.setFocusPolicy(Qt::NoFocus);
    EXPECT_FALSE(QelCanFocusControl(&edit));
}

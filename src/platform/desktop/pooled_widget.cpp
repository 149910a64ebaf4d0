#include "platform/desktop/pooled_widget.h"

#include "platform/desktop/qel_controls.h"

#include <QFrame>
#include <QLineEdit>
#include <QWidget>

void PreparePooledWidget(QWidget* widget)
{
    if (!widget)
        return;
    // Explicitly hidden: a child made before its form is shown would
    // otherwise appear with the form.
    widget->hide();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setFrame(false);
    else if (auto* frame = qobject_cast<QFrame*>(widget))
        frame->setFrameShape(QFrame::NoFrame);
    QelSetDoubleBuffered(widget, true);
}

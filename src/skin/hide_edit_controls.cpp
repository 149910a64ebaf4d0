#include "skin/hide_edit_controls.h"

#include "skin/color_panel.h"
#include "skin/color_track_bar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace {

bool IsEditControl(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<ColorPanel*>(w) ||
           qobject_cast<ColorTrackBar*>(w);
}

// The line edit of a spin box or an editable combo box, or the list of a
// combo box, is part of that control, not one of ours.
bool IsInnerPart(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

} // namespace

void HideEditControls(QWidget* form)
{
    if (!form)
        return;
    const QWidget* window = form->window();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // A form hides its controls before it is first shown, so the
        // explicit flag counts here, not the visibility on screen.
        if (w->isHidden() || w->window() != window || !IsEditControl(w) || IsInnerPart(w))
            continue;
        w->hide();
    }
}

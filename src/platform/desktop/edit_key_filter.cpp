/*
 * Forwards each key press of one line edit to a callback whose answer decides whether Qt still
 * delivers it.
 */
#include "platform/desktop/edit_key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

EditKeyFilter::EditKeyFilter(QLineEdit* edit, EditKeyCallback callback)
    : QObject(edit), edit_(edit), callback_(std::move(callback))
{
    edit->installEventFilter(this);
}

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects' events, other event types and an empty callback all pass through.
    if (watched != edit_ || event->type() != QEvent::KeyPress || !callback_)
        return false;
    return callback_(edit_, static_cast<QKeyEvent*>(event));
}

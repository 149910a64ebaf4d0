// The controls made on demand for pages and dialogs.
#include "app/services/main_services.h"

#include "skin/center_edit.h"
#include "platform/desktop/pooled_widget.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// A maximum length of 0 or less means no limit of our own.
int EditMaxLength(int maxLength)
{
    // Example: 0 or -3 gives 32767, the default maximum length of QLineEdit; 12 stays 12.
    return maxLength > 0 ? maxLength : 32767;
}

// Fills an empty slot with a new object from make, parented to owner and counted in pool. It
// returns true when the slot holds an object afterwards, including one it already held. It returns
// false for a null slot, a full pool, no owner, or a null result from make.
template <class T, class Make>
bool FillSlot(QPointer<T>* slot, ControlPool<T>& pool, QWidget* owner, Make make)
{
    if (!slot)
        return false;
    // A live object is kept as it is, even with the pool full, and make never runs.
    if (*slot)
        return true;
    if (!pool.HasRoom() || !owner)
        return false;
    T* object = make(owner);
    if (!object)
        return false;
    // The pool counts the object only once it exists, so a failed make uses no room.
    pool.Add(object);
    *slot = object;
    return true;
}

} // namespace

bool MainServices::CreatePooledPopupMenu(QPointer<QMenu>* slot, QWidget* owner)
{
    return FillSlot(slot, menus_, OwnerOrMain(owner), [](QWidget* form) { return new QMenu(form); });
}

bool MainServices::CreatePooledEdit(QPointer<QLineEdit>* slot, bool readOnly, QWidget* owner, EditKeyCallback onKey,
                                    EditChangeCallback onChange, int maxLength)
{
    // The lambda captures by reference, which holds because FillSlot runs it before returning; the
    // callbacks are moved only when a new edit is made.
    return FillSlot(slot, edits_, OwnerOrMain(owner), [&](QWidget* form) {
        auto* edit = new QLineEdit(form);
        PreparePooledWidget(edit);
        edit->setReadOnly(readOnly);
        edit->setMaxLength(EditMaxLength(maxLength));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        if (onKey)
            new EditKeyFilter(edit, std::move(onKey));
        if (onChange)
            connect(edit, &QLineEdit::textChanged, edit, [edit, onChange = std::move(onChange)] { onChange(edit); });
        return edit;
    });
}

bool MainServices::CreatePooledNumberEdit(QPointer<TCenterEdit>* slot, bool readOnly, QWidget* owner,
                                          EditChangeCallback onChange, int maxLength)
{
    return FillSlot(slot, numberEdits_, OwnerOrMain(owner), [&](QWidget* form) {
        auto* edit = new TCenterEdit(form);
        PreparePooledWidget(edit);
        edit->SetDigitsOnly(true);
        edit->setReadOnly(readOnly);
        edit->setMaxLength(EditMaxLength(maxLength));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        if (onChange)
            connect(edit, &QLineEdit::textChanged, edit, [edit, onChange = std::move(onChange)] { onChange(edit); });
        return edit;
    });
}

bool MainServices::CreatePooledTimer(QPointer<QTimer>* slot, int intervalMs, QWidget* owner, TimerCallback onTick,
                                     bool enabled)
{
    return FillSlot(slot, timers_, OwnerOrMain(owner), [&](QWidget* form) {
        auto* timer = new QTimer(form);
        // A negative interval is clamped, so -5 gives 0.
        timer->setInterval(std::max(0, intervalMs));
        if (onTick)
            connect(timer, &QTimer::timeout, timer, [timer, onTick = std::move(onTick)] { onTick(timer); });
        if (enabled)
            timer->start();
        return timer;
    });
}

bool MainServices::CreatePooledColorPicker(QPointer<ColorPicker>* slot, ColorCallback onColor, QWidget* owner,
                                           NumberCallback onNumber)
{
    return FillSlot(slot, colorPickers_, OwnerOrMain(owner), [&](QWidget* form) {
        // A null result from Create leaves the slot empty and the pool unchanged.
        return ColorPicker::Create(form, std::move(onColor), std::move(onNumber));
    });
}

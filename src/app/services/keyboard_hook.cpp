#include "app/services/keyboard_hook.h"

#include "platform/key_event_map.h"
#include "app/services/virtual_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyHookEvent KeyHookEventFrom(const QKeyEvent& event)
{
    KeyHookEvent out;
    ScanKey scan;
    const bool haveScan = ScanKeyFromX11Keycode(static_cast<int>(event.nativeScanCode()), &scan);
    if (haveScan) {
        out.scanCode = scan.scan;
        out.flags = scan.flags;
    }
    out.virtualKey = VirtualKeyFromQtKey(event.key(), event.modifiers(), haveScan ? &scan : nullptr);
    if (event.type() == QEvent::KeyRelease)
        out.flags |= KEY_HOOK_FLAG_UP;
    out.time = static_cast<uint32_t>(event.timestamp());
    return out;
}

KeyboardHook::KeyboardHook(QObject* parent) : QObject(parent)
{
}

KeyboardHook::~KeyboardHook()
{
    SetInstalled(false);
}

void KeyboardHook::SetInstalled(bool on)
{
    if (on == installed_ || !qApp)
        return;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    installed_ = on;
    last_ = {};
    taken_.clear();
}

bool KeyboardHook::SeenBefore(QObject* watched, const QKeyEvent* key)
{
    const Delivery& d = last_;
    if (d.event != key || d.type != key->type() || d.timestamp != key->timestamp() ||
        d.nativeScanCode != key->nativeScanCode() || d.key != key->key() || d.autoRepeat != key->isAutoRepeat())
        return false;
    // Passed on to a parent of the widget that had it before.
    auto* parent = qobject_cast<QWidget*>(watched);
    auto* before = qobject_cast<QWidget*>(d.receiver.data());
    return parent && before && parent != before && parent->isAncestorOf(before);
}

bool KeyboardHook::Decide(const QKeyEvent* key)
{
    const quint32 native = key->nativeScanCode();
    if (key->type() == QEvent::KeyRelease && key->isAutoRepeat()) {
        // Auto-repeat comes as release and press pairs; the recorder wants
        // only the repeated presses, as the key is still down.
        return taken_.value(native, false);
    }
    const bool took = recorder_ && recorder_(KeyHookEventFrom(*key));
    if (key->type() == QEvent::KeyPress)
        taken_.insert(native, took);
    else
        taken_.remove(native);
    return took;
}

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The window system hands key events to a window first, which passes
    // them on to its focus widget: the widget's delivery is the one to judge.
    if (!watched->isWidgetType() || !QApplication::activeWindow())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (SeenBefore(watched, key))
        return last_.swallowed;
    const bool swallow = Decide(key);
    last_ = {event,          key->type(), key->timestamp(), key->nativeScanCode(), key->key(), key->isAutoRepeat(),
             watched, swallow};
    return swallow;
}

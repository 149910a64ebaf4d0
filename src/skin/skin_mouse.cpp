// The skin's mouse handler: hover and press of elements, capture, window
// drag, balloon hints and the hover timer that notices the mouse leaving.
#include "skin/skin_balloon.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Closes only a balloon that already exists and is open; it never creates one.
void CloseBalloon()
{
    if (SkinBalloonHint* balloon = SkinBalloonHint::Existing(); balloon && balloon->IsOpen())
        balloon->CloseHint();
}

// An element asks for the hand cursor only while visible, enabled and its main part is busy.
bool Pointing(const TSkinButton& b)
{
    return b.Visible && b.Enabled && b.MainPart.Busy();
}

} // namespace

void TSkin::MouseEntry(int x, int y, bool button)
{
    // Without an active-window probe the input counts as reaching an inactive owner.
    HandleMouse(x, y, button, probe_.ownerActive && probe_.ownerActive(owner_));
}

void TSkin::HandleMouse(int x, int y, bool button, bool active)
{
    // A press that closed a window opened by a click must not act here too.
    if (!button)
        pressSuppressed_ = false;
    else if (pressSuppressed_)
        button = false;

    if (dragging_) {
        TrackDrag(button, active);
        return;
    }
    // While an element holds the capture only it sees the mouse, so moving a pressed element's
    // pointer off it hovers no other element.
    const bool changed = captured_ ? TrackCaptured(x, y, button, active) : TrackFree(x, y, button, active);
    Present();

    // The copied shared flag outlives this object, so it can still be read after a click handler
    // has deleted the skin; no member is touched in that case.
    const std::shared_ptr<bool> alive = alive_;
    const bool clicked = DispatchClicks(button, active);
    if (!*alive)
        return; // deleted by its own click handler
    // Looks changed by the clicks themselves (a new spin value, a slider's
    // thumb put back in place).
    Present();
    // The hover timer starts only after something changed, so it can later notice the mouse
    // leaving.
    if (changed || clicked)
        RestartHoverTimer();
}

bool TSkin::TrackCaptured(int x, int y, bool button, bool active)
{
    TSkinButton* b = captured_;
    const bool changed = b->Update(x, y, button, active);
    if (changed) {
        b->Changed = false;
        SetHandCursor(b->Visible && b->Enabled && (b->MainPart.hovered || b->MainPart.pressed));
        PaintButton(b);
    }
    // Capture lasts only while the main part stays armed; the next report after that goes through
    // TrackFree.
    if (!b->MainPart.armed)
        captured_ = nullptr;
    return changed;
}

bool TSkin::TrackFree(int x, int y, bool button, bool active)
{
    bool changed = false;
    for (const auto& owned : buttons_) {
        TSkinButton* b = owned.get();
        if (b->Update(x, y, button, active)) {
            changed = true;
            // An element that lost hover is repainted at once and any balloon closed, before other
            // elements are repainted in the second pass.
            if (!b->MainPart.hovered) {
                b->Changed = false;
                PaintButton(b);
                CloseBalloon();
            }
        }
        // The first armed element in list order takes the capture.
        if (!captured_ && b->MainPart.armed)
            captured_ = b;
    }
    bool hand = false;
    // Repaints the remaining changed elements and refreshes their hints; the cursor becomes a hand
    // if any element is pointing.
    for (const auto& owned : buttons_) {
        TSkinButton* b = owned.get();
        if (b->Changed) {
            b->Changed = false;
            PaintButton(b);
            UpdateHint(*b);
        }
        hand = hand || Pointing(*b);
    }
    SetHandCursor(hand);
    // A press that no element captured starts a window drag; when the compositor moves the window,
    // no drag state is kept here.
    if (DragWindow && active && button && !captured_) {
        if (!RubberBandMode && StartSystemMove())
            return changed;
        dragging_ = true;
        // The drag is tracked in screen coordinates from the cursor probe, not the reported x and
        // y.
        dragOrigin_ = probe_.cursorPos();
    }
    return changed;
}

bool TSkin::StartSystemMove()
{
    // Wayland lets no program place its own windows: the compositor moves
    // it, and the owner hears of it once.
    if (!owner_ || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QWindow* handle = owner_->window()->windowHandle();
    if (!handle || !handle->startSystemMove())
        return false;
    QueueMoved();
    return true;
}

void TSkin::QueueMoved()
{
    if (!OnMoved)
        return;
    // Queued so OnMoved runs from the event loop after the current handler returns; the callback
    // is checked again then, as it may have been cleared meanwhile.
    QMetaObject::invokeMethod(
        queue_.get(),
        [this] {
            if (OnMoved)
                OnMoved(this);
        },
        Qt::QueuedConnection);
}

void TSkin::TrackDrag(bool button, bool active)
{
    // Releasing the button or losing activation ends the drag; in rubber-band mode
    // RubberBand(true) finishes it, while RubberBand(false) runs on each move.
    if (!active || !button) {
        dragging_ = false;
        if (RubberBandMode)
            RubberBand(true);
        return;
    }
    if (RubberBandMode) {
        RubberBand(false);
        return;
    }
    const QPoint pos = probe_.cursorPos();
    if (pos != dragOrigin_ && DragWindow && owner_) {
        QWidget* window = owner_->window();
        // The window moves by the cursor's change since the last report: origin (100,100) and
        // cursor (105,98) move it by (5,-2), and the new position becomes the origin.
        window->move(window->pos() + (pos - dragOrigin_));
        QueueMoved();
    }
    dragOrigin_ = pos;
}

void TSkin::UpdateHint(TSkinButton& b)
{
    const SkinPart& m = b.MainPart;
    // Hints show only on plain hover; any press, arm or click closes them. An element without an
    // enabled hint still shows its caption when its text is truncated.
    const bool qualifies = m.hovered && !m.pressed && !m.armed && !m.clicked &&
                           (b.HintEnabled || (b.HintWhenTruncated && b.Truncated));
    if (!qualifies) {
        CloseBalloon();
        return;
    }
    const QString text = (b.HintUseCaption || !b.HintEnabled) ? b.Caption : b.Hint;
    if (text.isEmpty() || !owner_ || !view_)
        return;
    SkinBalloonHint* balloon = SkinBalloonHint::Shared();
    // An open balloon is left as it is, so moving within the element does not reopen it.
    if (balloon->IsOpen())
        return;
    // Near the top of the screen the balloon hangs below the element instead.
    const int x = m.rect.Centre().x();
    QPoint tip = view_->mapToGlobal(QPoint(x, m.rect.top));
    SkinBalloonHint::Direction direction = SkinBalloonHint::Direction::RightUp;
    const QScreen* screen = view_->screen() ? view_->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    // On a 1080-pixel-high screen the threshold is 135; with no screen the height is 0 and the
    // balloon always hangs above.
    if (tip.y() < screenHeight / 8) {
        tip = view_->mapToGlobal(QPoint(x, m.rect.bottom));
        direction = SkinBalloonHint::Direction::RightDown;
    }
    balloon->ShowAt(tip, text, direction);
}

void TSkin::SetHandCursor(bool hand)
{
    if (!view_)
        return;
    // The cursor is set only when its shape differs and unset only when one was set, so repeated
    // moves change nothing.
    if (hand && view_->cursor().shape() != Qt::PointingHandCursor)
        view_->setCursor(Qt::PointingHandCursor);
    else if (!hand && view_->testAttribute(Qt::WA_SetCursor))
        view_->unsetCursor();
}

void TSkin::RestartHoverTimer()
{
    hoverTimer_->start(); // restarts a running timer
}

void TSkin::StopHoverTimer()
{
    hoverTimer_->stop();
}

bool TSkin::HoverTimerRunning() const
{
    return hoverTimer_->isActive();
}

void TSkin::HoverTimerTick()
{
    if (!view_ || !owner_) {
        StopHoverTimer();
        return;
    }
    // While a button is held the tick does nothing, so a drag outside the image keeps the pressed
    // element.
    if (probe_.primaryButtonDown())
        return; // a held button keeps its element until it is let go
    const QPoint pos = probe_.cursorPos();
    const bool gone = !probe_.cursorOverImage(owner_, view_, pos) || !probe_.ownerActive(owner_);
    if (!gone)
        return;
    const std::shared_ptr<bool> alive = alive_;
    // A synthetic release at an inactive owner makes every element drop hover and press; the timer
    // is stopped only if that did not delete the skin.
    HandleMouse(0, 0, false, false);
    if (*alive)
        StopHoverTimer();
}

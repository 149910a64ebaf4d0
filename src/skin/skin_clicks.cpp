// Completed clicks: each kind's rule for whether the owner hears of one, the
// one-shot guard and the skin-event depth around the owner's handler.
#include "skin/skin_event_depth.h"
#include "skin/skin_kind_clicks.h"
#include "skin/t_skin.h"

bool TSkin::CallOnClick(TSkinButton* b)
{
    const std::shared_ptr<bool> alive = alive_;
    // A copy: the handler may delete this skin, and with it onClick_.
    const OnSkinClick handler = onClick_;
    {
        SkinEventScope depth;
        handler(this, b);
    }
    return *alive;
}

bool TSkin::KindWantsClick(TSkinButton& b, bool button, bool active)
{
    switch (b.Kind) {
    case SKIN_KIND_CHECK:
        if (b.Group < 0) {
            SetDown(b, !b.Down);
            return true;
        }
        if (b.Down)
            return false;
        SetDown(b, true);
        return true;
    case SKIN_KIND_SPIN: return SpinTakeClick(b);
    case SKIN_KIND_SLIDER: {
        bool thumbMoved = false;
        const bool changed = SliderTakeClick(b, button, active, &thumbMoved);
        if (thumbMoved && !changed)
            PaintButton(&b);
        return changed;
    }
    case SKIN_KIND_PROGRESS: return false;
    default: return true;
    }
}

bool TSkin::DispatchClicks(bool button, bool active)
{
    bool any = false;
    // By index: a handler may run nested events, but never adds elements.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        TSkinButton* b = buttons_[i].get();
        if (!b->MainPart.clicked)
            continue;
        b->MainPart.clicked = false;
        any = true;
        if (!b->IsUsable() || !KindWantsClick(*b, button, active))
            continue;
        PaintButton(b);
        if (!onClick_)
            continue;
        if (!active || !button)
            pressSuppressed_ = !button;
        if (b->OneShot) {
            // Busy (drawn disabled) while its handler runs: a second click
            // arriving through nested events finds it unusable.
            b->Ready = false;
            PaintButton(b);
            Present();
        }
        if (!CallOnClick(b))
            return any;
        if (b->OneShot) {
            b->Ready = true;
            PaintButton(b);
            Present();
        }
    }
    return any;
}

void TSkin::ClickButton(const QString& name)
{
    TSkinButton* b = FindButton(name);
    if (b && onClick_)
        CallOnClick(b);
}

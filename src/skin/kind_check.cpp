// Check buttons: independent toggles, or radio groups where one is down.
#include "skin/t_skin.h"

void TSkin::MakeCheckButton(const QString& name, int group, bool noHoverLook)
{
    if (TSkinButton* b = FindButton(name)) {
        b->Kind = SKIN_KIND_CHECK;
        b->Group = group;
        b->NoHoverLook = noHoverLook;
    }
}

void TSkin::MakeCheckButtons(const QStringList& names, int group)
{
    for (const QString& name : names)
        MakeCheckButton(name, group, false);
}

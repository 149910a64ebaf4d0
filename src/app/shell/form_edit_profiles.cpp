// The profile editor.
#include "form_edit.h"

#include "profile_manager_block.h"

int TFormEdit::RunProfileManager(ProfileManagerBlock&, const QRect&)
{
    return 2;
}

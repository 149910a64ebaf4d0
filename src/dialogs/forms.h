// The program's windows besides the main one, created once at start-up in
// the order macro manager, hint window, editor, update window.
#pragma once

#include "skin/hide_edit_controls.h"

class TFormHint;
class TFormEdit;
struct ProfileManagerBlock;

class TFormSetup;
class TFormUpdate;

TFormSetup* FormSetup();
TFormHint* FormHint();
TFormEdit* FormEdit();
TFormUpdate* FormUpdate();

// Each window registers itself while it exists (its constructor and destructor).
void SetFormSetup(TFormSetup* form, bool on);
void SetFormHint(TFormHint* form, bool on);
void SetFormEdit(TFormEdit* form, bool on);
void SetFormUpdate(TFormUpdate* form, bool on);

// Closes whichever of the four secondary windows is open.
void CloseSecondaryForms();

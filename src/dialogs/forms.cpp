/*
 * Keeps process-wide pointers to the dialog host and the four secondary windows, which the rest of
 * the program reads through the getters. Each window stores itself with on = true; on = false
 * clears its slot only if the slot still holds that same window, so an older window's destructor
 * cannot wipe out a newer one that replaced it. CloseSecondaryForms rejects whichever registered
 * windows are visible.
 */
#include "dialogs/forms.h"

#include "dialogs/dialog_host.h"
#include "dialogs/form_edit.h"
#include "dialogs/form_hint.h"
#include "dialogs/macro/form_setup.h"
#include "dialogs/update/form_update.h"

namespace {

DialogHost* g_host = nullptr;
TFormSetup* g_setup = nullptr;
TFormHint* g_hint = nullptr;
TFormEdit* g_edit = nullptr;
TFormUpdate* g_update = nullptr;

template <class T> void Register(T*& slot, T* form)
{
    slot = form;
}

template <class T> void Unregister(T*& slot, T* form)
{
    if (slot == form)
        slot = nullptr;
}

} // namespace

DialogHost* Dialogs()
{
    return g_host;
}

void SetDialogHost(DialogHost* host)
{
    g_host = host;
}

QString DialogText(int id)
{
    // Without a host the text is the id in brackets, for example 80 gives "[80]".
    return g_host ? g_host->Text(id) : QStringLiteral("[%1]").arg(id);
}

TFormSetup* FormSetup()
{
    return g_setup;
}

TFormHint* FormHint()
{
    return g_hint;
}

TFormEdit* FormEdit()
{
    return g_edit;
}

TFormUpdate* FormUpdate()
{
    return g_update;
}

void SetFormSetup(TFormSetup* form, bool on)
{
    if (on)
        Register(g_setup, form);
    else
        Unregister(g_setup, form);
}

void SetFormUpdate(TFormUpdate* form, bool on)
{
    if (on)
        Register(g_update, form);
    else
        Unregister(g_update, form);
}

void SetFormHint(TFormHint* form, bool on)
{
    if (on)
        Register(g_hint, form);
    else
        Unregister(g_hint, form);
}

void SetFormEdit(TFormEdit* form, bool on)
{
    if (on)
        Register(g_edit, form);
    else
        Unregister(g_edit, form);
}

void CloseSecondaryForms()
{
    // Empty slots and hidden windows are skipped.
    for (QDialog* d : std::initializer_list<QDialog*>{g_setup, g_hint, g_edit, g_update})
        if (d && d->isVisible())
            d->reject();
}

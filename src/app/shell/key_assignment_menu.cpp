/*
 * Builds the key function menu from the KeyAssignmentMenu item table and turns a chosen item into
 * an assignment on a device's key. The constructor makes one action per table item, nests items
 * under earlier submenu items, and stores each item's index as its action's data. ItemOf and
 * ActionOf map between actions and those indexes. AssignKeyFunction routes an item three ways:
 * launch and string items go through the text dialog, items in DIALOG_ITEMS through the setup
 * dialog, and any other item copies its template block straight into the key's record. Both
 * dialogs are reached through the textDialog and setupDialog callbacks, which return 2 when their
 * form is missing.
 */
#include "app/shell/key_assignment_menu.h"

#include "app/texts/languages.h"
#include "devices/t_class_device.h"
#include "dialogs/form_edit.h"
#include "dialogs/forms.h"
#include "dialogs/macro/form_setup.h"
#include "platform/qel_text.h"
#include "skin/names/skin_names.h"

#include <QAction>

#include <algorithm>

namespace {

namespace names = skin_names;

// The items that open a key function dialog, with its skin and mode.
struct DialogItem {
    std::string_view item;
    const char* skinFile;
    int mode;
};
// DialogItemOf searches this table by name and returns null for any item not listed here.
constexpr DialogItem DIALOG_ITEMS[] = {
    {"HotKey", names::shortcut::FILE_NAME, MACRO_MODE_SHORTCUT},
    {"MouseBtnRepeat", names::fire_button::FILE_NAME, MACRO_MODE_FIRE_BUTTON},
    {"KeyboardRepeat", names::fire_keyboard::FILE_NAME, MACRO_MODE_FIRE_KEY},
    {"MacroManagement", names::macro_manager::FILE_NAME, MACRO_MODE_MANAGER},
    {"MacroSelect", names::select_macro::FILE_NAME, MACRO_MODE_SELECT},
};

const DialogItem* DialogItemOf(std::string_view name)
{
    for (const DialogItem& d : DIALOG_ITEMS)
        if (d.item == name)
            return &d;
    return nullptr;
}

} // namespace

ButtonConfigMenu::ButtonConfigMenu() : menu_(std::make_unique<QMenu>())
{
    const auto items = KeyAssignmentMenu();
    actions_.assign(items.size(), nullptr);
    std::vector<QMenu*> submenus(items.size(), nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        const KeyMenuItem& item = items[i];
        // An item nests only under an earlier item that became a submenu. For example, Parent 2
        // where item 2 has Template -1 goes into item 2's submenu, while a Parent pointing at a
        // later item puts it in the top-level menu.
        const bool nested = item.Parent >= 0 && item.Parent < static_cast<int>(i) && submenus[item.Parent];
        QMenu* into = nested ? submenus[static_cast<size_t>(item.Parent)] : menu_.get();
        // A negative Template marks an item that opens a submenu rather than assigning a function.
        if (item.Template < 0) {
            auto* sub = new QMenu(into); // owned by the menu it opens from
            into->addMenu(sub);
            submenus[i] = sub;
            actions_[i] = sub->menuAction();
        } else {
            actions_[i] = into->addAction(QString());
        }
        // The table index stored here is what menu handlers read back as the chosen item.
        actions_[i]->setData(static_cast<int>(i));
    }
    // Until a device asks for more, only what every device offers.
    ApplyVisibility(MenuCapabilities{});

    // Callers accept only a result of 1, so the 2 returned without a form counts as not confirmed.
    textDialog = [](const QString& skinFile, int mode, const QString& current, const QString& title,
                    const QString& hint, const QString& hint2, QString* result) {
        TFormEdit* form = FormEdit();
        return form ? form->RunTextDialog(skinFile, mode, current, title, hint, hint2, result) : 2;
    };
    setupDialog = [](const QString& skinFile, int mode, KeyAssignmentRecord& record) {
        TFormSetup* form = FormSetup();
        return form ? form->RunDialog(skinFile, mode, record) : 2;
    };
    text = [](int id) { return GetText(id); };
}

ButtonConfigMenu::~ButtonConfigMenu() = default;

// Returns -1 for a null action or one that did not come from this menu.
int ButtonConfigMenu::ItemOf(const QAction* action) const
{
    if (!action)
        return -1;
    const auto it = std::find(actions_.begin(), actions_.end(), action);
    return it == actions_.end() ? -1 : static_cast<int>(it - actions_.begin());
}

QAction* ButtonConfigMenu::ActionOf(int item) const
{
    return item >= 0 && item < static_cast<int>(actions_.size()) ? actions_[static_cast<size_t>(item)] : nullptr;
}

QAction* ButtonConfigMenu::ActionOf(std::string_view name) const
{
    return ActionOf(FindMenuItem(name));
}

// Assumes actions_ has one entry per table item, as the constructor builds it from the same table.
void ButtonConfigMenu::Relabel(const std::function<QString(int id)>& textOf)
{
    const auto items = KeyAssignmentMenu();
    for (size_t i = 0; i < items.size(); ++i)
        actions_[i]->setText(QelMenuCaption(textOf(items[i].CaptionId)));
}

void ButtonConfigMenu::ApplyVisibility(const MenuCapabilities& caps)
{
    const auto items = KeyAssignmentMenu();
    for (size_t i = 0; i < items.size(); ++i)
        actions_[i]->setVisible(IsMenuItemVisible(items[i], caps));
}

// Returns true only when the key's record was changed.
bool ButtonConfigMenu::AssignKeyFunction(TClassDevice* device, int item, int key, const KeyActionBlock& tmpl)
{
    const auto items = KeyAssignmentMenu();
    if (!device || item < 0 || item >= static_cast<int>(items.size()))
        return false;
    const std::string_view name = items[static_cast<size_t>(item)].Name;
    if (name == "AssignLaunch" || name == "AssignString")
        return AssignEntry(device, item, key, tmpl, name == "AssignLaunch");
    // A negative key gives no record. Dialog items still open their dialog, but then return false.
    KeyAssignmentRecord* rec = key >= 0 ? device->GetKeyAssignment(key, -1) : nullptr;
    if (const DialogItem* d = DialogItemOf(name))
        return AssignWithDialog(rec, tmpl, d->skinFile, d->mode);
    if (!rec)
        return false;
    rec->Action = tmpl;
    return true;
}

bool ButtonConfigMenu::AssignEntry(TClassDevice* device, int item, int key, const KeyActionBlock& tmpl, bool launch)
{
    if (key < 0)
        return false;
    KeyAssignmentRecord* rec = device->GetKeyAssignment(key, -1);
    int slot = 0;
    // The slot receives the entry's index. It is written into the first step of the new block, so
    // the key refers to this entry.
    QString* entry = launch ? device->GetLaunchEntry(key, &slot, -1) : device->GetTextEntry(key, &slot, -1);
    if (!rec || !entry)
        return false;
    const QString skinFile =
        QLatin1String(launch ? names::launch_program::FILE_NAME : names::send_string::FILE_NAME);
    const QString title = text(KeyAssignmentMenu()[static_cast<size_t>(item)].CaptionId);
    QString result;
    // A cancelled dialog or empty text leaves both the entry and the record as they were. Accepted
    // text is cut to KEY_ENTRY_MAX_CHARS.
    if (textDialog(skinFile, 0, *entry, title, text(launch ? TEXT_ENTER_PROGRAM : TEXT_ENTER_STRING),
                   text(TEXT_ENTRY_NOTE), &result) != 1 ||
        result.isEmpty())
        return false;
    *entry = QelLeftUnits(result, KEY_ENTRY_MAX_CHARS);
    rec->Action = tmpl;
    rec->Action.Steps[0] = WithEntrySlot(rec->Action.Steps[0], slot);
    return true;
}

bool ButtonConfigMenu::AssignWithDialog(KeyAssignmentRecord* rec, const KeyActionBlock& tmpl, const char* skinFile,
                                        int mode)
{
    KeyAssignmentRecord work{};
    if (rec) {
        // Auto-fire dialogs start from the key's block only; the others
        // also from its name and settings.
        if (mode == MACRO_MODE_FIRE_BUTTON || mode == MACRO_MODE_FIRE_KEY)
            work.Action = rec->Action;
        else
            work = *rec;
    }
    // If the key held a different function, the dialog starts from the template instead. For
    // example, a key set as a shortcut opens the fire button dialog with the template block.
    if (work.Action.FunctionId != tmpl.FunctionId)
        work.Action = tmpl;
    // The record is overwritten only after the dialog returns 1. On cancel it stays untouched.
    if (setupDialog(QLatin1String(skinFile), mode, work) != 1)
        return false;
    // Confirmed for no key (the manager opened on its own): nothing was assigned.
    if (!rec)
        return false;
    *rec = work;
    return true;
}

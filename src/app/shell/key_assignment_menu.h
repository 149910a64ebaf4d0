// The key assignment menu of the main window: every function a mouse button
// can be given, as a popup menu built from the key function table, and what
// choosing one does to the key's record. Items that need more than the
// template (a program, a text, a key combination, auto-fire, a macro) ask
// for it in their dialog first.
#pragma once

#include "devices/key_action.h"
#include "devices/key_function_table.h"

#include <QMenu>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QAction;
class TClassDevice;

// A launch path or a text to type holds at most this many characters.
constexpr int KEY_ENTRY_MAX_CHARS = 520;

// Text ids of the entry dialog's hints.
constexpr int TEXT_ENTER_PROGRAM = 169;
constexpr int TEXT_ENTER_STRING = 170;
constexpr int TEXT_ENTRY_NOTE = 178;

class ButtonConfigMenu {
public:
    ButtonConfigMenu();
    ~ButtonConfigMenu();
    ButtonConfigMenu(const ButtonConfigMenu&) = delete;
    ButtonConfigMenu& operator=(const ButtonConfigMenu&) = delete;

    QMenu* Menu() const { return menu_.get(); }
    // The item of KeyAssignmentMenu() an entry of the menu stands for; -1
    // for an entry that is none of them.
    int ItemOf(const QAction* action) const;
    // The entry of an item (a submenu's own entry for a submenu); null when unknown.
    QAction* ActionOf(int item) const;
    QAction* ActionOf(std::string_view name) const;

    // Every entry in the current language.
    void Relabel(const std::function<QString(int id)>& text);
    // The entries that depend on the device shown or hidden for it; the
    // others keep their fixed visibility.
    void ApplyVisibility(const MenuCapabilities& caps);

    // The key the menu was last popped up for (-1: none).
    int Tag = -1;

    // Gives the key of the device the item's function. True when the key's
    // record changed; a cancelled dialog, an empty program or text and a key
    // without a record change nothing and give false.
    bool AssignKeyFunction(TClassDevice* device, int item, int key, const KeyActionBlock& tmpl);

    // The dialogs the items open; replaceable for tests. The entry dialog
    // gets the skin file, mode 0, the current value, a title and two hints,
    // and leaves the value in `result`; both return 1 for OK.
    std::function<int(const QString& skinFile, int mode, const QString& current, const QString& title,
                      const QString& hint, const QString& hint2, QString* result)>
        textDialog;
    std::function<int(const QString& skinFile, int mode, KeyAssignmentRecord& record)> setupDialog;
    // Texts for the dialogs' titles and hints; the current language's unless replaced.
    std::function<QString(int id)> text;

private:
    bool AssignEntry(TClassDevice* device, int item, int key, const KeyActionBlock& tmpl, bool launch);
    bool AssignWithDialog(KeyAssignmentRecord* rec, const KeyActionBlock& tmpl, const char* skinFile, int mode);

    std::unique_ptr<QMenu> menu_;
    std::vector<QAction*> actions_; // by item
};

// The macro list of the manager: new, copied, deleted, renamed, imported and
// exported macros. Everything happens on the dialog's copy of the library;
// only OK writes it back.
#include "dialogs/macro/form_setup.h"

#include "devices/macro_file.h"
#include "devices/macro_library.h"
#include "dialogs/dialog_host.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "dialogs/macro/skin_list.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSignalBlocker>

namespace mm = skin_names::macro_manager;

namespace {

// Manages the dialog's working copy of the macro library from the macro list: adding, copying,
// removing, renaming, importing and exporting entries. Renaming uses one line edit, either fixed
// in the skin or floated over the list row; BeginRename opens it, and CommitName, CancelName or a
// click outside (OnMouseOutside) closes it. A macro with an empty name is one just made and not
// yet named: cancelling, or committing a name another macro owns, removes it, and committing an
// empty name numbers it. After each change, FillMacroList and BuildMacroMenu rebuild the list and
// menu, and SelectMacro reloads the edit record from the chosen index.
const char* const NEW_NAME_PATTERN = "New-%05d";
// OnNameTyped paints the name edit's text in this colour while the typed name belongs to another
// macro.
const QColor kTakenNameColour(255, 0, 255);

// Returns true only when a hint form exists and its message returns 1; with no hint form the
// question counts as declined, so DeleteMacro then removes nothing.
bool AskUser(int textId)
{
    TFormHint* hint = FormHint();
    return hint && hint->ShowSkinMessage(skin_names::message::FILE_NAME, DialogText(textId), QString(), QString()) == 1;
}

} // namespace

// A visible edit that has lost focus does not count as editing.
bool TFormSetup::NameEditing() const
{
    return nameEdit_ && nameEdit_->isVisible() && nameEdit_->hasFocus();
}

// A null record, an already named macro, or an empty result from FreeNumberedName leaves
// everything unchanged. The edit record takes the new name only when index is the selected macro,
// so the editor shows what the list shows.
void TFormSetup::NameIfUnnamed(int index)
{
    const KeyAssignmentRecord* macro = library_->At(index);
    if (!macro || macro->Name[0] != 0)
        return;
    const QString name = library_->FreeNumberedName(NEW_NAME_PATTERN, 1, MACRO_LIBRARY_CAPACITY);
    if (name.isEmpty())
        return;
    library_->SetName(index, name);
    if (index == SelectedMacro())
        editRecord_.SetNameText(name);
    if (QListWidgetItem* it = macroList_->item(index))
        it->setText(name);
    BuildMacroMenu();
}

void TFormSetup::OnNameTyped()
{
    if (!nameEdit_)
        return;
    // A name that another macro already has shows in the warning colour.
    const QString text = nameEdit_->text();
    // The edit record's own name is excluded: FindByName would find the selected macro itself, and
    // its current name is not a clash.
    const bool taken = library_ && library_->FindByName(text) >= 0 && text != editRecord_.NameText();
    const QColor wanted = taken ? kTakenNameColour : nameTextColour_;
    QPalette pal = nameEdit_->palette();
    // The palette is replaced only when the wanted colour differs from the current one.
    if (pal.color(QPalette::Text) != wanted) {
        pal.setColor(QPalette::Text, wanted);
        nameEdit_->setPalette(pal);
    }
}

// Does nothing while recording. The row is selected first, and renameRow_ remembers it so
// CancelName can go back there. With a fixed edit only the focus moves; a floating edit is placed
// over the row's rectangle, mapped from the list viewport into dialog coordinates.
void TFormSetup::BeginRename(int row)
{
    if (recording_ || !nameEdit_)
        return;
    SelectMacro(row);
    renameRow_ = row;
    if (!nameEditFixed_) {
        // Over the row, in the list's font on white.
        QListWidgetItem* it = macroList_->item(row);
        if (!it)
            return;
        const QRect r = macroList_->visualItemRect(it);
        nameEdit_->setFont(macroList_->font());
        QPalette pal = nameEdit_->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        // nameTextColour_ is the colour OnNameTyped returns to when a name stops clashing, so it
        // must match the black set here.
        nameTextColour_ = Qt::black;
        nameEdit_->setPalette(pal);
        nameEdit_->setGeometry(QRect(macroList_->viewport()->mapTo(this, r.topLeft()), r.size()));
        nameEdit_->show();
        nameEdit_->raise();
    }
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

// The text is cut to MACRO_NAME_CHARS before any check. An empty name numbers an unnamed macro; a
// name no macro has goes into both the edit record and the library; a name owned by another macro
// selects that macro instead. Retyping the selected macro's own name falls through to the reselect
// at the end.
void TFormSetup::CommitName()
{
    if (!nameEdit_)
        return;
    const QString text = nameEdit_->text().left(MACRO_NAME_CHARS);
    if (!nameEditFixed_)
        nameEdit_->hide();
    // Clearing the modified flag keeps OnOk and OnMouseOutside from committing the same text
    // again.
    nameEdit_->setModified(false);
    int selected = SelectedMacro();
    if (selected < 0)
        return;
    const int owner = library_->FindByName(text);
    if (text.isEmpty()) {
        NameIfUnnamed(selected);
    } else if (owner < 0) {
        editRecord_.SetNameText(text);
        library_->SetName(selected, text);
        if (QListWidgetItem* it = macroList_->item(selected))
            it->setText(text);
        BuildMacroMenu();
    } else if (owner != selected) {
        // The name is another macro's: that one is meant. A macro that was
        // only just made for this name goes again.
        int target = owner;
        if (library_->At(selected)->Name[0] == 0) {
            library_->Remove(selected);
            // Removal shifts later rows up by one: with selected 2 and owner 5, the owner is now
            // row 4.
            if (target > selected)
                --target;
            FillMacroList();
            BuildMacroMenu();
        }
        SelectMacro(target);
        return;
    }
    // keepView keeps the step selection and scroll position, since only the name changed.
    SelectMacro(selected, true);
}

// Removes a macro that still has no name and returns to renameRow_, adjusted for the removed row;
// if that row was the removed one, nothing is selected. Without a remembered row the current
// selection stays. Any out-of-range result selects nothing.
void TFormSetup::CancelName()
{
    if (!nameEdit_)
        return;
    if (!nameEditFixed_)
        nameEdit_->hide();
    nameEdit_->setModified(false);
    const int selected = SelectedMacro();
    int back = renameRow_;
    if (selected >= 0 && library_->At(selected)->Name[0] == 0) {
        library_->Remove(selected);
        FillMacroList();
        BuildMacroMenu();
        // With row 1 removed, a remembered row 3 becomes 2.
        if (back > selected)
            --back;
        else if (back == selected)
            back = -1;
    } else if (back < 0) {
        back = selected;
    }
    SelectMacro(back >= 0 && back < library_->Count() ? back : -1);
}

// Acts only in manager mode, while not recording and with the dialog active. An open delay edit is
// closed first, keeping its value only on a left click; otherwise the name edit decides between
// commit and cancel.
void TFormSetup::OnMouseOutside(QWidget* target, const QPoint& globalPos, Qt::MouseButton button)
{
    if (mode_ != MACRO_MODE_MANAGER || recording_ || !IsDialogActive())
        return;
    if (delayEditRow_ >= 0 && target != delayEdit_) {
        CloseDelayEdit(button == Qt::LeftButton);
        return;
    }
    if (!nameEdit_ || !nameEdit_->isVisible() || target == nameEdit_)
        return;
    // Only a name the user typed is taken; a click elsewhere must not undo
    // what the list or the step buttons are about to do.
    if (!nameEdit_->isModified() && nameEditFixed_)
        return;
    if (SelectedMacro() < 0 && nameEdit_->text().isEmpty())
        return;
    // With a fixed edit, clicks in either list or on the delay edit leave the name open so those
    // controls can act.
    if (nameEditFixed_ && (target == macroList_->viewport() || target == stepList_->viewport() ||
                           target == delayEdit_))
        return;
    QString element;
    // Finds the visible skin element under the click; where elements overlap, the last in Buttons
    // order wins.
    if (target == image1_ && skin_) {
        const QPoint at = image1_->mapFromGlobal(globalPos);
        for (const auto& b : skin_->Buttons())
            if (b->Visible && b->MainPart.rect.Contains(at.x(), at.y()))
                element = b->Name;
    }
    if (element == QLatin1String(mm::BUTTON_NEW))
        return; // New takes the typed name as it stands
    // Right click, or opening the macro selector, cancels; buttons other than left and right do
    // nothing.
    if (button == Qt::RightButton || element == QLatin1String(mm::MACRO_SELECT))
        CancelName();
    else if (button == Qt::LeftButton)
        CommitName();
}

// A slot with an empty name is reused, reset to the default record, before appending; a negative
// Append result ends here. The typed name is given only if it is non-empty and unused; otherwise
// the macro stays unnamed and the rename edit opens on it.
void TFormSetup::NewMacro()
{
    const QString typed = nameEdit_ ? nameEdit_->text().left(MACRO_NAME_CHARS) : QString();
    const bool free = !typed.isEmpty() && library_->FindByName(typed) < 0;
    int index = library_->FindByName(QString());
    if (index >= 0) {
        KeyAssignmentRecord fresh = DefaultMacroRecord();
        library_->Store(index, fresh);
    } else {
        index = library_->Append(QString(), nullptr);
        if (index < 0)
            return;
    }
    if (free)
        library_->SetName(index, typed);
    FillMacroList();
    BuildMacroMenu();
    SelectMacro(index);
    BeginRename(index);
}

// BuildActionBlock first stores the step list into the selected macro, so the copy includes edits
// not yet stored. The copy then opens for renaming.
void TFormSetup::CopyMacro()
{
    if (SelectedMacro() < 0)
        return;
    BuildActionBlock();
    const int index = library_->Copy(editRecord_);
    if (index < 0)
        return;
    FillMacroList();
    BuildMacroMenu();
    SelectMacro(index);
    BeginRename(index);
}

void TFormSetup::DeleteMacro()
{
    const int selected = SelectedMacro();
    if (selected < 0 || !AskUser(setup_text::CONFIRM_DELETE_MACRO))
        return;
    library_->Remove(selected);
    FillMacroList();
    BuildMacroMenu();
    // The same row is selected again, now the next macro, or the last one when the end was
    // removed: with 3 macros, removing row 2 selects min(2, 1) = 1. An empty library gives -1,
    // selecting nothing.
    SelectMacro(std::min(selected, library_->Count() - 1));
}

// macroFileDialog, when set, replaces the Qt file dialogs entirely. Only saving appends the
// extension when it is missing; an empty path means the dialog was cancelled.
QString TFormSetup::RunMacroFileDialog(bool save, const QString& proposed)
{
    if (macroFileDialog)
        return macroFileDialog(save, proposed);
    const QString filter = QStringLiteral("Macro (*%1)").arg(QLatin1String(MACRO_FILE_EXTENSION));
    QString path = save ? QFileDialog::getSaveFileName(this, QString(), proposed, filter)
                        : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (save && !path.isEmpty() && !path.endsWith(QLatin1String(MACRO_FILE_EXTENSION)))
        path += QLatin1String(MACRO_FILE_EXTENSION);
    return path;
}

// Requires a selected, named macro with at least one step, the same rule RefreshEnableStates uses
// for the export button. The block is built first so the file holds the steps as shown.
void TFormSetup::ExportMacro()
{
    const int selected = SelectedMacro();
    if (library_->Count() == 0 || selected < 0 || stepList_->count() == 0 || editRecord_.NameText().isEmpty())
        return;
    BuildActionBlock();
    const QString path = RunMacroFileDialog(true, editRecord_.NameText() + QLatin1String(MACRO_FILE_EXTENSION));
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteMacroFile(path, editRecord_, &error)) {
        if (TFormHint* hint = FormHint())
            hint->ShowSkinMessage(skin_names::message_hint::FILE_NAME, error, QString(), QString());
    }
}

void TFormSetup::ImportMacro()
{
    // Needs room: space below capacity or an unnamed slot to reuse. A failed Import leaves list
    // and selection unchanged.
    if (library_->IsFull() && library_->FindByName(QString()) < 0)
        return;
    const QString path = RunMacroFileDialog(false, QString());
    KeyAssignmentRecord file;
    // A file that is not a macro file is passed over without a word.
    if (path.isEmpty() || !ReadMacroFile(path, &file))
        return;
    const int index = library_->Import(file, &editRecord_);
    if (index < 0)
        return;
    FillMacroList();
    BuildMacroMenu();
    SelectMacro(index);
}

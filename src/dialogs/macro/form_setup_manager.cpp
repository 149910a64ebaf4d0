// The macro manager's face: its elements and lists, showing the selected
// macro, building its action block from the step list, and which controls
// are usable in which state.
#include "dialogs/macro/form_setup.h"

#include "devices/macro_library.h"
#include "dialogs/dialog_host.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "dialogs/macro/skin_list.h"
#include "dialogs/macro/step_rows.h"
#include "platform/image_loader.h"
#include "skin/skin_scroll_bar.h"
#include "skin/center_edit.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace mm = skin_names::macro_manager;

namespace {

// Builds the macro manager's skinned page and keeps it in step with the dialog's edit record.
// BuildManager creates the skin, captions, radio groups, list layout and pooled edits;
// OnManagerClick dispatches element clicks to library and step operations. SelectMacro loads a
// library entry into editRecord_, and ShowRecord fills the step list and controls from it;
// BuildActionBlock goes the other way, packing the step list and loop options back into the record
// and storing it in the library. RefreshEnableStates derives the enabled state of the controls
// from selection, counts, recording and insert-page state, and runs after each selection in
// manager mode.
constexpr int STEP_ROW_HEIGHT = 20;

// Gives a column's offset from the list element's left edge and its width: a column at x 130 and
// width 40 in a list at x 100 gives {30, 40}. A missing element yields a default-constructed
// column.
SkinListColumn ColumnOf(TSkin* skin, const char* column, const char* list)
{
    const TSkinButton* c = skin->FindButton(column);
    const TSkinButton* l = skin->FindButton(list);
    if (!c || !l)
        return {};
    return {c->BaseRect.left - l->BaseRect.left, c->BaseRect.Width()};
}

// The returned pointer takes ownership of the loaded image; folder and file are joined exactly as
// given.
std::shared_ptr<const QelBitmap> LoadPicture(const QString& folder, const char* file)
{
    return std::shared_ptr<const QelBitmap>(LoadSkinImage(folder + QLatin1String(file), 0, 0));
}

} // namespace

// Returns false only when the skin cannot be created; later steps mostly check for missing edits
// rather than fail. Order matters: the lists need the skin before their columns and scroll bars,
// and the name edit must exist before nameEditFixed_ decides whether it is placed in the skin.
bool TFormSetup::BuildManager(const QString& skinFile)
{
    DialogHost* host = Dialogs();
    const QString folder = host->SkinsFolder();
    skin_ = TSkin::Create(folder, skinFile, this, image1_, [this](TSkin*, TSkinButton* b) { OnSkinClick(b); });
    if (!skin_)
        return false;
    SetUpFrame(setup_text::MACRO_MANAGER, setup_text::SAVE);
    const std::pair<const char*, int> labels[] = {
        {mm::CAPTION_MACRO_SELECT, setup_text::MACRO_SELECT},
        {mm::CAPTION_MACRO_NAME, setup_text::ASSIGN_MACRO},
        {mm::CAPTION_MACRO_DATA, setup_text::KEY_COMBINATION},
        {mm::CAPTION_EDIT_TIMES, setup_text::REPEAT},
        {mm::CAPTION_BUTTON_LOOPTIMES_UNTIL_PRESS, setup_text::REPEAT_UNTIL_PRESS},
        {mm::CAPTION_BUTTON_LOOPTIMES_UNTIL_RELEASE, setup_text::REPEAT_UNTIL_RELEASE},
        {mm::CAPTION_INSERT_OPTION, setup_text::PLAYBACK_OPTION},
        {mm::CAPTION_DELAY_ON, setup_text::RECORD_DELAY},
        {mm::CAPTION_DELAY_OFF, setup_text::WITHOUT_DELAY},
        {mm::CAPTION_DELAY_FIXED, setup_text::DELAY},
        {mm::CAPTION_DELAY_TIME, setup_text::DELAY_TIME},
        {mm::CAPTION_RECORD_MODE, setup_text::RECORD_MODE},
        {mm::CAPTION_RECORD_AFTER, setup_text::RECORD_AFTER},
        {mm::CAPTION_RECORD_BEFORE, setup_text::RECORD_BEFORE},
    };
    for (const auto& [name, id] : labels)
        SetLabel(name, id);
    const char* const headers[] = {mm::CAPTION_KEY_SEQEX_NO, mm::CAPTION_KEY_SEQEX_DEVICE,
                                   mm::CAPTION_KEY_SEQEX_ACTION, mm::CAPTION_KEY_SEQEX_KEY};
    for (int i = 0; i < 4; ++i)
        SetLabel(headers[i], setup_text::COLUMN_NUMBER + i, i == 3 ? -1 : 0);
    skin_->SetCaption(mm::CAPTION_EDIT_DELAY, QStringLiteral("ms"), -1, 10, 0xC0C0C0, SKIN_STYLE_BOLD, true, false,
                      false);

    // The numbers 1 to 3 keep the loop, delay and record-position radio groups apart;
    // ShowLoopButtons and ShowDelayOptions later set them from the record.
    skin_->MakeCheckButtons({mm::BUTTON_LOOPTIMES, mm::BUTTON_LOOPTIMES_UNTIL_PRESS, mm::BUTTON_LOOPTIMES_UNTIL_RELEASE},
                            1);
    skin_->MakeCheckButtons({mm::BUTTON_DELAY_ON, mm::BUTTON_DELAY_OFF, mm::BUTTON_DELAY_ON_FIXED}, 2);
    skin_->MakeCheckButtons({mm::RECORD_AFTER, mm::RECORD_BEFORE}, 3);
    for (const char* toggle : {mm::BUTTON_DELAY_ON_OFF, mm::BUTTON_START_RECORD, mm::MACRO_ITEM_INSERT})
        skin_->MakeCheckButton(toggle, -1, false);
    const std::pair<const char*, const char*> links[] = {
        {mm::CAPTION_EDIT_TIMES, mm::BUTTON_LOOPTIMES},
        {mm::CAPTION_BUTTON_LOOPTIMES_UNTIL_PRESS, mm::BUTTON_LOOPTIMES_UNTIL_PRESS},
        {mm::CAPTION_BUTTON_LOOPTIMES_UNTIL_RELEASE, mm::BUTTON_LOOPTIMES_UNTIL_RELEASE},
        {mm::CAPTION_DELAY_ON, mm::BUTTON_DELAY_ON},
        {mm::CAPTION_DELAY_OFF, mm::BUTTON_DELAY_OFF},
        {mm::CAPTION_DELAY_FIXED, mm::BUTTON_DELAY_ON_FIXED},
        {mm::CAPTION_RECORD_AFTER, mm::RECORD_AFTER},
        {mm::CAPTION_RECORD_BEFORE, mm::RECORD_BEFORE},
    };
    // The button carries the state; its caption shows it and takes clicks for it.
    for (const auto& [caption, button] : links)
        skin_->LinkButtons(button, caption, true, true, false);
    namespace im = skin_names::images;
    skin_->SetButtonImages(mm::EDIT_TIMES, folder, im::MACRO_REPEAT_EDIT, QString(), QString(), QString(), false);
    skin_->SetButtonImages(mm::EDIT_FIXED_DELAY, folder, im::MACRO_DELAY_EDIT, QString(), QString(), QString(), false);

    // The lists draw over the skin's picture, with the skin's scroll bars.
    macroList_->SetSkin(skin_);
    // The row height comes from a marker element's height when the skin has one; otherwise the
    // list keeps its own.
    if (const TSkinButton* h = skin_->FindButton(mm::BUTTON_LIST_MACRONAME_ITEMHEIGHT))
        macroList_->SetRowHeight(h->BaseRect.Height());
    StepListLook look;
    look.number = ColumnOf(skin_, mm::BUTTON_LIST_KEY_SEQUENCE_EX_NO, mm::BUTTON_LIST_KEY_SEQUENCE_EX);
    look.device = ColumnOf(skin_, mm::BUTTON_LIST_KEY_SEQUENCE_EX_DEVICE, mm::BUTTON_LIST_KEY_SEQUENCE_EX);
    look.action = ColumnOf(skin_, mm::BUTTON_LIST_KEY_SEQUENCE_EX_ACTION, mm::BUTTON_LIST_KEY_SEQUENCE_EX);
    look.key = ColumnOf(skin_, mm::BUTTON_LIST_KEY_SEQUENCE_EX_KEY, mm::BUTTON_LIST_KEY_SEQUENCE_EX);
    // One device and one action picture for each of the three entries in the skin's image name
    // tables.
    for (size_t i = 0; i < 3; ++i) {
        look.devices[i] = LoadPicture(folder, im::MACRO_STEP_DEVICES[i]);
        look.actions[i] = LoadPicture(folder, im::MACRO_STEP_ACTIONS[i]);
    }
    stepList_->SetSkin(skin_);
    stepList_->SetRowHeight(STEP_ROW_HEIGHT);
    stepList_->SetStepLook(look);
    PlaceEdit(skin_, mm::BUTTON_LIST_MACRONAME, macroList_);
    PlaceEdit(skin_, mm::BUTTON_LIST_KEY_SEQUENCE_EX, stepList_);
    UseSkinScrollBars(macroList_, folder);
    UseSkinScrollBars(stepList_, folder);

    // Return or Enter commits the name and Escape cancels it; returning true consumes the key.
    // Each text change rechecks whether the name is taken. The length cap is MACRO_NAME_CHARS, the
    // same limit CommitName applies.
    host->CreatePooledEdit(
        &nameEdit_, false, this,
        [this](QLineEdit*, QKeyEvent* e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                CommitName();
                return true;
            }
            if (e->key() == Qt::Key_Escape) {
                CancelName();
                return true;
            }
            return false;
        },
        [this](QLineEdit*) { OnNameTyped(); }, MACRO_NAME_CHARS);
    // Return and Enter close the delay edit keeping its value, Escape closes it discarding; no
    // text-change handler, 10 characters at most.
    host->CreatePooledEdit(
        &delayEdit_, false, this,
        [this](QLineEdit*, QKeyEvent* e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
                CloseDelayEdit(e->key() != Qt::Key_Escape);
                return true;
            }
            return false;
        },
        nullptr, 10);
    // The repeat bounds 1 to 255 keep the value within the uint8_t Times; each change goes
    // straight into the edit record.
    MakeNumberEdit(&repeatEdit_, 1, 255, 3, [this](int v) { editRecord_.Times = static_cast<uint8_t>(v); });
    MakeNumberEdit(&fixedDelayEdit_, 1, 1000, 4, [this](int v) { editRecord_.FixedDelay = v; });
    // The filter lets this dialog see events on all four edits; null ones are skipped.
    for (QWidget* w : {static_cast<QWidget*>(nameEdit_), static_cast<QWidget*>(delayEdit_),
                       static_cast<QWidget*>(repeatEdit_), static_cast<QWidget*>(fixedDelayEdit_)})
        if (w)
            w->installEventFilter(this);
    if (delayEdit_)
        delayEdit_->hide();
    // A skin with a name edit element gets a fixed edit; otherwise the edit floats over the list
    // row during renames, as BeginRename places it.
    nameEditFixed_ = skin_->FindButton(mm::EDIT_MACRO_NAME) != nullptr;
    if (nameEditFixed_)
        PlaceEdit(skin_, mm::EDIT_MACRO_NAME, nameEdit_);
    // The edit's default text colour is kept for OnNameTyped to return to when a name stops
    // clashing.
    if (nameEdit_)
        nameTextColour_ = nameEdit_->palette().color(QPalette::Text);
    else if (nameEdit_)
        nameEdit_->hide();
    PlaceEdit(skin_, mm::EDIT_TIMES, repeatEdit_);
    PlaceEdit(skin_, mm::EDIT_FIXED_DELAY, fixedDelayEdit_);

    // The insert page starts hidden; with a fixed name edit, focus starts there.
    BuildInsertPages();
    ShowInsertPage(false);
    ShowRecordButtons();
    if (nameEdit_ && nameEditFixed_)
        nameEdit_->setFocus();
    return true;
}

// Unknown element names do nothing. Cancel and exit both close with result 2, the same code OnOk
// uses when the block cannot be built; a successful OK closes with 1.
void TFormSetup::OnManagerClick(TSkinButton* element)
{
    const QString& name = element->Name;
    if (name == mm::OK) {
        OnOk();
    } else if (name == mm::CANCEL || name == mm::EXIT) {
        done(2);
    } else if (name == mm::BUTTON_NEW) {
        NewMacro();
    } else if (name == mm::BUTTON_COPY) {
        CopyMacro();
    } else if (name == mm::BUTTON_DELETE) {
        DeleteMacro();
    } else if (name == mm::BUTTON_IMPORTMACRO) {
        ImportMacro();
    } else if (name == mm::BUTTON_EXPORTMACRO) {
        ExportMacro();
    } else if (name == mm::MACRO_SELECT) {
        if (DialogHost* host = Dialogs())
            host->PopupAtElement(&macroMenu_, skin_, mm::MACRO_SELECT, [this](QAction*, int tag) {
                SelectMacro(tag);
                renameRow_ = tag;
            }, false);
    } else if (name == mm::BUTTON_START_RECORD || name == mm::BUTTON_RECORD_START ||
               name == mm::BUTTON_RECORD_STOP) {
        // All three recording elements toggle recording the same way.
        ToggleRecording(-1);
    } else if (name == mm::BUTTON_LOOPTIMES || name == mm::BUTTON_LOOPTIMES_UNTIL_PRESS ||
               name == mm::BUTTON_LOOPTIMES_UNTIL_RELEASE) {
        // Exactly one loop flag is set, matching the element clicked; the block is rebuilt so
        // Repeat or KIND_UNTIL_PRESS follows.
        editRecord_.LoopTimes = name == mm::BUTTON_LOOPTIMES;
        editRecord_.LoopUntilPress = name == mm::BUTTON_LOOPTIMES_UNTIL_PRESS;
        editRecord_.LoopUntilRelease = name == mm::BUTTON_LOOPTIMES_UNTIL_RELEASE;
        BuildActionBlock();
    } else if (name == mm::BUTTON_DELAY_ON || name == mm::BUTTON_DELAY_OFF || name == mm::BUTTON_DELAY_ON_FIXED ||
               name == mm::BUTTON_DELAY_ON_OFF) {
        // On sets the record bit only, fixed sets both bits, off clears both. The on/off toggle
        // takes the record bit from its own down state and keeps the current fixed bit. The mask
        // keeps other bits: flags record, fixed and record-after, then off, leave record-after
        // alone.
        uint8_t bits = 0;
        if (name == mm::BUTTON_DELAY_ON)
            bits = DELAY_RECORD;
        else if (name == mm::BUTTON_DELAY_ON_FIXED)
            bits = DELAY_RECORD | DELAY_FIXED;
        else if (name == mm::BUTTON_DELAY_ON_OFF)
            bits = (skin_->IsButtonDown(mm::BUTTON_DELAY_ON_OFF) ? DELAY_RECORD : 0) |
                   (editRecord_.DelayFlags & DELAY_FIXED);
        editRecord_.DelayFlags = static_cast<uint8_t>((editRecord_.DelayFlags & ~(DELAY_RECORD | DELAY_FIXED)) | bits);
        ShowDelayOptions(skin_, editRecord_);
        BuildActionBlock();
    } else if (name == mm::RECORD_AFTER || name == mm::RECORD_BEFORE) {
        if (name == mm::RECORD_AFTER)
            editRecord_.DelayFlags |= DELAY_RECORD_AFTER;
        else
            editRecord_.DelayFlags &= static_cast<uint8_t>(~DELAY_RECORD_AFTER);
        BuildActionBlock();
    } else if (name == mm::INSERT_DELAY) {
        InsertDelayRow(false);
    } else if (name == mm::MACRO_ITEM_DELETE) {
        DeleteSteps();
    } else if (name == mm::MACRO_ITEM_DELETE_ALL) {
        DeleteAllSteps();
    } else if (name == mm::MACRO_ITEM_INSERT) {
        // The insert page follows the toggle's state after the click.
        ShowInsertPage(skin_->IsButtonDown(mm::MACRO_ITEM_INSERT));
    } else if (name == mm::MACRO_ITEM_UP) {
        MoveSteps(-1);
    } else if (name == mm::MACRO_ITEM_DOWN) {
        MoveSteps(1);
    }
}

void TFormSetup::FillMacroList()
{
    // Signals are blocked so clearing and refilling fire no selection handlers; rows match library
    // indices one to one.
    const QSignalBlocker block(macroList_);
    macroList_->clear();
    for (const KeyAssignmentRecord& macro : library_->Macros())
        macroList_->addItem(macro.NameText());
}

void TFormSetup::BuildMacroMenu()
{
    macroMenu_.clear();
    for (int i = 0; i < library_->Count(); ++i) {
        QString text = library_->At(i)->NameText();
        // Ampersands are doubled so Qt shows them literally rather than as shortcut markers.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        macroMenu_.addAction(text)->setData(i);
    }
}

void TFormSetup::SetMacroCaption(const QString& name)
{
    if (!skin_)
        return;
    // The selection dialog sets a plain caption; the manager draws the name in four colours, bold.
    if (mode_ == MACRO_MODE_SELECT) {
        SetButtonCaption(skin_names::select_macro::MACRO_SELECT, name);
    } else {
        skin_->SetCaption4Colors(mm::MACRO_SELECT, name, -1, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B,
                                 SKIN_STYLE_BOLD, false, false, false);
    }
}

// Selects in the list with signals blocked and selecting_ set, so the list's own change handlers
// do not re-enter. An invalid index clears the selection and resets the edit record to defaults.
// With keepView, the step list's selection, current row and scroll position are put back by row
// number after ShowRecord rebuilds the list.
void TFormSetup::SelectMacro(int index, bool keepView)
{
    const bool valid = index >= 0 && index < library_->Count();
    {
        const QSignalBlocker block(macroList_);
        selecting_ = true;
        if (valid) {
            macroList_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            macroList_->scrollToItem(macroList_->item(index));
        } else {
            macroList_->clearSelection();
            macroList_->setCurrentRow(-1);
        }
        selecting_ = false;
    }
    macroList_->viewport()->update();
    if (valid) {
        // Browsing macros keeps the playback and delay options as they are.
        const KeyAssignmentRecord& macro = *library_->At(index);
        editRecord_.Name = macro.Name;
        editRecord_.Action = macro.Action;
    } else {
        editRecord_ = DefaultMacroRecord();
    }
    // Captured before ShowRecord clears the step list, which would lose them.
    const int top = stepList_->verticalScrollBar()->value();
    const std::vector<int> selected = SelectedRows();
    const int current = stepList_->currentRow();
    ShowRecord();
    if (keepView) {
        const QSignalBlocker block(stepList_);
        for (int row : selected)
            if (QListWidgetItem* it = stepList_->item(row))
                it->setSelected(true);
        if (current >= 0 && current < stepList_->count())
            stepList_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        stepList_->verticalScrollBar()->setValue(top);
    }
    if (mode_ == MACRO_MODE_MANAGER)
        RefreshEnableStates();
}

// Works for any skin page given with its own settings, as ShowRecord does for the main and insert
// pages. Fixed downs the fixed button whether or not record is set; record alone downs on, neither
// downs off; the on/off toggle follows record alone.
void TFormSetup::ShowDelayOptions(TSkin* skin, const KeyAssignmentRecord& settings)
{
    if (!skin)
        return;
    const bool record = settings.DelayFlags & DELAY_RECORD;
    const bool fixed = settings.DelayFlags & DELAY_FIXED;
    // Radio groups: clear all first, so that "none down" can be shown too.
    skin->SetButtonsDown({mm::BUTTON_DELAY_ON, mm::BUTTON_DELAY_OFF, mm::BUTTON_DELAY_ON_FIXED}, false);
    skin->SetButtonDown(mm::BUTTON_DELAY_ON, record && !fixed);
    skin->SetButtonDown(mm::BUTTON_DELAY_OFF, !record && !fixed);
    skin->SetButtonDown(mm::BUTTON_DELAY_ON_FIXED, fixed);
    skin->SetButtonDown(mm::BUTTON_DELAY_ON_OFF, record);
    const bool after = settings.DelayFlags & DELAY_RECORD_AFTER;
    skin->SetButtonsDown({mm::RECORD_AFTER, mm::RECORD_BEFORE}, false);
    skin->SetButtonDown(mm::RECORD_AFTER, after);
    skin->SetButtonDown(mm::RECORD_BEFORE, !after);
}

// Picks the manager's or the selection dialog's element names; clearing first lets a record with
// no loop flag show none down.
void TFormSetup::ShowLoopButtons()
{
    namespace sm = skin_names::select_macro;
    const bool manager = mode_ == MACRO_MODE_MANAGER;
    const char* times = manager ? mm::BUTTON_LOOPTIMES : sm::REPEAT_TIMES;
    const char* press = manager ? mm::BUTTON_LOOPTIMES_UNTIL_PRESS : sm::REPEAT_ALWAYS;
    const char* release = manager ? mm::BUTTON_LOOPTIMES_UNTIL_RELEASE : sm::REPEAT_BREAK;
    skin_->SetButtonsDown({times, press, release}, false);
    skin_->SetButtonDown(times, editRecord_.LoopTimes);
    skin_->SetButtonDown(press, editRecord_.LoopUntilPress);
    skin_->SetButtonDown(release, editRecord_.LoopUntilRelease);
}

// Steps are shown only when the low four bits of Kind equal KIND_MACRO. A delay step found in the
// block switches delay recording on in the record. Manager mode also refreshes the repeat, delay
// and name edits and both delay groups.
void TFormSetup::ShowRecord()
{
    const QSignalBlocker block(stepList_);
    stepList_->clear();
    if ((editRecord_.Action.Kind & 0x0F) != KIND_MACRO) {
        // Not a macro: the list stays empty rather than showing the
        // previous macro's steps as if they were this record's.
        stepList_->viewport()->update();
        return;
    }
    bool hasDelay = false;
    for (const StepRow& row : StepRowsOf(editRecord_.Action, &hasDelay))
        AddRow(row, -1);
    if (hasDelay)
        editRecord_.DelayFlags |= DELAY_RECORD;
    // Scrolls to the end so the latest steps show; SelectMacro's keepView may restore an earlier
    // position afterwards.
    stepList_->scrollToBottom();
    stepList_->viewport()->update();
    if (!skin_)
        return;
    SetMacroCaption(editRecord_.NameText());
    ShowLoopButtons();
    if (mode_ != MACRO_MODE_MANAGER)
        return;
    if (repeatEdit_)
        repeatEdit_->setText(QString::number(editRecord_.Times ? editRecord_.Times : 1));
    if (fixedDelayEdit_)
        fixedDelayEdit_->setText(QString::number(editRecord_.FixedDelay));
    if (nameEdit_) {
        // Blocked so setting the text is not reported as typing; OnNameTyped is called directly to
        // set the colour.
        const QSignalBlocker quiet(nameEdit_);
        nameEdit_->setText(editRecord_.NameText());
        OnNameTyped();
    }
    ShowDelayOptions(skin_, editRecord_);
    ShowDelayOptions(insertPage_.get(), insertSettings_);
    if (insertFixedDelayEdit_)
        insertFixedDelayEdit_->setText(QString::number(insertSettings_.FixedDelay));
}

// Returns false once MAX_STEP_ROWS rows exist; index -1 or past the end appends. The object role
// holds the packed row, whose bits from 16 up BuildActionBlock reads back as the step code.
bool TFormSetup::AddRow(const StepRow& row, int index)
{
    if (stepList_->count() >= MAX_STEP_ROWS)
        return false;
    auto* item = new QListWidgetItem(row.text);
    item->setData(SKIN_LIST_OBJECT_ROLE, row.Object());
    if (index >= 0 && index < stepList_->count())
        stepList_->insertItem(index, item);
    else
        stepList_->addItem(item);
    return true;
}

// Ascending order, so front() is the first and back() the last selected row, as
// RefreshEnableStates relies on.
std::vector<int> TFormSetup::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < stepList_->count(); ++i)
        if (stepList_->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// Fails with no selected macro or more than MAX_STEP_ROWS rows. The selection dialog copies the
// library entry's steps unchanged; the manager packs one step per row and reads Times from the
// repeat edit, with 1 as the fallback given to EditValue. The result is stored into the library
// and the list row's text refreshed.
bool TFormSetup::BuildActionBlock()
{
    const int selected = SelectedMacro();
    if (stepList_->count() > MAX_STEP_ROWS || selected < 0)
        return false;
    KeyActionBlock& block = editRecord_.Action;
    if (mode_ == MACRO_MODE_SELECT) {
        // The selection dialog shows no steps: the macro's own are kept whole.
        block.Steps = library_->At(selected)->Action.Steps;
        block.StepCount = static_cast<uint8_t>(library_->At(selected)->Action.Count());
    } else {
        // Clearing the whole array keeps steps of a longer earlier macro out of the unused slots.
        block.Steps.fill(0);
        for (int i = 0; i < stepList_->count(); ++i)
            block.Steps[static_cast<size_t>(i)] =
                static_cast<uint16_t>(stepList_->item(i)->data(SKIN_LIST_OBJECT_ROLE).toUInt() >> 16);
        block.StepCount = static_cast<uint8_t>(stepList_->count());
        editRecord_.Times = static_cast<uint8_t>(EditValue(repeatEdit_, 1));
    }
    // KIND_UNTIL_PRESS is cleared first so switching loop mode never leaves it set; until-press
    // leaves Repeat as it was, and until-release sets it to 0.
    block.Kind &= static_cast<uint8_t>(~KIND_UNTIL_PRESS);
    if (editRecord_.LoopTimes)
        block.Repeat = editRecord_.Times;
    else if (editRecord_.LoopUntilPress)
        block.Kind |= KIND_UNTIL_PRESS;
    else
        block.Repeat = 0;
    library_->Store(selected, editRecord_);
    if (QListWidgetItem* it = macroList_->item(selected))
        it->setText(editRecord_.NameText());
    return true;
}

// A typed name is committed and recording stopped before the block is built. In manager mode
// unnamed macros are named before saving, and the record takes the selected entry's name, which
// may have just been given. A failed save keeps the dialog open with the error shown, reselecting
// the macro by name after the list is rebuilt.
void TFormSetup::OnOk()
{
    if (nameEdit_ && nameEdit_->isModified())
        CommitName();
    if (recording_)
        StopRecording();
    if (!BuildActionBlock()) {
        done(2);
        return;
    }
    if (mode_ == MACRO_MODE_MANAGER) {
        library_->NameUnnamed();
        editRecord_.Name = library_->At(SelectedMacro())->Name;
        QString error;
        if (!library_->Save(&error)) {
            // Closing as if it had worked would lose every edit made here.
            if (TFormHint* hint = FormHint())
                hint->ShowSkinMessage(skin_names::message_hint::FILE_NAME, DialogText(setup_text::LIBRARY_NOT_SAVED),
                                      QString(), error);
            FillMacroList();
            SelectMacro(library_->FindByName(editRecord_.NameText()), true);
            return;
        }
    }
    done(1);
}

void TFormSetup::RefreshEnableStates()
{
    if (!skin_ || mode_ != MACRO_MODE_MANAGER)
        return;
    const bool selected = SelectedMacro() >= 0;
    const int count = library_->Count();
    // Room for a new or imported macro means below capacity or an unnamed slot to reuse; copying
    // needs space below capacity alone.
    const bool room = count < MACRO_LIBRARY_CAPACITY || library_->FindByName(QString()) >= 0;
    // While recording, or while the insert page is up, the main page rests.
    const bool idle = !recording_ && !insertPageShown_;
    skin_->SetButtonEnabled(mm::BUTTON_DELETE, idle && selected);
    skin_->SetButtonEnabled(mm::BUTTON_COPY, idle && selected && count < MACRO_LIBRARY_CAPACITY);
    skin_->SetButtonEnabled(mm::BUTTON_EXPORTMACRO,
                            idle && selected && !editRecord_.NameText().isEmpty() && stepList_->count() > 0);
    skin_->SetButtonEnabled(mm::BUTTON_NEW, idle && room);
    skin_->SetButtonEnabled(mm::BUTTON_IMPORTMACRO, idle && room);
    // A running insert also locks the playback options and the name edit.
    const bool options = idle && selected && !insertRun_;
    for (const char* name : {mm::BUTTON_LOOPTIMES, mm::BUTTON_LOOPTIMES_UNTIL_PRESS, mm::BUTTON_LOOPTIMES_UNTIL_RELEASE,
                             mm::BUTTON_DELAY_ON, mm::BUTTON_DELAY_OFF, mm::BUTTON_DELAY_ON_FIXED,
                             mm::BUTTON_DELAY_ON_OFF, mm::RECORD_AFTER, mm::RECORD_BEFORE})
        skin_->SetButtonEnabled(name, options);
    if (repeatEdit_)
        repeatEdit_->setEnabled(options);
    if (fixedDelayEdit_)
        fixedDelayEdit_->setEnabled(options);
    skin_->SetButtonEnabled(mm::MACRO_SELECT, idle && count > 0);
    if (nameEdit_)
        nameEdit_->setEnabled(idle && !insertRun_);
    macroList_->setEnabled(idle);
    // The step list is disabled while a delay row is being edited.
    stepList_->setEnabled(delayEditRow_ < 0);

    const std::vector<int> rows = SelectedRows();
    const int total = stepList_->count();
    const bool editable = StepEditingAllowed() && idle;
    // Inserting needs exactly one selected row and space for another.
    const bool one = rows.size() == 1 && total < MAX_STEP_ROWS;
    skin_->SetButtonEnabled(mm::INSERT_DELAY, editable && one);
    skin_->SetButtonEnabled(mm::MACRO_ITEM_DELETE, editable && !rows.empty());
    // Up needs the first selected row below the top, down the last above the bottom: rows {0, 2}
    // of 5 allow down but not up.
    skin_->SetButtonEnabled(mm::MACRO_ITEM_UP, editable && !rows.empty() && rows.front() > 0);
    skin_->SetButtonEnabled(mm::MACRO_ITEM_DOWN, editable && !rows.empty() && rows.back() < total - 1);
    skin_->SetButtonEnabled(mm::MACRO_ITEM_DELETE_ALL, idle && selected && total > 0);
    // The insert page's own switch stays usable while the page is up.
    const bool pages = insertPage_ && insertDelayPage_;
    // While shown and not recording the switch stays usable so the page can be closed again.
    skin_->SetButtonEnabled(mm::MACRO_ITEM_INSERT,
                            pages && ((insertPageShown_ && !recording_) || (editable && one)));
    const bool recordButtons = !insertPageShown_ && (recording_ || selected);
    skin_->SetButtonEnabled(mm::BUTTON_START_RECORD, recordButtons);
    skin_->SetButtonEnabled(mm::BUTTON_RECORD_START, recordButtons && !recording_);
    skin_->SetButtonEnabled(mm::BUTTON_RECORD_STOP, recordButtons && recording_);
    // OK is disabled only while the insert page is up and an insert is running.
    skin_->SetButtonEnabled(mm::OK, !insertPageShown_ || !insertRun_);
    if (TSkin* page = CurrentInsertPage()) {
        namespace mi = skin_names::macro_insert;
        page->SetButtonEnabled(mi::BUTTON_START_RECORD, total < MAX_STEP_ROWS || recording_);
        // The insert page's OK is usable while recording; otherwise, with a backup, only once the
        // step count differs from it, and without one when insertMode_ is 2 or more.
        page->SetButtonEnabled(mi::OK, recording_ || (backup_.valid ? total != backup_.count : insertMode_ >= 2));
    }
}

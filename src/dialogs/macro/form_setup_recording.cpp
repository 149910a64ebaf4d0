// Recording key strokes into the selected macro, from the main record
// buttons (replacing its steps) or from the insert page (at a place in the
// list), and the insert page with its delay variant.
#include "dialogs/macro/form_setup.h"

#include "devices/macro_library.h"
#include "dialogs/dialog_host.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "dialogs/macro/skin_list.h"
#include "dialogs/macro/step_rows.h"
#include "skin/center_edit.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QScrollBar>

namespace mm = skin_names::macro_manager;
namespace mi = skin_names::macro_insert;
namespace mid = skin_names::macro_insert_delay;

namespace {

// Indexed by insertMode_: modes 0 and 1 record keys before or after the selection, and modes 2 and
// 3 insert one delay row. CurrentInsertPage picks the delay page for 2 and 3. The same indexes
// become the action data, and so the tags, of the insert mode menu.
constexpr int kInsertModeTexts[4] = {setup_text::RECORD_BEFORE, setup_text::RECORD_AFTER,
                                     setup_text::INSERT_DELAY_BEFORE, setup_text::INSERT_DELAY_AFTER};

} // namespace

// insertPos is only read when a recording starts. A value of -1 replaces the steps, and any other
// value is the row the first recorded step goes in at. A call while recording stops the recording
// and ignores insertPos.
void TFormSetup::ToggleRecording(int insertPos)
{
    if (!recording_ && SelectedMacro() < 0) {
        // No macro is selected, so there is nothing to record into. The record buttons are redrawn
        // because the click may have pushed one down.
        if (TFormHint* hint = FormHint())
            hint->ShowSkinMessage(skin_names::message_hint::FILE_NAME, DialogText(setup_text::SELECT_MACRO_FIRST),
                                  QString(), QString());
        ShowRecordButtons();
        return;
    }
    if (!recording_)
        recordInsertPos_ = insertPos;
    // One entry point serves both buttons and the edit menu: the same call starts a recording, and
    // the next one stops it.
    if (recording_)
        StopRecording();
    else
        StartRecording();
    stepList_->setFocus();
}

void TFormSetup::StartRecording()
{
    if (recordInsertPos_ == -1) {
        // A new recording replaces the steps; the library keeps the old ones
        // until the first key arrives, so that stopping at once loses nothing.
        editRecord_.Action = DefaultMacroRecord().Action;
        stepList_->clear();
    }
    NameIfUnnamed(SelectedMacro());
    // An open delay edit holds a row index, and recorded rows could shift that row, so the edit is
    // committed first.
    if (delayEditRow_ >= 0)
        CloseDelayEdit(true);
    recording_ = true;
    recorder_.BeginRecording();
    ShowRecordButtons();
    RefreshEnableStates();
    // The hook comes last, after recording_ and the recorder are set, so any key it delivers finds
    // them ready.
    SetHook(true);
}

void TFormSetup::StopRecording()
{
    // The hook goes off first, so no new key can mix with the releases that are added below.
    SetHook(false);
    // Keys still down when the recording ends (the window lost the keyboard,
    // or the list filled up) get their release: a macro never leaves a key
    // pressed on the machine it plays on.
    for (const uint16_t word : recorder_.EndRecording())
        InsertRecordedWord(word);
    recording_ = false;
    // An empty list is not written back. A replacing recording stopped before any key therefore
    // leaves the library's old steps as they were.
    if (stepList_->count() > 0)
        BuildActionBlock();
    SelectMacro(SelectedMacro(), true);
    ShowRecordButtons();
    RefreshEnableStates();
}

void TFormSetup::RecordKey(const RecorderKey& key)
{
    // An insert run records with the insert page's own delay options.
    const KeyAssignmentRecord& delays = insertRun_ ? insertSettings_ : editRecord_;
    // The row count lets the recorder keep room for the releases of keys still held. rows.full
    // means no more fit, and the recording ends at once.
    const MacroRecorder::Rows rows = recorder_.Record(key, delays.DelayFlags, delays.FixedDelay, stepList_->count());
    for (const uint16_t word : rows.words)
        InsertRecordedWord(word);
    RefreshEnableStates();
    if (rows.full)
        StopRecording();
}

// recordInsertPos_ advances with each inserted row, so the keys keep their order. Example:
// position 3 in a 5-row list puts the first word at 3 and the next at 4. A position of -1, or one
// equal to the count, appends instead.
void TFormSetup::InsertRecordedWord(uint16_t word)
{
    const std::optional<StepRow> row = StepRowOf(word);
    // Words with no row form are dropped, and the position does not move.
    if (!row)
        return;
    const bool before = recordInsertPos_ >= 0 && recordInsertPos_ < stepList_->count();
    if (!AddRow(*row, before ? recordInsertPos_ : -1))
        return;
    const int at = before ? recordInsertPos_ : stepList_->count() - 1;
    if (recordInsertPos_ >= 0)
        ++recordInsertPos_;
    stepList_->setCurrentRow(at, QItemSelectionModel::ClearAndSelect);
    if (before)
        stepList_->scrollToItem(stepList_->item(at), QAbstractItemView::PositionAtCenter);
    else
        stepList_->scrollToBottom();
}

void TFormSetup::ShowRecordButtons()
{
    // The record buttons exist only in the manager mode.
    if (!skin_ || mode_ != MACRO_MODE_MANAGER)
        return;
    // The button that started the recording shows it; the other stays up.
    const std::pair<TSkin*, bool> buttons[] = {{skin_, recording_ && !insertRun_},
                                               {insertPage_.get(), recording_ && insertRun_}};
    for (const auto& [s, down] : buttons) {
        if (!s)
            continue;
        // Only one skin at a time can show its button down: the main skin while a plain recording
        // runs, and the insert page while an insert run records.
        s->SetButtonDown(mm::BUTTON_START_RECORD, down);
        s->SetCaption4Colors(mm::BUTTON_START_RECORD, DialogText(down ? setup_text::STOP : setup_text::START), 0, 10,
                             0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B, SKIN_STYLE_BOLD, false, false, false);
    }
}

// --- the insert pages ------------------------------------------------------------

TSkin* TFormSetup::CurrentInsertPage() const
{
    return insertMode_ >= 2 ? insertDelayPage_.get() : insertPage_.get();
}

// Returns false when the option area, the host or either page is missing. In that case both pages
// are released, so insertPageShown_ can never become true.
bool TFormSetup::BuildInsertPages()
{
    const TSkinButton* area = skin_->FindButton(mm::PAGE_INSERT_OPTION);
    DialogHost* host = Dialogs();
    if (!area || !host)
        return false;
    const QString folder = host->SkinsFolder();
    const QPoint at(area->BaseRect.left, area->BaseRect.top);
    const QSize clip(area->BaseRect.Width(), area->BaseRect.Height());
    // Both pages share the option area's top-left corner and are clipped to its size. They overlay
    // each other, and only one is made visible at a time.
    for (auto [slot, file] : {std::pair{&insertPage_, mi::FILE_NAME}, std::pair{&insertDelayPage_, mid::FILE_NAME}}) {
        TSkin* page = TSkin::CreateOnForm(
            folder, file, this, [this](TSkin* s, TSkinButton* b) { OnInsertPageClick(s, b); }, at, clip);
        slot->reset(page);
    }
    if (!insertPage_ || !insertDelayPage_) {
        // Without both pages there is no insert: its switch stays off.
        insertPage_.reset();
        insertDelayPage_.reset();
        return false;
    }
    // The fixed delay edit accepts 1 to 1000 and writes each change straight into
    // insertSettings_.FixedDelay.
    MakeNumberEdit(&insertFixedDelayEdit_, 1, 1000, 4, [this](int v) { insertSettings_.FixedDelay = v; });
    // The inserted-delay edit has no callback. Its value is read only when OK is pressed, through
    // EditValue in EndInsertRun.
    if (!insertDelayEdit_) {
        MakeNumberEdit(&insertDelayEdit_, 1, 1000, 4, nullptr);
        if (insertDelayEdit_)
            insertDelayEdit_->setText(QString::number(INSERTED_DELAY_MS));
    }
    for (QWidget* w : {static_cast<QWidget*>(insertFixedDelayEdit_), static_cast<QWidget*>(insertDelayEdit_)})
        if (w)
            w->installEventFilter(this);
    for (TSkin* page : {insertPage_.get(), insertDelayPage_.get()}) {
        page->DragWindow = false;
        if (!host->FontName().isEmpty())
            page->SetFont(host->FontName(), host->FontCharset(), false);
        page->SetCaption4Colors(mi::OK, DialogText(setup_text::SAVE), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B,
                                SKIN_STYLE_BOLD, false, false, false);
        page->SetCaption4Colors(mi::CANCEL, DialogText(setup_text::CANCEL), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                0x4B4B4B, SKIN_STYLE_BOLD, false, false, false);
        page->SetCaption(mi::CAPTION_EDIT_DELAY, QStringLiteral("ms"), -1, 10, 0xC0C0C0, SKIN_STYLE_BOLD, true,
                         false, false);
        if (page->Image())
            page->Image()->installEventFilter(this);
    }
    TSkin* record = insertPage_.get();
    record->MakeCheckButton(mi::BUTTON_START_RECORD, -1, false);
    record->MakeCheckButtons({mi::BUTTON_DELAY_ON, mi::BUTTON_DELAY_OFF, mi::BUTTON_DELAY_ON_FIXED}, 2);
    record->MakeCheckButton(mi::BUTTON_DELAY_ON_OFF, -1, false);
    const std::pair<const char*, int> labels[] = {{mi::CAPTION_DELAY_ON, setup_text::RECORD_DELAY},
                                                  {mi::CAPTION_DELAY_OFF, setup_text::WITHOUT_DELAY},
                                                  {mi::CAPTION_DELAY_FIXED, setup_text::DELAY}};
    for (const auto& [name, id] : labels)
        record->SetCaption(name, DialogText(id), -1, 10, 0xC0C0C0, SKIN_STYLE_BOLD, true, false, false);
    record->LinkButtons(mi::BUTTON_DELAY_ON, mi::CAPTION_DELAY_ON, true, true, false);
    record->LinkButtons(mi::BUTTON_DELAY_OFF, mi::CAPTION_DELAY_OFF, true, true, false);
    record->LinkButtons(mi::BUTTON_DELAY_ON_FIXED, mi::CAPTION_DELAY_FIXED, true, true, false);
    insertDelayPage_->SetCaption(mid::CAPTION_DELAY_FIXED, DialogText(setup_text::INSERT_DELAY), 0, 10, 0xC0C0C0,
                                 SKIN_STYLE_BOLD, true, false, false);
    namespace im = skin_names::images;
    record->SetButtonImages(mi::EDIT_FIXED_DELAY, folder, im::MACRO_DELAY_EDIT, QString(), QString(), QString(), false);
    insertDelayPage_->SetButtonImages(mid::EDIT_FIXED_DELAY, folder, im::MACRO_DELAY_EDIT, QString(), QString(),
                                      QString(), false);
    // The menu is cleared before it is filled, so repeated builds do not duplicate its four
    // entries.
    insertModeMenu_.clear();
    for (int i = 0; i < 4; ++i)
        insertModeMenu_.addAction(DialogText(kInsertModeTexts[i]))->setData(i);
    return true;
}

void TFormSetup::ShowInsertPage(bool show)
{
    if (!skin_)
        return;
    const bool pages = insertPage_ && insertDelayPage_;
    // Hiding the page during an insert run ends that run as if OK had been pressed. EndInsertRun
    // calls back here with insertRun_ already false, so the recursion stops after one level.
    if (!show && insertRun_)
        EndInsertRun(true);
    insertPageShown_ = show && pages;
    skin_->SetButtonDown(mm::MACRO_ITEM_INSERT, insertPageShown_);
    SetLabel(mm::CAPTION_INSERT_OPTION, insertPageShown_ ? setup_text::INSERT : setup_text::PLAYBACK_OPTION);
    if (pages) {
        TSkin* current = CurrentInsertPage();
        // Only the page for the current mode is shown. The number edit of the other page is
        // hidden, so it cannot float over the wrong page.
        for (TSkin* page : {insertPage_.get(), insertDelayPage_.get()}) {
            const bool visible = insertPageShown_ && page == current;
            if (page->Image())
                page->Image()->setVisible(visible);
            TCenterEdit* edit = page == insertPage_.get() ? insertFixedDelayEdit_ : insertDelayEdit_;
            if (!edit)
                continue;
            if (visible) {
                page->Image()->raise();
                PlaceEdit(page, mi::EDIT_FIXED_DELAY, edit);
            } else {
                edit->hide();
            }
        }
        if (insertPageShown_) {
            current->SetCaption4Colors(mi::INSERT_MODE_SELECT, DialogText(kInsertModeTexts[insertMode_]), -1, 10,
                                       0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B, SKIN_STYLE_BOLD, false, false, false);
            // Delay options exist only on the recording page, so they are always drawn there,
            // whichever page is current.
            ShowDelayOptions(insertPage_.get(), insertSettings_);
            if (insertFixedDelayEdit_)
                insertFixedDelayEdit_->setText(QString::number(insertSettings_.FixedDelay));
            current->Redraw();
        }
    }
    ShowRecordButtons();
    RefreshEnableStates();
}

void TFormSetup::OnInsertPageClick(TSkin* page, TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    if (name == mi::OK) {
        EndInsertRun(true);
    } else if (name == mi::CANCEL) {
        EndInsertRun(false);
    } else if (name == mi::INSERT_MODE_SELECT) {
        // The mode is checked again inside the callback, because a recording can start while the
        // menu is open.
        if (recording_)
            return;
        if (DialogHost* host = Dialogs())
            host->PopupAtElement(&insertModeMenu_, page, mi::INSERT_MODE_SELECT, [this](QAction*, int tag) {
                if (tag < 0 || tag > 3 || recording_)
                    return;
                insertMode_ = tag;
                ShowInsertPage(true);
            }, false);
    } else if (name == mi::BUTTON_START_RECORD) {
        StartInsertRun();
    } else if (name == mi::BUTTON_DELAY_ON || name == mi::BUTTON_DELAY_OFF || name == mi::BUTTON_DELAY_ON_FIXED ||
               name == mi::BUTTON_DELAY_ON_OFF) {
        // Each button maps to its own bits: on gives RECORD, off gives none, fixed gives RECORD
        // and FIXED, and the toggle sets RECORD from its own state while keeping FIXED. Example:
        // the flags are RECORD and FIXED and the toggle is released, so bits is FIXED. Only FIXED
        // then remains, and any other flag bits are untouched.
        uint8_t bits = 0;
        if (name == mi::BUTTON_DELAY_ON)
            bits = DELAY_RECORD;
        else if (name == mi::BUTTON_DELAY_ON_FIXED)
            bits = DELAY_RECORD | DELAY_FIXED;
        else if (name == mi::BUTTON_DELAY_ON_OFF)
            bits = (page->IsButtonDown(mi::BUTTON_DELAY_ON_OFF) ? DELAY_RECORD : 0) |
                   (insertSettings_.DelayFlags & DELAY_FIXED);
        insertSettings_.DelayFlags =
            static_cast<uint8_t>((insertSettings_.DelayFlags & ~(DELAY_RECORD | DELAY_FIXED)) | bits);
        ShowDelayOptions(page, insertSettings_);
    }
}

void TFormSetup::StartInsertRun()
{
    const int selected = SelectedMacro();
    // Delay modes insert a row on OK and record nothing. The button is redrawn to undo its press.
    if (selected < 0 || insertMode_ >= 2) {
        ShowRecordButtons();
        return;
    }
    // The backup is taken once, at the first run since the last EndInsertRun. Cancel then restores
    // the macro as it was before every run in between.
    if (!recording_ && !backup_.valid) {
        const std::vector<int> rows = SelectedRows();
        backup_ = {editRecord_, stepList_->verticalScrollBar()->value(), rows.empty() ? -1 : rows.front(),
                   stepList_->count(), true};
    }
    // insertRun_ is set before recording starts, so RecordKey uses insertSettings_ delays and
    // ShowRecordButtons marks the insert page's button.
    insertRun_ = true;
    int position = -1;
    // Example: the selected rows are {2,5} in the "after" mode, so recording starts at 3. With no
    // selection, "before" means row 0 and "after" means the end. An empty list takes the replacing
    // path, which has no steps to lose. While recording, the position is unused because the call
    // stops the recording.
    if (!recording_) {
        const std::vector<int> rows = SelectedRows();
        const int total = stepList_->count();
        const bool before = insertMode_ == 0;
        if (total == 0)
            position = -1;
        else if (rows.empty())
            position = before ? 0 : total;
        else
            position = before ? rows.front() : rows.front() + 1;
    }
    ToggleRecording(position);
    RefreshEnableStates();
}

void TFormSetup::EndInsertRun(bool ok)
{
    const bool wasRunning = insertRun_;
    // Stopping first lets the releases of keys still held go into the list before anything else is
    // decided.
    if (recording_)
        StopRecording();
    insertRun_ = false;
    const int selected = SelectedMacro();
    if (ok && insertMode_ >= 2 && selected >= 0 && stepList_->count() < MAX_STEP_ROWS) {
        const std::vector<int> rows = SelectedRows();
        const int total = stepList_->count();
        // Example: the selection starts at row 4 in mode 3, so the delay goes in at 5. With no
        // selection, mode 2 uses the top and mode 3 the end. The selection below is clamped,
        // because the position may equal the old count.
        const int at = rows.empty() ? (insertMode_ == 2 ? 0 : total) : rows.front() + (insertMode_ == 3 ? 1 : 0);
        AddRow(DelayRow(EditValue(insertDelayEdit_, INSERTED_DELAY_MS)), at);
        stepList_->setCurrentRow(std::min(at, stepList_->count() - 1), QItemSelectionModel::ClearAndSelect);
    }
    if (!ok && backup_.valid) {
        // The current name is kept over the backup, so a name given since the backup survives a
        // cancel.
        const auto name = editRecord_.Name;
        editRecord_ = backup_.record;
        editRecord_.Name = name;
        ShowRecord();
        if (backup_.selected >= 0 && backup_.selected < stepList_->count())
            stepList_->setCurrentRow(backup_.selected, QItemSelectionModel::ClearAndSelect);
        stepList_->verticalScrollBar()->setValue(backup_.top);
    }
    // The library copy is rebuilt whenever the steps may have changed: after OK, after a restore,
    // or after a run that recorded.
    if (selected >= 0 && (ok || backup_.valid || wasRunning))
        BuildActionBlock();
    // Clearing the backup lets the next run take a fresh one.
    backup_.valid = false;
    if (insertPageShown_) {
        insertPageShown_ = false;
        ShowInsertPage(false);
    }
    RefreshEnableStates();
}

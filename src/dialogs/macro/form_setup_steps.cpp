// Editing the steps of the selected macro: delays inserted and edited in
// place, mouse steps, deleting and moving rows. Every change is mirrored into
// the dialog's copy of the library at once.
#include "dialogs/macro/form_setup.h"

#include "devices/macro_library.h"
#include "dialogs/dialog_host.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "dialogs/macro/skin_list.h"
#include "dialogs/macro/step_rows.h"
#include "skin/names/skin_names.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Mouse steps offered by the edit menu, in the order of their texts (left,
// right, middle, forward, backward).
constexpr uint8_t kMouseButtons[] = {MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE, MOUSE_FORWARD, MOUSE_BACKWARD};
// The values follow the order of the menu texts after MOUSE_DOWN. A menu tag carries them as its
// remainder by 3.
enum MouseAction { MOUSE_DOWN = 0, MOUSE_UP = 1, MOUSE_CLICK = 2 };

// The item's object keeps the row type in its low byte. CloseDelayEdit reads the step word from
// bits 16 and up.
StepRowType RowTypeOf(const QListWidgetItem* item)
{
    return static_cast<StepRowType>(item->data(SKIN_LIST_OBJECT_ROLE).toUInt() & 0xFF);
}

// Text and object are replaced together, so the row's shown text always matches its type and word.
void SetRow(QListWidgetItem* item, const StepRow& row)
{
    item->setText(row.text);
    item->setData(SKIN_LIST_OBJECT_ROLE, row.Object());
}

} // namespace

bool TFormSetup::StepEditingAllowed() const
{
    const int current = stepList_->currentRow();
    return mode_ == MACRO_MODE_MANAGER && SelectedMacro() >= 0 && !recording_ && current >= 0 &&
           current < stepList_->count();
}

void TFormSetup::OpenEditMenu(int, const QPoint& globalPos)
{
    // The list has made the clicked row the selected one already.
    if (delayEditRow_ >= 0)
        CloseDelayEdit(true);
    RefreshEnableStates();
    // While the insert page is shown, insert actions go through that page, and the edit menu stays
    // closed.
    if (!StepEditingAllowed() || insertPageShown_)
        return;
    const std::vector<int> rows = SelectedRows();
    const int total = stepList_->count();
    // Insert entries need exactly one selected row and one free row. Entries are hidden rather
    // than left out, so each tag always keeps the same meaning.
    const bool one = rows.size() == 1 && total < MAX_STEP_ROWS;
    const bool oneDelay = rows.size() == 1 && RowTypeOf(stepList_->item(rows.front())) == STEP_ROW_DELAY;

    editMenu_.clear();
    const auto add = [](QMenu* menu, int textId, int tag, bool visible) {
        QAction* a = menu->addAction(DialogText(textId));
        a->setData(tag);
        a->setVisible(visible);
    };
    add(&editMenu_, setup_text::RECORD_BEFORE, EDIT_RECORD_BEFORE, one);
    add(&editMenu_, setup_text::RECORD_AFTER, EDIT_RECORD_AFTER, one);
    add(&editMenu_, setup_text::INSERT_DELAY_BEFORE, EDIT_DELAY_BEFORE, one);
    add(&editMenu_, setup_text::INSERT_DELAY_AFTER, EDIT_DELAY_AFTER, one);
    QMenu* mouse = editMenu_.addMenu(DialogText(setup_text::INSERT_MOUSE_EVENT));
    mouse->menuAction()->setVisible(one);
    for (int b = 0; b < 5; ++b) {
        QMenu* button = mouse->addMenu(DialogText(setup_text::MOUSE_LEFT + b));
        for (int a = 0; a < 3; ++a)
            add(button, setup_text::MOUSE_DOWN + a, EDIT_MOUSE + 3 * b + a,
                a != MOUSE_CLICK || total + 2 <= MAX_STEP_ROWS);
    }
    add(&editMenu_, setup_text::EDIT_DELAY, EDIT_DELAY, oneDelay);
    add(&editMenu_, setup_text::DELETE, EDIT_DELETE, !rows.empty());
    editMenu_.popup(globalPos);
}

void TFormSetup::OnEditMenuItem(int tag)
{
    // The checks are repeated, because a recording or a deletion may have happened while the menu
    // was open.
    if (!StepEditingAllowed())
        return;
    const std::vector<int> rows = SelectedRows();
    switch (tag) {
    case EDIT_RECORD_BEFORE:
    case EDIT_RECORD_AFTER:
        if (rows.size() == 1)
            ToggleRecording(rows.front() + (tag == EDIT_RECORD_AFTER ? 1 : 0));
        break;
    case EDIT_DELAY_BEFORE:
    case EDIT_DELAY_AFTER: InsertDelayRow(tag == EDIT_DELAY_AFTER); break;
    case EDIT_DELAY:
        if (rows.size() == 1 && RowTypeOf(stepList_->item(rows.front())) == STEP_ROW_DELAY)
            OpenDelayEdit(rows.front());
        break;
    case EDIT_DELETE: DeleteSteps(); break;
    default:
        if (tag >= EDIT_MOUSE && tag < EDIT_MOUSE + 15)
            InsertMouseSteps((tag - EDIT_MOUSE) / 3, (tag - EDIT_MOUSE) % 3);
        break;
    }
}

void TFormSetup::InsertDelayRow(bool after)
{
    const std::vector<int> rows = SelectedRows();
    if (!StepEditingAllowed() || rows.size() != 1 || stepList_->count() >= MAX_STEP_ROWS)
        return;
    // Inserting after the last row puts at equal to the old count, so the row to select is
    // clamped. The new delay's edit opens at once for a value to be typed.
    const int at = rows.front() + (after ? 1 : 0);
    AddRow(DelayRow(INSERTED_DELAY_MS), at);
    const int row = std::min(at, stepList_->count() - 1);
    stepList_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    StepsChanged();
    OpenDelayEdit(row);
}

void TFormSetup::InsertMouseSteps(int button, int action)
{
    const std::vector<int> rows = SelectedRows();
    if (button < 0 || button >= 5 || rows.size() != 1)
        return;
    const uint16_t press = ACTION_MOUSE | kMouseButtons[button];
    const uint16_t release = press | ACTION_RELEASE;
    std::vector<uint16_t> words;
    // Down adds only the press, up adds only the release, and click adds both, in that order.
    if (action != MOUSE_UP)
        words.push_back(press);
    if (action != MOUSE_DOWN)
        words.push_back(release);
    // A click goes in whole or not at all: never a press without its release.
    if (stepList_->count() + static_cast<int>(words.size()) > MAX_STEP_ROWS)
        return;
    // Mouse steps always go in after the selected row. at++ keeps press and release next to each
    // other.
    int at = rows.front() + 1;
    for (const uint16_t word : words)
        AddRow(*StepRowOf(word), at++);
    stepList_->setCurrentRow(std::min(at - 1, stepList_->count() - 1), QItemSelectionModel::ClearAndSelect);
    StepsChanged();
}

void TFormSetup::OpenDelayEdit(int row)
{
    QListWidgetItem* item = stepList_->item(row);
    if (!item || !delayEdit_ || RowTypeOf(item) != STEP_ROW_DELAY)
        return;
    delayEditRow_ = row;
    stepList_->scrollToItem(item);
    const QRect r = stepList_->visualItemRect(item);
    const SkinListColumn key = stepList_->StepLook().key;
    delayEdit_->setFont(stepList_->font());
    const int height = QFontMetrics(delayEdit_->font()).height() + 2;
    // The edit covers the key column of the row and is centred vertically. Example: a 20-pixel row
    // with a 16-pixel edit places the edit 2 pixels down.
    const QPoint topLeft = stepList_->viewport()->mapTo(this, QPoint(key.left, r.top() + (r.height() - height) / 2));
    QPalette pal = delayEdit_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    delayEdit_->setPalette(pal);
    delayEdit_->setGeometry(QRect(topLeft, QSize(std::max(24, key.width), height)));
    delayEdit_->setText(item->text());
    // The list is disabled while the edit is open, so the selection cannot move away from
    // delayEditRow_.
    stepList_->setEnabled(false);
    delayEdit_->show();
    delayEdit_->raise();
    delayEdit_->setFocus();
    delayEdit_->selectAll();
}

void TFormSetup::CloseDelayEdit(bool commit)
{
    const int row = delayEditRow_;
    if (row < 0)
        return;
    // delayEditRow_ is cleared before anything else, so a call made during this close returns at
    // once.
    delayEditRow_ = -1;
    stepList_->setEnabled(true);
    if (QListWidgetItem* item = stepList_->item(row)) {
        const int current = DelayOfWord(static_cast<uint16_t>(item->data(SKIN_LIST_OBJECT_ROLE).toUInt() >> 16));
        // Commit parses the typed text, and text that cannot be read becomes UNREADABLE_DELAY_MS.
        // Cancel rebuilds the row from the delay stored in its word, which also throws away the
        // typed text.
        const int ms = commit && delayEdit_ ? DelayFromText(delayEdit_->text(), UNREADABLE_DELAY_MS) : current;
        SetRow(item, DelayRow(ms));
        stepList_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    if (delayEdit_)
        delayEdit_->hide();
    stepList_->setFocus();
    StepsChanged();
}

void TFormSetup::DeleteSteps()
{
    const std::vector<int> rows = SelectedRows();
    if (!StepEditingAllowed() || rows.empty())
        return;
    {
        const QSignalBlocker block(stepList_);
        // Rows go from the bottom up, so each index still points at its original row. Example:
        // with rows {1,3}, row 3 is taken first, then row 1.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            delete stepList_->takeItem(*it);
    }
    // The first deleted index is selected, clamped to the new end. Example: deleting {2,3} from 4
    // rows leaves 2 rows, so row 1 is selected.
    const int next = std::min(rows.front(), stepList_->count() - 1);
    if (next >= 0)
        stepList_->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
    StepsChanged();
}

void TFormSetup::DeleteAllSteps()
{
    if (SelectedMacro() < 0 || recording_ || stepList_->count() == 0)
        return;
    TFormHint* hint = FormHint();
    // Nothing is cleared unless the message returns 1, or when there is no hint form to ask.
    if (!hint || hint->ShowSkinMessage(skin_names::message::FILE_NAME, DialogText(setup_text::CONFIRM_DELETE_STEPS),
                                       QString(), QString()) != 1)
        return;
    stepList_->clear();
    StepsChanged();
}

void TFormSetup::MoveSteps(int direction)
{
    std::vector<int> rows = SelectedRows();
    const int total = stepList_->count();
    if (!StepEditingAllowed() || total < 2 || rows.empty())
        return;
    // A block touching the edge it would move toward does not move at all, so the spacing between
    // the selected rows is kept.
    if ((direction < 0 && rows.front() == 0) || (direction > 0 && rows.back() == total - 1))
        return;
    const int current = stepList_->currentRow();
    {
        const QSignalBlocker block(stepList_);
        // The row nearest the direction of travel moves first, so the
        // selected rows never pass over each other.
        if (direction > 0)
            std::reverse(rows.begin(), rows.end());
        // Example: rows {1,2} moving down are reversed to {2,1}. Row 2 goes to 3, then row 1 goes
        // to 2, and {3,2} is reselected.
        for (int& row : rows) {
            QListWidgetItem* item = stepList_->takeItem(row);
            row += direction;
            stepList_->insertItem(row, item);
        }
        stepList_->clearSelection();
        for (const int row : rows)
            stepList_->item(row)->setSelected(true);
        if (current >= 0)
            stepList_->setCurrentRow(current + direction, QItemSelectionModel::NoUpdate);
    }
    stepList_->scrollToItem(stepList_->item(direction > 0 ? *std::max_element(rows.begin(), rows.end())
                                                          : *std::min_element(rows.begin(), rows.end())));
    StepsChanged();
}

void TFormSetup::StepsChanged()
{
    // Each edit is written into the library copy straight away, then the enable states and the
    // painted rows are refreshed.
    BuildActionBlock();
    RefreshEnableStates();
    stepList_->viewport()->update();
}

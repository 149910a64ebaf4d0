// The macro manager: recording into a macro, editing its steps, keeping the
// library, and what reaches the file.
#include "macrodlg_fixture.h"

#include "devices/macro_file.h"
#include "dialogs/macro/step_rows.h"
#include "skin/skin_view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QtTest/QTest>

namespace mm = skin_names::macro_manager;
namespace mi = skin_names::macro_insert;

namespace {

class Manager : public MacroDialogTest {
protected:
    // Builds the record from the MacroManagement menu template with this name; the manager selects
    // the library macro with that name, if there is one.
    KeyAssignmentRecord Named(const QString& name)
    {
        KeyAssignmentRecord r = MenuRecord("MacroManagement");
        r.SetNameText(name);
        return r;
    }
    // Records key events with the main record button, then stops.
    void Record(const std::vector<std::tuple<int, bool, uint32_t>>& events)
    {
        Click(mm::BUTTON_START_RECORD);
        // Clicking the record button must actually start a recording, and every event after that
        // must be consumed by the recorder.
        ASSERT_TRUE(setup->Recording());
        for (const auto& [scan, down, time] : events)
            EXPECT_TRUE(Key(scan, down, time));
        // The recorder can stop on its own when the step list fills, so the stop button is clicked
        // only if it is still recording.
        if (setup->Recording())
            Click(mm::BUTTON_RECORD_STOP);
    }
    // ClearAndSelect makes the row both the only selected row and the current row, which is what
    // the edit commands act on.
    void SelectRow(int row) { setup->StepList()->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }
};

TEST_F(Manager, ARecordingBecomesTheMacroTheFileAndTheCallerGet)
{
    WriteLibrary({Macro("Greet", {0x0005, 0x4005})});
    KeyAssignmentRecord record = Named("Greet");
    const int result = RunManager(record, [this] {
        ASSERT_EQ(setup->SelectedMacro(), 0);
        // The two extra presses at 1030 and 1060 are key repeats and add nothing. The release at
        // 1120 comes 120 ms after the first press, which gives delay word 0xC000 | 120 = 0xC078
        // between press 0x0004 and release 0x4004.
        Record({{SCAN_A, true, 1000}, {SCAN_A, true, 1030}, {SCAN_A, true, 1060}, {SCAN_A, false, 1120}});
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0xC078, 0x4004}));
        // A key without a macro before starts from a new macro's options.
        for (const char* down : {mm::BUTTON_LOOPTIMES, mm::BUTTON_DELAY_ON, mm::BUTTON_DELAY_ON_OFF, mm::RECORD_AFTER}) {
            // The options must be both flagged pressed and drawn in the pressed look.
            EXPECT_TRUE(Dialog()->IsButtonDown(down)) << down;
            EXPECT_TRUE(DrawnDown(Dialog(), down)) << down;
        }
        EXPECT_TRUE(Dialog()->IsButtonEnabled(mm::BUTTON_DELAY_ON));
        Click(mm::OK);
    });
    // After OK, the caller's record and the saved library both hold the recorded steps; Repeat is
    // 1.
    EXPECT_EQ(result, 1);
    const std::vector<uint16_t> expected{0x0004, 0xC078, 0x4004};
    EXPECT_EQ(Steps(record.Action), expected);
    EXPECT_EQ(record.NameText(), "Greet");
    EXPECT_EQ(record.Action.Repeat, 1);
    const MacroLibrary lib = ReadLibrary();
    ASSERT_EQ(lib.Count(), 1);
    EXPECT_EQ(Steps(lib.At(0)->Action), expected);
}

TEST_F(Manager, ANewMacroIsNamedRecordedAndSaved)
{
    KeyAssignmentRecord record = Named(QString());
    const int result = RunManager(record, [this] {
        // An empty name matches no macro, so nothing is selected until New adds one at index 0.
        EXPECT_EQ(setup->SelectedMacro(), -1);
        Click(mm::BUTTON_NEW);
        ASSERT_EQ(setup->SelectedMacro(), 0);
        EXPECT_TRUE(setup->NameEdit()->hasFocus() || !QApplication::focusWidget());
        setup->NameEdit()->setText("Jump");
        QTest::keyClick(setup->NameEdit(), Qt::Key_Return);
        // Return in the name edit must commit the name without triggering the dialog's default
        // button.
        EXPECT_TRUE(setup->isVisible()) << "Enter in the name edit closed the dialog";
        // Space is scan code 0x39 and usage 0x2C; held from 10 to 60, it gets delay word 0xC032
        // (50 ms).
        Record({{SCAN_SPACE, true, 10}, {SCAN_SPACE, false, 60}});
        Click(mm::OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record.NameText(), "Jump");
    const MacroLibrary lib = ReadLibrary();
    ASSERT_EQ(lib.Count(), 1);
    EXPECT_EQ(lib.At(0)->NameText(), "Jump");
    EXPECT_EQ(Steps(lib.At(0)->Action), (std::vector<uint16_t>{0x002C, 0xC032, 0x402C}));
}

TEST_F(Manager, UnnamedMacrosGetNumberedNamesOnOk)
{
    KeyAssignmentRecord record = Named(QString());
    RunManager(record, [this] {
        Click(mm::BUTTON_NEW);
        // A second New while the first macro is still unnamed adds nothing; on OK the unnamed
        // macro gets the numbered name New-00001.
        Click(mm::BUTTON_NEW); // the first is still unnamed: no second one
        EXPECT_EQ(setup->Library()->Count(), 1);
        Click(mm::OK);
    });
    EXPECT_EQ(record.NameText(), "New-00001");
    EXPECT_EQ(ReadLibrary().At(0)->NameText(), "New-00001");
}

TEST_F(Manager, StoppingWithoutAKeyKeepsTheOldSteps)
{
    WriteLibrary({Macro("Keep", {0x0004, 0xC014, 0x4004})});
    KeyAssignmentRecord record = Named("Keep");
    RunManager(record, [this] {
        // Starting a recording clears the list. Clicking the same button again stops it, and with
        // no key recorded the macro's old three steps come back.
        Click(mm::BUTTON_START_RECORD);
        EXPECT_TRUE(ListWords().empty()) << "a new recording starts from no steps";
        Click(mm::BUTTON_START_RECORD);
        EXPECT_FALSE(setup->Recording());
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0xC014, 0x4004}));
    });
}

TEST_F(Manager, RecordingWantsASelectedMacro)
{
    KeyAssignmentRecord record = Named(QString());
    RunManager(record, [this] {
        // With no macro selected, the message is answered with OK and the recording does not
        // start; the record button is not left pressed, and keys are not consumed.
        AnswerNextMessage(1);
        Click(mm::BUTTON_START_RECORD);
        EXPECT_FALSE(setup->Recording());
        EXPECT_FALSE(Dialog()->IsButtonDown(mm::BUTTON_START_RECORD));
        EXPECT_FALSE(Key(SCAN_A, true, 100)) << "keys pass by when nothing records";
    });
}

TEST_F(Manager, RecordingTakesOnlyThisDialogsKeysAndHoldsTheKeyboard)
{
    WriteLibrary({Macro("M", {})});
    KeyAssignmentRecord record = Named("M");
    RunManager(record, [this] {
        // The hook is installed only while recording, not just because the manager is open;
        // recording also makes the dialog the keyboard grabber.
        EXPECT_FALSE(form->Services()->KeyboardHookInstalled());
        Click(mm::BUTTON_START_RECORD);
        EXPECT_TRUE(form->Services()->KeyboardHookInstalled());
        EXPECT_EQ(QWidget::keyboardGrabber(), setup.get());
        dialogActive = false; // a key typed into another window of ours
        EXPECT_FALSE(Key(SCAN_B, true, 100));
        dialogActive = true;
        EXPECT_TRUE(Key(SCAN_A, true, 200));
        // Esc and Enter are the recorder's while it records.
        QTest::keyClick(setup.get(), Qt::Key_Escape);
        QTest::keyClick(setup.get(), Qt::Key_Return);
        EXPECT_TRUE(setup->isVisible());
        Click(mm::BUTTON_RECORD_STOP);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_FALSE(form->Services()->KeyboardHookInstalled());
        // The key still held when the recording stopped got its release.
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004}));
        Click(mm::BUTTON_START_RECORD);
        // Closing with done(2) in the middle of a recording must also end it and release both the
        // grab and the hook.
        setup->done(2); // closing while recording gives the keyboard back too
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_FALSE(setup->Recording());
    });
    EXPECT_FALSE(form->Services()->KeyboardHookInstalled());
}

TEST_F(Manager, ARecordingStopsWhenTheListIsFull)
{
    std::vector<uint16_t> steps;
    // 61 press/release pairs give 122 rows; the delay makes 123, which leaves two free rows below
    // MAX_STEP_ROWS (125, since row 124 exists).
    for (int i = 0; i < 61; ++i) {
        steps.push_back(0x0004);
        steps.push_back(0x4004);
    }
    steps.push_back(0xC001); // 123 rows
    WriteLibrary({Macro("Full", steps)});
    KeyAssignmentRecord record = Named("Full");
    RunManager(record, [&] {
        SelectRow(122);
        setup->OnEditMenuItem(TFormSetup::EDIT_RECORD_AFTER);
        ASSERT_TRUE(setup->Recording());
        // Releasing B, which was pressed before recording began, adds 0x4005 at row 123. The A
        // press at 1030 comes 30 ms later, so its delay 0xC01E fills row 124. The press itself
        // does not fit, and the recording stops by itself.
        EXPECT_TRUE(Key(SCAN_B, false, 1000)); // a key held before: 124 rows
        EXPECT_TRUE(Key(SCAN_A, true, 1030));  // its delay fills the list
        EXPECT_FALSE(setup->Recording());
        ASSERT_EQ(setup->StepList()->count(), MAX_STEP_ROWS);
        EXPECT_EQ(ListWords()[123], 0x4005);
        EXPECT_EQ(ListWords()[124], 0xC01E);
    });
}

TEST_F(Manager, DelayEditsClampWhatIsTyped)
{
    // Typed values are clamped: 0 becomes 1 and 20000 becomes 16383. Trailing text such as " ms"
    // is ignored, so "35 ms" gives 35.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"20000", 16383}, {"35 ms", 35}};
    for (const auto& row : cases) {
        const char* const typed = row.first;
        const int ms = row.second;
        WriteLibrary({Macro("D", {0x0004, 0xC014, 0x4004})});
        KeyAssignmentRecord record = Named("D");
        RunManager(record, [&] {
            SelectRow(1);
            setup->OnEditMenuItem(TFormSetup::EDIT_DELAY);
            ASSERT_TRUE(setup->DelayEdit()->isVisible());
            // While the delay edit is open the step list is disabled, so the selection cannot move
            // under the edit.
            EXPECT_FALSE(setup->StepList()->isEnabled());
            setup->DelayEdit()->setText(QString::fromLatin1(typed));
            // Return commits the value and hides the edit without closing the dialog; the row's
            // text becomes "<ms> ms".
            QTest::keyClick(setup->DelayEdit(), Qt::Key_Return);
            EXPECT_TRUE(setup->isVisible());
            EXPECT_FALSE(setup->DelayEdit()->isVisible());
            EXPECT_EQ(ListWords()[1], DelayWord(ms)) << typed;
            EXPECT_EQ(setup->StepList()->item(1)->text(), QStringLiteral("%1 ms").arg(ms));
            // Esc leaves the row as it is now.
            setup->OnEditMenuItem(TFormSetup::EDIT_DELAY);
            setup->DelayEdit()->setText("77");
            QTest::keyClick(setup->DelayEdit(), Qt::Key_Escape);
            EXPECT_TRUE(setup->isVisible());
            EXPECT_EQ(ListWords()[1], DelayWord(ms)) << typed;
            Click(mm::OK);
        });
        EXPECT_EQ(record.Action.Step(1), DelayWord(ms)) << typed;
    }
}

TEST_F(Manager, StepsAreInsertedDeletedAndMoved)
{
    WriteLibrary({Macro("S", {0x0004, 0x4004, 0x0005, 0x4005})});
    KeyAssignmentRecord record = Named("S");
    RunManager(record, [&] {
        SelectRow(1);
        // Inserting a delay after row 1 places the default 0xC014 (20 ms) at row 2 and opens it
        // for editing; Return without typing keeps 20 ms.
        setup->OnEditMenuItem(TFormSetup::EDIT_DELAY_AFTER);
        ASSERT_TRUE(setup->DelayEdit()->isVisible()) << "an inserted delay opens for editing";
        QTest::keyClick(setup->DelayEdit(), Qt::Key_Return);
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004, 0xC014, 0x0005, 0x4005}));
        // Rows 3 and 4 up by one: they stay selected and in order.
        SelectRow(3);
        setup->StepList()->item(4)->setSelected(true);
        // Moving rows 3 and 4 up one step puts them above the delay, which drops to the end; the
        // selection follows them to rows 2 and 3.
        Click(mm::MACRO_ITEM_UP);
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004, 0x0005, 0x4005, 0xC014}));
        EXPECT_TRUE(setup->StepList()->item(2)->isSelected() && setup->StepList()->item(3)->isSelected());
        // Deleting the two selected rows leaves three rows, with the delay at row 2 as the current
        // row.
        Click(mm::MACRO_ITEM_DELETE);
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004, 0xC014}));
        EXPECT_EQ(setup->StepList()->currentRow(), 2);
        SelectRow(2);
        // This offset is the right-button click, per the test's own note; it adds press 0x2002 and
        // release 0x6002 after the current row, and the rows read "Right".
        setup->OnEditMenuItem(TFormSetup::EDIT_MOUSE + 3 * 1 + 2); // right button click
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004, 0xC014, 0x2002, 0x6002}));
        EXPECT_EQ(setup->StepList()->item(3)->text(), "Right");
        Click(mm::OK);
    });
    EXPECT_EQ(Steps(record.Action), (std::vector<uint16_t>{0x0004, 0x4004, 0xC014, 0x2002, 0x6002}));
}

TEST_F(Manager, RepeatUntilKeyPressSetsTheKindBitAndKeepsRepeat)
{
    KeyAssignmentRecord stored = Macro("Loop", {0x0004, 0x4004});
    stored.Action.Repeat = 7;
    WriteLibrary({stored});
    KeyAssignmentRecord record = Named("Loop");
    record.Action.Repeat = 7;
    RunManager(record, [this] {
        // "Until press" sets the KIND_UNTIL_PRESS bit and LoopUntilPress 1 and clears LoopTimes,
        // but it keeps the stored Repeat of 7.
        Choose(Dialog(), mm::BUTTON_LOOPTIMES_UNTIL_PRESS);
        Click(mm::OK);
    });
    EXPECT_EQ(record.Action.Kind, KIND_MACRO | KIND_UNTIL_PRESS);
    EXPECT_EQ(record.Action.Repeat, 7);
    EXPECT_EQ(record.LoopUntilPress, 1);
    EXPECT_EQ(record.LoopTimes, 0);
}

TEST_F(Manager, OkWithoutASelectedMacroIsACancel)
{
    WriteLibrary({Macro("One", {0x0004, 0x4004})});
    // "Other" is not in the library, so nothing is selected; OK then returns 2 and leaves the
    // record exactly as it was.
    KeyAssignmentRecord record = Named("Other");
    const KeyAssignmentRecord before = record;
    const int result = RunManager(record, [this] { Click(mm::OK); });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(record, before);
}

TEST_F(Manager, CancelLeavesTheLibraryFileAsItWas)
{
    WriteLibrary({Macro("One", {0x0004, 0x4004}), Macro("Two", {0x0005, 0x4005})});
    // The file's bytes are taken before the dialog opens. A confirmed delete and a recording made
    // during the session must both be discarded by Cancel.
    const auto before = ReadFileBytes(LibraryPath(), MACRO_LIBRARY_FILE_SIZE);
    ASSERT_TRUE(before);
    KeyAssignmentRecord record = Named("One");
    const int result = RunManager(record, [this] {
        AnswerNextMessage(1);
        Click(mm::BUTTON_DELETE);
        EXPECT_EQ(setup->Library()->Count(), 1);
        Record({{SCAN_A, true, 1}, {SCAN_A, false, 2}});
        Click(mm::CANCEL);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(ReadFileBytes(LibraryPath(), MACRO_LIBRARY_FILE_SIZE), before);
    // The next opening shows them again.
    RunManager(record, [this] { EXPECT_EQ(setup->MacroList()->count(), 2); });
}

TEST_F(Manager, ALibraryThatCannotBeSavedKeepsTheDialogOpen)
{
    WriteLibrary({Macro("One", {0x0004, 0x4004})});
    KeyAssignmentRecord record = Named("One");
    const int result = RunManager(record, [this] {
        // Something took the file's place: a folder cannot be replaced.
        ASSERT_TRUE(QFile::remove(LibraryPath()));
        ASSERT_TRUE(QDir().mkpath(LibraryPath() + "/in-the-way"));
        Record({{SCAN_B, true, 1}, {SCAN_B, false, 2}});
        AnswerNextMessage(1);
        // The failure is reported in a message, answered with OK, and the dialog stays open with
        // the edit kept. B held from 1 to 2 gives delay word 0xC001.
        Click(mm::OK);
        EXPECT_TRUE(setup->isVisible()) << "closed as if saved";
        EXPECT_EQ(Steps(setup->Library()->At(0)->Action), (std::vector<uint16_t>{0x0005, 0xC001, 0x4005}));
        // Once the folder is gone, the second OK saves and closes with result 1.
        ASSERT_TRUE(QDir(LibraryPath()).removeRecursively());
        Click(mm::OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Steps(ReadLibrary().At(0)->Action), (std::vector<uint16_t>{0x0005, 0xC001, 0x4005}));
}

TEST_F(Manager, ANonMacroRecordNeverShowsTheLastMacrosSteps)
{
    KeyAssignmentRecord odd = Macro("Odd", {0x0100, 0, 0, 0, 0x0004});
    // The second library entry has a shortcut kind, not a macro kind.
    odd.Action.Kind = KIND_SHORTCUT;
    WriteLibrary({Macro("Real", {0x0004, 0x4004}), odd});
    KeyAssignmentRecord record = Named("Real");
    RunManager(record, [this] {
        EXPECT_EQ(setup->StepList()->count(), 2);
        setup->MacroList()->setCurrentRow(1);
        EXPECT_EQ(setup->SelectedMacro(), 1);
        // Selecting a macro that is not of macro kind must leave the step list empty, not show the
        // steps of the macro selected before it.
        EXPECT_EQ(setup->StepList()->count(), 0);
    });
}

TEST_F(Manager, RenamingWarnsOfTakenNamesAndEscCancels)
{
    WriteLibrary({Macro("Fire", {0x0004, 0x4004}), Macro("Jump", {0x0005, 0x4005})});
    KeyAssignmentRecord record = Named("Fire");
    RunManager(record, [this] {
        QLineEdit* name = setup->NameEdit();
        const QColor normal = name->palette().color(QPalette::Text);
        name->setFocus();
        name->setText("Jump");
        // A name that another macro already has turns the text magenta (255, 0, 255); the macro's
        // own name shows in the normal colour.
        EXPECT_EQ(name->palette().color(QPalette::Text), QColor(255, 0, 255));
        name->setText("Fire");
        EXPECT_EQ(name->palette().color(QPalette::Text), normal) << "its own name is no warning";
        name->setText("Dash");
        // Esc puts the stored name back in the edit and must not close the dialog.
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_TRUE(setup->isVisible()) << "Esc in the name edit closed the dialog";
        EXPECT_EQ(setup->Library()->At(0)->NameText(), "Fire");
        EXPECT_EQ(name->text(), "Fire");
        name->setText("Dash");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(setup->Library()->At(0)->NameText(), "Dash");
        // Typing another macro's name and Enter selects that macro.
        name->setText("Jump");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(setup->SelectedMacro(), 1);
        EXPECT_EQ(setup->Library()->Count(), 2);
    });
}

TEST_F(Manager, CopyAndDeleteWorkOnTheEditedMacro)
{
    WriteLibrary({Macro("Base", {0x0004, 0x4004})});
    KeyAssignmentRecord record = Named("Base");
    RunManager(record, [this] {
        // The copy takes the steps being edited, the B recording with its 0xC001 delay, not the
        // steps stored in the library. It is named Copy-00000, added at index 1 and selected.
        Record({{SCAN_B, true, 1}, {SCAN_B, false, 2}});
        Click(mm::BUTTON_COPY);
        ASSERT_EQ(setup->Library()->Count(), 2);
        EXPECT_EQ(setup->SelectedMacro(), 1);
        EXPECT_EQ(setup->Library()->At(1)->NameText(), "Copy-00000");
        EXPECT_EQ(Steps(setup->Library()->At(1)->Action), (std::vector<uint16_t>{0x0005, 0xC001, 0x4005}));
        // Answering the delete confirmation with Cancel (2) keeps the macro; answering OK (1)
        // removes it, and the selection moves to row 0.
        AnswerNextMessage(2);
        Click(mm::BUTTON_DELETE);
        EXPECT_EQ(setup->Library()->Count(), 2) << "not confirmed";
        AnswerNextMessage(1);
        Click(mm::BUTTON_DELETE);
        EXPECT_EQ(setup->Library()->Count(), 1);
        EXPECT_EQ(setup->SelectedMacro(), 0) << "the selection moves to the new last row";
    });
}

TEST_F(Manager, ExportAndImportGoThroughMacroFiles)
{
    WriteLibrary({Macro("Fire", {0x0004, 0x4004})});
    const QString file = config.filePath("fire.macro");
    // The file dialog is replaced, so both export and import use the same path with no window
    // shown.
    setup->macroFileDialog = [&](bool, const QString&) { return file; };
    KeyAssignmentRecord record = Named("Fire");
    RunManager(record, [this] {
        Click(mm::BUTTON_EXPORTMACRO);
        Click(mm::BUTTON_IMPORTMACRO);
        ASSERT_EQ(setup->Library()->Count(), 2);
        // Importing a macro named like one already in the library adds "#1" to the name and
        // selects the new entry. On OK both macros are saved, and the exported file is
        // MACRO_FILE_SIZE bytes.
        EXPECT_EQ(setup->Library()->At(1)->NameText(), "Fire#1");
        EXPECT_EQ(setup->SelectedMacro(), 1);
        Click(mm::OK);
    });
    ASSERT_EQ(QFileInfo(file).size(), MACRO_FILE_SIZE);
    EXPECT_EQ(ReadLibrary().Count(), 2);
}

TEST_F(Manager, AnInsertRecordingGoesWhereAskedAndCancelUndoesIt)
{
    KeyAssignmentRecord stored = Macro("Ins", {0x0004, 0x4004});
    stored.LoopUntilPress = 1;
    stored.LoopTimes = 0;
    WriteLibrary({stored});
    KeyAssignmentRecord record = stored; // the key has this macro already
    RunManager(record, [this] {
        SelectRow(0);
        Toggle(Dialog(), mm::MACRO_ITEM_INSERT);
        TSkin* page = setup->InsertPage();
        ASSERT_NE(page, nullptr);
        // With delays off on the insert page, B held from 10 to 20 gives no delay word; its press
        // and release go in after row 0.
        Choose(page, mi::BUTTON_DELAY_OFF);
        Toggle(page, mi::BUTTON_START_RECORD); // after row 0
        ASSERT_TRUE(setup->Recording());
        Key(SCAN_B, true, 10);
        Key(SCAN_B, false, 20);
        Toggle(page, mi::BUTTON_START_RECORD);
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x0005, 0x4005, 0x4004}));
        // Cancel on the insert page undoes the inserted rows in both the list and the library.
        Click(page, mi::CANCEL);
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x4004}));
        EXPECT_EQ(Steps(setup->Library()->At(0)->Action), (std::vector<uint16_t>{0x0004, 0x4004}));

        SelectRow(0);
        Toggle(Dialog(), mm::MACRO_ITEM_INSERT);
        Toggle(page, mi::BUTTON_START_RECORD);
        Key(SCAN_B, true, 10);
        Key(SCAN_B, false, 20);
        // OK on the insert page ends the recording and keeps the inserted rows.
        Click(page, mi::OK);
        EXPECT_FALSE(setup->Recording());
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0x0005, 0x4005, 0x4004}));
        Click(mm::OK);
    });
    // The insert page's delay options drove the recording, not the macro's
    // playback: it still repeats until its key is pressed again.
    EXPECT_EQ(record.LoopUntilPress, 1);
    EXPECT_EQ(record.Action.Kind, KIND_MACRO | KIND_UNTIL_PRESS);
    EXPECT_EQ(record.DelayFlags, DELAY_RECORD | DELAY_RECORD_AFTER);
}

TEST_F(Manager, TheInsertDelayPageInsertsItsDelay)
{
    WriteLibrary({Macro("Ins", {0x0004, 0x4004})});
    KeyAssignmentRecord record = Named("Ins");
    RunManager(record, [this] {
        SelectRow(1);
        Toggle(Dialog(), mm::MACRO_ITEM_INSERT);
        // The insert mode menu has four entries; entry 2 switches to the delay page.
        ASSERT_EQ(setup->InsertModeMenu()->actions().size(), 4);
        // Choosing "insert delay before" switches to the delay page.
        ChooseFromNextMenu(2);
        Click(setup->InsertPage(), mi::INSERT_MODE_SELECT);
        ASSERT_TRUE(setup->InsertDelayPage()->Image()->isVisible());
        setup->InsertDelayEdit()->setText("300");
        Click(setup->InsertDelayPage(), mi::OK);
        // 300 ms is 0x12C, so the word 0xC12C is inserted before row 1, between the press and the
        // release.
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0004, 0xC12C, 0x4004}));
    });
}

TEST_F(Manager, MacrosAdoptedMeanwhileJoinWithoutUndoingEdits)
{
    WriteLibrary({Macro("Old", {0x0004, 0x4004}), Macro("Gone", {0x0005, 0x4005})});
    KeyAssignmentRecord record = Named("Old");
    RunManager(record, [this] {
        AnswerNextMessage(1);
        setup->MacroList()->setCurrentRow(1);
        // "Gone" is removed only in the dialog for now, so the adopted macro arriving below must
        // not bring it back.
        Click(mm::BUTTON_DELETE); // "Gone", not saved yet
        setup->MacroList()->setCurrentRow(0);
        Record({{SCAN_B, true, 1}, {SCAN_B, false, 2}});
        // The dongle's buttons are read back meanwhile with a macro the
        // library does not know.
        MacroLibrary device(config.path());
        KeyAssignmentRecord fromDevice;
        fromDevice.Action = Macro(QString(), {0x0006, 0x4006}).Action;
        ASSERT_TRUE(device.AdoptFromDevice(&fromDevice));
        ASSERT_EQ(setup->MacroList()->count(), 2);
        EXPECT_EQ(setup->MacroList()->item(1)->text(), "[00000]");
        EXPECT_EQ(ListWords(), (std::vector<uint16_t>{0x0005, 0xC001, 0x4005})) << "the edit in progress stays";
        Click(mm::OK);
    });
    // After OK the file holds the re-recorded "Old" and the adopted macro, and no "Gone".
    const MacroLibrary lib = ReadLibrary();
    ASSERT_EQ(lib.Count(), 2);
    EXPECT_EQ(lib.At(0)->NameText(), "Old");
    EXPECT_EQ(Steps(lib.At(0)->Action), (std::vector<uint16_t>{0x0005, 0xC001, 0x4005}));
    EXPECT_EQ(lib.At(1)->NameText(), "[00000]");
    EXPECT_EQ(lib.FindByName("Gone"), -1);
}

TEST_F(Manager, SelectedRowsAreTintedNotFilled)
{
    WriteLibrary({Macro("T", {0x0004, 0x4004})});
    KeyAssignmentRecord record = Named("T");
    RunManager(record, [this] {
        SkinList* list = setup->StepList();
        const QImage plain = list->RowImage(0, false, false);
        const QImage tinted = list->RowImage(0, true, false);
        ASSERT_EQ(plain.size(), tinted.size());
        for (const QPoint p : {QPoint(1, 1), QPoint(plain.width() - 2, plain.height() / 2)}) {
            const QRgb v = plain.pixel(p);
            const QRgb t = tinted.pixel(p);
            // A selected row blends 172/256 of each plain channel with 84/256 of the tint (166,
            // 202, 240). For a black pixel, red is 84 * 166 / 256 = 13944 / 256 = 54.
            EXPECT_EQ(qRed(t), (172 * qRed(v) + 84 * 166) / 256);
            EXPECT_EQ(qGreen(t), (172 * qGreen(v) + 84 * 202) / 256);
            EXPECT_EQ(qBlue(t), (172 * qBlue(v) + 84 * 240) / 256);
        }
        // The row shows the skin under it, not a flat fill: its pixels are
        // those of the skin's picture at the same place.
        const QPoint at = setup->StepList()->viewport()->mapTo(setup.get(), QPoint(1, 1));
        const QelColor skin = Dialog()->Images().normal->Pixel(at.x(), at.y());
        EXPECT_EQ(QColor(plain.pixel(1, 1)), QColor(QelRed(skin), QelGreen(skin), QelBlue(skin)));
    });
}

} // namespace

// Key combination, auto-fire and macro selection: the block each builds on
// OK, when OK counts as Cancel, and how a stored record is shown again.
#include "macrodlg_fixture.h"

#include <QApplication>
#include <QWindow>
#include <QLineEdit>
#include <QtTest/QTest>

namespace sc = skin_names::shortcut;
namespace fb = skin_names::fire_button;
namespace fk = skin_names::fire_keyboard;
namespace sm = skin_names::select_macro;

namespace {

class Functions : public MacroDialogTest {
protected:
    // Captures a key the way the capture edit does: focused, then the key.
    void Capture(int scan)
    {
        // The press at time 100 must be taken by the recorder; the release at 150 is sent so no
        // key is left held, but its result is not checked.
        Focus(setup->KeyEdit());
        ASSERT_TRUE(Key(scan, true, 100));
        Key(scan, false, 150);
    }
    // Focus needs the window to be the active one, offscreen too.
    void Focus(QWidget* w)
    {
        // requestActivate does not take effect at once, so the wait for the dialog to be the
        // active window comes before setFocus.
        setup->windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == setup.get(); }));
        w->setFocus();
    }
    void Type(QLineEdit* edit, const QString& text)
    {
        Focus(edit);
        // Selecting all first makes the typed text replace what the edit already shows instead of
        // being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

// `result` is the dialog's return, 1 for OK and 2 for Cancel; `words` and `repeat` are what the
// record's action must hold after OK. `steps` runs while the dialog is up, before OK is clicked.
struct BuildCase {
    const char* what;
    const char* item; // key assignment menu item that opens the dialog
    const char* skin;
    int mode;
    std::function<void()> steps;
    int result;
    std::vector<uint16_t> words;
    int repeat;
};

// Worked values: speed 30 is stored as delay word 0xC01E (0xC000 | 30), and 300 is clamped to 255,
// giving 0xC0FF. The shortcut block always has five words: Ctrl 0x0100 in word 0, Shift 0x0200 in
// word 1, Alt 0x0400 in word 2, and the key's usage in word 4. Right button is 0x2002 pressed and
// 0x6002 released.
TEST_F(Functions, OkBuildsTheBlockOrCountsAsCancel)
{
    const BuildCase cases[] = {
        {"right button at speed 30", "MouseBtnRepeat", fb::FILE_NAME, MACRO_MODE_FIRE_BUTTON,
         [this] {
             ChooseFromNextMenu(1);
             Click(fb::BTN);
             Type(setup->SpeedEdit(), "30");
             Type(setup->TimesEdit(), "0");
         },
         1, {0x2002, 0xC01E, 0x6002, 0xC01E}, 0},
        {"a key fired at speed 300 is stored at 255", "KeyboardRepeat", fk::FILE_NAME, MACRO_MODE_FIRE_KEY,
         [this] {
             Capture(SCAN_A);
             Type(setup->SpeedEdit(), "300");
             EXPECT_EQ(setup->SpeedEdit()->text(), "255");
             Type(setup->TimesEdit(), "3");
         },
         1, {0x0004, 0xC0FF, 0x4004, 0xC0FF}, 3},
        {"auto-fire without a key", "KeyboardRepeat", fk::FILE_NAME, MACRO_MODE_FIRE_KEY, [] {}, 2, {},
         0},
        {"Ctrl+Alt+A", "HotKey", sc::FILE_NAME, MACRO_MODE_SHORTCUT,
         [this] {
             Toggle(Dialog(), sc::CTRL);
             Toggle(Dialog(), sc::ALT);
             Capture(SCAN_A);
         },
         1, {0x0100, 0x0000, 0x0400, 0x0000, 0x0004}, 0},
        {"Shift alone", "HotKey", sc::FILE_NAME, MACRO_MODE_SHORTCUT,
         [this] { Toggle(Dialog(), sc::SHIFT); }, 1, {0x0000, 0x0200, 0x0000, 0x0000, 0x0000}, 0},
        {"None and no key", "HotKey", sc::FILE_NAME, MACRO_MODE_SHORTCUT,
         [this] {
             Toggle(Dialog(), sc::CTRL);
             Toggle(Dialog(), sc::NONE);
             EXPECT_FALSE(Dialog()->IsButtonDown(sc::CTRL));
             EXPECT_FALSE(Dialog()->IsButtonEnabled(sc::CTRL));
         },
         2, {}, 0},
    };
    for (const BuildCase& c : cases) {
        KeyAssignmentRecord record = MenuRecord(c.item);
        const KeyAssignmentRecord before = record;
        const int result = Run(c.skin, c.mode, record, [&] {
            c.steps();
            Click(sc::OK);
        });
        EXPECT_EQ(result, c.result) << c.what;
        // On OK the steps and repeat are rebuilt, but FunctionId keeps the menu template's value.
        // On Cancel the whole record must compare equal to what went in.
        if (c.result == 1) {
            EXPECT_EQ(Steps(record.Action), c.words) << c.what;
            EXPECT_EQ(record.Action.Repeat, c.repeat) << c.what;
            EXPECT_EQ(record.Action.FunctionId, before.Action.FunctionId) << c.what;
        } else {
            EXPECT_EQ(record, before) << c.what;
        }
    }
}

TEST_F(Functions, TheCaptureEditTakesKeysOnlyWhileFocused)
{
    KeyAssignmentRecord record = MenuRecord("KeyboardRepeat");
    Run(fk::FILE_NAME, MACRO_MODE_FIRE_KEY, record, [this] {
        // The keyboard hook is installed for the whole time the fire-key dialog is up, and removed
        // by the time Run returns.
        EXPECT_TRUE(form->Services()->KeyboardHookInstalled());
        Focus(setup->SpeedEdit());
        // A key typed while the speed edit has focus is left alone: nothing is captured.
        EXPECT_FALSE(Key(SCAN_B, true, 10)) << "typing into the speed edit";
        EXPECT_EQ(setup->CapturedWord(), 0);
        Focus(setup->KeyEdit());
        // Focusing the capture edit makes the dialog the keyboard grabber; both the press and the
        // release of B are consumed, and B is stored as usage 0x0005.
        EXPECT_EQ(QWidget::keyboardGrabber(), setup.get());
        EXPECT_TRUE(Key(SCAN_B, true, 20));
        EXPECT_TRUE(Key(SCAN_B, false, 30)) << "the release is the capture's too";
        EXPECT_EQ(setup->KeyEdit()->text(), "B");
        EXPECT_EQ(setup->CapturedWord(), 0x0005);
        // Once the dialog is no longer the active window, keys pass through and the captured text
        // stays "B".
        dialogActive = false;
        EXPECT_FALSE(Key(SCAN_A, true, 40));
        EXPECT_EQ(setup->KeyEdit()->text(), "B");
        Focus(setup->SpeedEdit());
        // Moving focus away from the capture edit releases the keyboard grab.
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    });
    EXPECT_FALSE(form->Services()->KeyboardHookInstalled());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(Functions, StoredRecordsShowAgain)
{
    // A stored fire-button block is read back into the controls: delay word 0xC07F shows as speed
    // 127, and Repeat 9 shows in the times edit.
    KeyAssignmentRecord fire = MenuRecord("MouseBtnRepeat");
    fire.Action.StepCount = 4;
    fire.Action.Steps[0] = 0x2004;
    fire.Action.Steps[1] = 0xC07F; // 127 ms
    fire.Action.Repeat = 9;
    Run(fb::FILE_NAME, MACRO_MODE_FIRE_BUTTON, fire, [this] {
        EXPECT_EQ(Dialog()->FindButton(fb::BTN)->Caption, form->Text(104));
        EXPECT_EQ(setup->SpeedEdit()->text(), "127");
        EXPECT_EQ(setup->TimesEdit()->text(), "9");
    });

    KeyAssignmentRecord combo = MenuRecord("HotKey");
    combo.Action.StepCount = 5;
    combo.Action.Steps[4] = 0x0005;
    // NoModifier 0 with Modifiers {0, 1, 0, 1} shows Shift and Win pressed; OK writes Shift as
    // 0x0200 in word 1 and Win as 0x0800 in word 3, and the key 0x0005 stays in word 4.
    combo.NoModifier = 0;
    combo.Modifiers = {0, 1, 0, 1};
    Run(sc::FILE_NAME, MACRO_MODE_SHORTCUT, combo, [this] {
        EXPECT_EQ(setup->KeyEdit()->text(), "B");
        EXPECT_TRUE(Dialog()->IsButtonDown(sc::SHIFT));
        EXPECT_TRUE(Dialog()->IsButtonDown(sc::WIN_PLUS));
        EXPECT_FALSE(Dialog()->IsButtonDown(sc::CTRL));
        // OK again gives the same block back.
        Click(sc::OK);
    });
    EXPECT_EQ(Steps(combo.Action), (std::vector<uint16_t>{0, 0x0200, 0, 0x0800, 0x0005}));
}

TEST_F(Functions, SelectionWithAnEmptyLibraryShowsNoWindow)
{
    KeyAssignmentRecord record = MenuRecord("MacroSelect");
    const KeyAssignmentRecord before = record;
    // With no macros in the library, RunDialog returns 2 at once: the dialog never becomes
    // visible, so the steps never run and `shown` stays false.
    EXPECT_EQ(Run(sm::FILE_NAME, MACRO_MODE_SELECT, record, [] {}), 2);
    EXPECT_FALSE(shown);
    EXPECT_EQ(record, before);
}

TEST_F(Functions, SelectionTakesTheMacroAndItsPlaybackWithoutWritingTheLibrary)
{
    WriteLibrary({Macro("One", {0x0004, 0x4004}), Macro("Two", {0x0005, 0xC0FF, 0x4005})});
    // The library's bytes are read before any dialog runs, so the check after OK can prove that
    // selecting a macro does not write the file.
    const auto before = ReadFileBytes(LibraryPath(), MACRO_LIBRARY_FILE_SIZE);
    KeyAssignmentRecord record = MenuRecord("MacroSelect");
    // Nothing chosen yet: OK is a Cancel.
    EXPECT_EQ(Run(sm::FILE_NAME, MACRO_MODE_SELECT, record, [this] { Click(sm::OK); }), 2);

    const int result = Run(sm::FILE_NAME, MACRO_MODE_SELECT, record, [this] {
        // Menu item 1 is the second macro, "Two", which becomes the selection button's caption.
        ChooseFromNextMenu(1);
        Click(sm::MACRO_SELECT);
        EXPECT_EQ(Dialog()->FindButton(sm::MACRO_SELECT)->Caption, "Two");
        // "Repeat always" is stored as KIND_UNTIL_PRESS in the action's kind plus LoopUntilPress
        // 1; the steps are copied from the library macro.
        Choose(Dialog(), sm::REPEAT_ALWAYS);
        Click(sm::OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record.NameText(), "Two");
    EXPECT_EQ(Steps(record.Action), (std::vector<uint16_t>{0x0005, 0xC0FF, 0x4005}));
    EXPECT_EQ(record.Action.Kind, KIND_MACRO | KIND_UNTIL_PRESS);
    EXPECT_EQ(record.LoopUntilPress, 1);
    EXPECT_EQ(ReadFileBytes(LibraryPath(), MACRO_LIBRARY_FILE_SIZE), before);

    // Opened again, the record's macro and option are chosen already.
    Run(sm::FILE_NAME, MACRO_MODE_SELECT, record, [this] {
        // When the dialog is opened again with the same record, the stored name selects macro
        // index 1, and the stored option is shown pressed.
        EXPECT_EQ(setup->SelectedMacro(), 1);
        EXPECT_TRUE(Dialog()->IsButtonDown(sm::REPEAT_ALWAYS));
    });
}

} // namespace

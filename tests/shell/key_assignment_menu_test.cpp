// The key assignment menu: built from the key function table, its items
// shown per device, re-labelled with the language, and what choosing an item
// does to a key's record, its program path or its text.
#include "shell_fixture.h"

#include "app/shell/key_assignment_menu.h"
#include "app/texts/languages.h"
#include "devices/device_r27qd.h"
#include "devices/device_table.h"
#include "platform/qel_text.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <map>

namespace {

// A dongle whose keys hold what the test puts there. Key k's program and
// text live in slot k + 10, so a slot taken for the key shows.
class KeysDongle : public TClassDeviceR27QD {
public:
    // Key number to record. GetKeyAssignment hands out a pointer into this map, so whatever the
    // menu writes through it is what the tests read back afterwards.
    std::map<int, KeyAssignmentRecord> keys;
    std::map<int, QString> launches;
    std::map<int, QString> texts;

    // Looks the record up by key alone and ignores the last argument. A key missing from the map
    // gives nullptr, which is how these tests model a key without a record.
    KeyAssignmentRecord* GetKeyAssignment(int key, int) override
    {
        const auto it = keys.find(key);
        return it != keys.end() ? &it->second : nullptr;
    }
    QString* GetLaunchEntry(int key, int* outSlot, int) override { return Entry(launches, key, outSlot); }
    QString* GetTextEntry(int key, int* outSlot, int) override { return Entry(texts, key, outSlot); }

private:
    // Shared lookup for program paths and texts. The slot is written only when the entry exists
    // and outSlot is non-null. Key 2, for example, reports slot 12, which is why the launch and
    // text cases expect the action word ORed with 12.
    static QString* Entry(std::map<int, QString>& entries, int key, int* outSlot)
    {
        const auto it = entries.find(key);
        if (it == entries.end())
            return nullptr;
        if (outSlot)
            *outSlot = key + 10;
        return &it->second;
    }
};

// Gives the item's index in the KeyAssignmentMenu table, which is the form AssignKeyFunction
// takes.
int Item(const char* name)
{
    return FindMenuItem(name);
}

// The template the item of that name assigns.
const KeyActionBlock& Template(const char* name)
{
    // Takes the table row by name and asks for its template. The EXPECT names the item when it has
    // none, and KeyDisabledTemplate is returned so the caller still gets a reference.
    const KeyActionBlock* t = MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(FindMenuItem(name))]);
    EXPECT_NE(t, nullptr) << name;
    return t ? *t : KeyDisabledTemplate();
}

// A record that none of the templates is.
KeyAssignmentRecord Assigned()
{
    // The name "Old" and Times 3 let later checks tell whether only the block was replaced, or
    // whether a dialog started from the whole record.
    KeyAssignmentRecord rec;
    rec.SetNameText(QStringLiteral("Old"));
    rec.Times = 3;
    rec.Action = Template("Copy");
    return rec;
}

// The arguments of one text dialog call, without the result pointer, so each test can check what
// the menu passed.
struct TextDialogCall {
    QString skinFile;
    int mode = -1;
    QString current, title, hint, hint2;
};

class AssignKeyFunctionTest : public ::testing::Test {
protected:
    // Every menu callback is replaced. Captions become "T<id>", so a caption can be checked
    // against its text id. The text dialog records its arguments and answers with answer and
    // answerCode. The setup dialog records skin and mode, copies the record it received into given
    // before any edit, and then applies edit.
    void SetUp() override
    {
        menu.text = [](int id) { return QStringLiteral("T%1").arg(id); };
        menu.textDialog = [this](const QString& skin, int mode, const QString& current, const QString& title,
                                 const QString& hint, const QString& hint2, QString* result) {
            textCalls.push_back({skin, mode, current, title, hint, hint2});
            *result = answer;
            return answerCode;
        };
        menu.setupDialog = [this](const QString& skin, int mode, KeyAssignmentRecord& record) {
            setupCalls.emplace_back(skin, mode);
            given = record;
            if (edit)
                edit(record);
            return answerCode;
        };
        // Key 2 is the only key with a record, a program path and a text. Any other key number
        // lacks all three.
        dongle.keys[2] = Assigned();
        dongle.launches[2] = QStringLiteral("/opt/old");
        dongle.texts[2] = QStringLiteral("old text");
    }
    // Assigns the named item together with its own template, as the menu would on a choice.
    bool Assign(const char* item, int key)
    {
        return menu.AssignKeyFunction(&dongle, Item(item), key, Template(item));
    }

    KeysDongle dongle;
    ButtonConfigMenu menu;
    QString answer;
    // In these tests 1 stands for a confirmed dialog and 2 for a cancelled one.
    int answerCode = 1;
    // Optional change applied to the dialog's working record, as a user's edits would be. When
    // empty, the dialog returns the record unchanged.
    std::function<void(KeyAssignmentRecord&)> edit;
    std::vector<TextDialogCall> textCalls;
    std::vector<std::pair<QString, int>> setupCalls;
    // The record as the setup dialog received it, before edit ran.
    KeyAssignmentRecord given;
};

} // namespace

// --- the menu itself -------------------------------------------------------

TEST(KeyAssignmentMenu, IsBuiltFromTheTableWithItsNestingTagsAndCaptions)
{
    ButtonConfigMenu menu;
    menu.Relabel([](int id) { return QStringLiteral("T%1").arg(id); });
    const auto items = KeyAssignmentMenu();
    // The root menu holds only the top-level rows (Parent < 0). Nested rows sit in their parent's
    // submenu, which the loop checks item by item.
    ASSERT_EQ(menu.Menu()->actions().size(),
              std::count_if(items.begin(), items.end(), [](const KeyMenuItem& i) { return i.Parent < 0; }));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(std::string(items[i].Name));
        QAction* a = menu.ActionOf(static_cast<int>(i));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(menu.ItemOf(a), static_cast<int>(i));
        EXPECT_EQ(a->data().toInt(), static_cast<int>(i)) << "the tag the popup callback receives";
        EXPECT_EQ(a->text(), QStringLiteral("T%1").arg(items[i].CaptionId));
        // A row with a negative Template is a submenu. Every other row is a leaf action.
        EXPECT_EQ(a->menu() != nullptr, items[i].Template < 0) << "submenus and leaves";
        QMenu* expectedParent = items[i].Parent < 0 ? menu.Menu() : menu.ActionOf(items[i].Parent)->menu();
        EXPECT_TRUE(expectedParent->actions().contains(a));
    }
    EXPECT_EQ(menu.ItemOf(nullptr), -1);
    EXPECT_EQ(menu.ActionOf("NoSuchItem"), nullptr);

    // A caption with "&" shows it rather than marking a mnemonic.
    menu.Relabel([](int) { return QStringLiteral("Drag & drop"); });
    // Relabel doubles the ampersand so Qt shows it literally.
    EXPECT_EQ(menu.ActionOf("Copy")->text(), QStringLiteral("Drag && drop"));
}

TEST(KeyAssignmentMenu, ItemsShownPerDevice)
{
    ButtonConfigMenu menu;
    // The eight items switched by the first capability flag.
    const char* mouseItems[] = {"MouseBtnLeft", "MouseBtnRight",    "MouseBtnMid",    "MouseBtn4B",
                                "MouseBtn5F",   "MouseBtnLDBClick", "MouseBtnRepeat", "FireButton"};
    struct Case {
        const char* what;
        MenuCapabilities caps;
        bool mouse, dpi, reportRate, shift;
    };
    // The keyboard case shows that DPI, report rate and Shift stay hidden without the first
    // (mouse) flag, even with their own flag set. Shift shows only in the last case, where all
    // four flags are set.
    const Case cases[] = {
        {"the dongle", {true, true, true, false}, true, true, true, false},
        {"the keyboard", {false, true, true, true}, false, false, false, false},
        {"mouse without DPI or report rate", {true, false, false, false}, true, false, false, false},
        {"a device with Shift", {true, true, true, true}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One menu is reused across all cases, so ApplyVisibility has to both show and hide items.
        menu.ApplyVisibility(c.caps);
        for (const char* name : mouseItems)
            EXPECT_EQ(menu.ActionOf(name)->isVisible(), c.mouse) << name;
        EXPECT_EQ(menu.ActionOf("Dpi")->isVisible(), c.dpi);
        EXPECT_EQ(menu.ActionOf("ReportRate")->isVisible(), c.reportRate);
        EXPECT_EQ(menu.ActionOf("Shift")->isVisible(), c.shift);
        // Fixed ones stay as they are.
        for (const char* name : {"Macro", "Profile", "Execute", "Print", "ScrollUp", "OpenDriver"})
            EXPECT_FALSE(menu.ActionOf(name)->isVisible()) << name;
        for (const char* name : {"MacroManagement", "AssignLaunch", "Window", "Copy", "HotKey", "KeyDisabled"})
            EXPECT_TRUE(menu.ActionOf(name)->isVisible()) << name;
    }
}

// --- assigning -------------------------------------------------------------

TEST_F(AssignKeyFunctionTest, PlainItemsTakeTheirTemplateWhenTheKeyHasARecord)
{
    // The key's record keeps its name and Times. Only its action block takes the template.
    EXPECT_TRUE(Assign("MouseBtnLDBClick", 2));
    EXPECT_EQ(dongle.keys[2].Action, Template("MouseBtnLDBClick"));
    EXPECT_EQ(dongle.keys[2].NameText(), QStringLiteral("Old")) << "only the block changes";
    // Each of these calls returns false and leaves key 2 as the first assignment left it: key 5
    // has no record, -1 is no key, and the third call has no device.
    EXPECT_FALSE(Assign("Paste", 5)) << "a key without a record";
    EXPECT_FALSE(Assign("Paste", -1)) << "no key";
    EXPECT_FALSE(menu.AssignKeyFunction(nullptr, Item("Paste"), 2, Template("Paste")));
    EXPECT_EQ(dongle.keys[2].Action, Template("MouseBtnLDBClick"));
    // Plain items open neither dialog.
    EXPECT_TRUE(textCalls.empty());
    EXPECT_TRUE(setupCalls.empty());
}

TEST_F(AssignKeyFunctionTest, LaunchAndTextEntriesAskForTheirValue)
{
    struct Case {
        const char* item;
        const char* skin;
        int hint;
        QString* entry;
        uint16_t word;
    };
    // Each item has its own skin file, hint text id and action word, and each writes to its own
    // entry map.
    const Case cases[] = {
        {"AssignLaunch", "skin_lanuch_program.ini", 169, &dongle.launches[2], ACTION_LAUNCH_ENTRY},
        {"AssignString", "skin_send_string.ini", 170, &dongle.texts[2], ACTION_TEXT_ENTRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        textCalls.clear();
        dongle.keys[2] = Assigned();
        const QString before = *c.entry;

        // Cancelled, or confirmed empty: nothing changes.
        answer = QStringLiteral("/usr/bin/editor");
        // Code 2 cancels, so the typed answer is not used.
        answerCode = 2;
        EXPECT_FALSE(Assign(c.item, 2));
        answer.clear();
        answerCode = 1;
        // A confirmed but empty answer is refused as well.
        EXPECT_FALSE(Assign(c.item, 2));
        EXPECT_EQ(*c.entry, before);
        EXPECT_EQ(dongle.keys[2].Action, Assigned().Action);

        answer = QStringLiteral("/usr/bin/editor");
        EXPECT_TRUE(Assign(c.item, 2));
        EXPECT_EQ(*c.entry, answer);
        KeyActionBlock expected = Template(c.item);
        // Only the first step changes: the item's action word ORed with the slot the dongle
        // reported. Key 2 reports slot 12, so the step becomes word | 12, and the rest of the
        // block stays as in the template.
        expected.Steps[0] = static_cast<uint16_t>(c.word | 12); // the key's slot
        EXPECT_EQ(dongle.keys[2].Action, expected);

        // Three calls: cancelled, empty, and confirmed.
        ASSERT_EQ(textCalls.size(), 3u);
        const TextDialogCall& call = textCalls[0];
        EXPECT_EQ(call.skinFile, QLatin1String(c.skin));
        EXPECT_EQ(call.mode, 0);
        // The dialog starts from the key's current entry, not from an empty one.
        EXPECT_EQ(call.current, before);
        EXPECT_EQ(call.title, QStringLiteral("T%1").arg(KeyAssignmentMenu()[Item(c.item)].CaptionId));
        EXPECT_EQ(call.hint, QStringLiteral("T%1").arg(c.hint));
        // Both items use text 178 as the second hint.
        EXPECT_EQ(call.hint2, QStringLiteral("T178"));
    }
    // Without a record or without an entry the dialog does not even open.
    textCalls.clear();
    // Key 7 has a record but no program path. Key 8 has a path but no record. -1 is no key at all.
    // None of the three opens the dialog.
    dongle.keys[7] = Assigned();
    EXPECT_FALSE(Assign("AssignLaunch", 7));
    dongle.launches[8] = QStringLiteral("/opt/x");
    EXPECT_FALSE(Assign("AssignLaunch", 8));
    EXPECT_FALSE(Assign("AssignString", -1));
    EXPECT_TRUE(textCalls.empty());
    EXPECT_EQ(dongle.launches[8], QStringLiteral("/opt/x"));
}

TEST_F(AssignKeyFunctionTest, LongEntriesAreCutTo520CharactersWithoutSplittingAPair)
{
    // 600 characters are cut to the first 520.
    answer = QString(600, QLatin1Char('x'));
    EXPECT_TRUE(Assign("AssignString", 2));
    EXPECT_EQ(dongle.texts[2], QString(520, QLatin1Char('x')));

    // A character outside the basic plane across the cut goes whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    // 519 'y' plus the two-unit character is 521 units, so the cut at 520 would fall inside the
    // pair. The whole character is dropped, leaving 519 units. With 518 'y' the character ends
    // exactly at 520 and is kept, and only "zz" is cut.
    answer = QString(519, QLatin1Char('y')) + clef + QStringLiteral("zz");
    EXPECT_TRUE(Assign("AssignLaunch", 2));
    EXPECT_EQ(dongle.launches[2], QString(519, QLatin1Char('y')));
    answer = QString(518, QLatin1Char('y')) + clef + QStringLiteral("zz");
    EXPECT_TRUE(Assign("AssignLaunch", 2));
    EXPECT_EQ(dongle.launches[2], QString(518, QLatin1Char('y')) + clef);
}

TEST_F(AssignKeyFunctionTest, DialogItemsOpenTheirDialogOnAWorkingCopy)
{
    struct Case {
        const char* item;
        const char* skin;
        int mode;
        bool wholeRecord; // the dialog starts from the key's name and settings too
    };
    const Case cases[] = {
        {"HotKey", "skin_shortcut.ini", 0, true},
        {"MouseBtnRepeat", "skin_fire_button.ini", 1, false},
        {"KeyboardRepeat", "skin_fire_keyboard.ini", 2, false},
        {"MacroManagement", "skin_macro_manager.ini", 3, true},
        {"MacroSelect", "skin_select_macro.ini", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        setupCalls.clear();
        // The key holds a block of this item's kind, made earlier.
        KeyAssignmentRecord held = Assigned();
        held.Action = Template(c.item);
        // One step of 0x0004 makes the held block differ from the template. given.Action matching
        // it therefore proves the dialog started from the key's own block.
        held.Action.StepCount = 1;
        held.Action.Steps[0] = 0x0004;
        dongle.keys[2] = held;

        edit = [](KeyAssignmentRecord& r) { r.SetNameText(QStringLiteral("Edited")); };
        answerCode = 2;
        EXPECT_FALSE(Assign(c.item, 2));
        // Cancelling leaves the key untouched, even though edit changed the working copy.
        EXPECT_EQ(dongle.keys[2], held) << "cancelled";
        ASSERT_EQ(setupCalls.size(), 1u);
        EXPECT_EQ(setupCalls[0], std::make_pair(QString::fromLatin1(c.skin), c.mode));
        EXPECT_EQ(given.Action, held.Action) << "the key's own block of the same function";
        // For the two repeat items, the name and Times start empty and zero. Only the block is
        // carried over from the key.
        EXPECT_EQ(given.NameText(), c.wholeRecord ? QStringLiteral("Old") : QString());
        EXPECT_EQ(given.Times, c.wholeRecord ? 3 : 0);

        answerCode = 1;
        EXPECT_TRUE(Assign(c.item, 2));
        EXPECT_EQ(dongle.keys[2].NameText(), QStringLiteral("Edited"));

        // A key holding another function starts the dialog from the template.
        dongle.keys[2] = Assigned();
        EXPECT_TRUE(Assign(c.item, 2));
        EXPECT_EQ(given.Action, Template(c.item));
    }
}

TEST_F(AssignKeyFunctionTest, ADialogConfirmedForNoKeyAssignsNothing)
{
    // With no key, or a key without a record, the dialogs still open. A confirmed answer (code 1
    // by default) then assigns nothing and returns false.
    EXPECT_FALSE(Assign("MacroManagement", -1));
    EXPECT_FALSE(Assign("HotKey", 9)); // a key without a record
    ASSERT_EQ(setupCalls.size(), 2u) << "the dialogs still open";
    // given comes from the last call (HotKey on key 9): the template with an empty name.
    EXPECT_EQ(given.Action, Template("HotKey"));
    EXPECT_EQ(given.NameText(), QString());
}

// --- through the main window -----------------------------------------------

namespace {

// Runs `inMenu` once the key assignment menu is up, then closes it (unless
// the callback chose an item, which closes it too).
void WhileMenuOpen(TForm1* form, std::function<void(QMenu*)> inMenu)
{
    // A zero-delay timer runs once events are processed while the popup is up. Using the menu as
    // the context object drops the call if the menu is destroyed first.
    QMenu* menu = form->ButtonConfig()->Menu();
    QTimer::singleShot(0, menu, [menu, inMenu] {
        inMenu(menu);
        // Hiding the menu ends the popup, so the call that opened it can return.
        if (menu->isVisible())
            menu->hide();
    });
}

} // namespace

TEST_F(ShellTest, TheKeyAssignmentMenuShowsWhatTheActiveDeviceCanDo)
{
    Start();
    struct Case {
        int device;
        bool mouse;
    };
    // Device 1 shows the mouse items. Device 0 shows none of them.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        ASSERT_TRUE(form->SelectDevice(c.device, true));
        std::map<std::string, bool> seen;
        bool openFlag = false;
        WhileMenuOpen(form.get(), [&](QMenu*) {
            for (const char* name : {"MouseBtnLeft", "Dpi", "ReportRate", "Shift", "HotKey"})
                seen[name] = form->ButtonConfig()->ActionOf(name)->isVisible();
            openFlag = IsPopupMenuOpen();
        });
        // The checks after this call read what the callback stored while the menu was up.
        form->PopupKeyAssignmentMenu(Skin(), QStringLiteral("Language"), 0, nullptr);
        SCOPED_TRACE(c.device);
        EXPECT_TRUE(openFlag);
        EXPECT_EQ(seen["MouseBtnLeft"], c.mouse);
        EXPECT_EQ(seen["Dpi"], c.mouse);
        EXPECT_EQ(seen["ReportRate"], c.mouse);
        EXPECT_FALSE(seen["Shift"]) << "neither device has a Shift function";
        EXPECT_TRUE(seen["HotKey"]);
    }
    // After every popup has closed, none remains open.
    EXPECT_FALSE(IsPopupMenuOpen());
}

TEST_F(ShellTest, AChosenItemChangesTheKeyThePageAskedFor)
{
    Start();
    ASSERT_TRUE(form->SelectDevice(1, true));
    // Keys 3 and 4 both hold MouseBtnLeft's block, so a change to one shows against the other.
    KeysDongle keys;
    keys.keys[3] = Assigned();
    keys.keys[3].Action = Template("MouseBtnLeft");
    keys.keys[4] = keys.keys[3];
    // The page's device, as the dongle's pages would see it.
    TClassDevice* real = DeviceTable[1];
    DeviceTable[1] = &keys;
    int changes = 0;
    for (const char* name : {"Paste", "Mute"}) {
        // Triggering an action chooses that item, which also closes the menu.
        WhileMenuOpen(form.get(), [&](QMenu*) { form->ButtonConfig()->ActionOf(name)->trigger(); });
        // Each choice asks for key 3. Paste and Mute both change it, so the callback runs twice.
        form->PopupKeyAssignmentMenu(Skin(), QStringLiteral("Language"), 3, [&] { ++changes; });
    }
    // A choice that changes nothing (the menu closed without one) is no change.
    WhileMenuOpen(form.get(), [](QMenu*) {});
    // The menu closes without a choice, so the change callback must not run.
    form->PopupKeyAssignmentMenu(Skin(), QStringLiteral("Language"), 3, [&] { ++changes; });
    DeviceTable[1] = real;
    EXPECT_EQ(changes, 2);
    // Key 3 keeps the last choice.
    EXPECT_EQ(keys.keys[3].Action, Template("Mute"));
    EXPECT_EQ(keys.keys[4].Action, Template("MouseBtnLeft")) << "other keys keep theirs";
}

TEST_F(ShellTest, ALanguageSwitchRelabelsTheKeyAssignmentMenu)
{
    Start();
    ButtonConfigMenu* menu = form->ButtonConfig();
    // Language 0 gives the English captions.
    ASSERT_TRUE(Languages().SetLanguage(0));
    EXPECT_EQ(menu->ActionOf("Copy")->text(), QStringLiteral("Copy"));
    EXPECT_EQ(menu->ActionOf("MultiMedia")->text(), QStringLiteral("Multimedia"));
    for (int language : {1, 2}) {
        ASSERT_TRUE(Languages().SetLanguage(language));
        // Other languages take their captions from table rows 36 and 8, passed through
        // QelMenuCaption before comparing.
        EXPECT_EQ(menu->ActionOf("Copy")->text(), QelMenuCaption(Languages().Table(language).Row(36)));
        EXPECT_EQ(menu->ActionOf("MultiMedia")->text(), QelMenuCaption(Languages().Table(language).Row(8)));
        EXPECT_NE(menu->ActionOf("Copy")->text(), QStringLiteral("Copy"));
    }
    // Switched back so that later tests start in language 0.
    ASSERT_TRUE(Languages().SetLanguage(0));
}

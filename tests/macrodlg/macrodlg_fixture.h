// The macro dialogs on a real main window over the simulator: a fixture that
// opens a dialog, runs steps while it is up and always closes it, plus key
// events in the recorder's terms and a macro library written beforehand.
#pragma once

#include "tests/shell/shell_fixture.h"

#include "devices/key_function_table.h"
#include "devices/macro_library.h"
#include "dialogs/macro/form_setup.h"
#include "dialogs/macro/skin_list.h"
#include "platform/file_bytes.h"
#include "skin/names/skin_names.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <vector>

// Scan codes (set 1) of the keys the tests press.
constexpr int SCAN_A = 0x1E;
constexpr int SCAN_B = 0x30;
constexpr int SCAN_SPACE = 0x39;
constexpr int SCAN_HANGUL = 0x72; // a key that sends only its press
// Their usage codes, as steps carry them.
constexpr uint16_t USAGE_A = 0x04;
constexpr uint16_t USAGE_B = 0x05;

inline KeyHookEvent KeyEvent(int scan, bool down, uint32_t time)
{
    KeyHookEvent e;
    e.scanCode = scan;
    e.flags = down ? 0 : KEY_HOOK_FLAG_UP;
    e.time = time;
    return e;
}

// A macro of the given steps.
inline KeyAssignmentRecord Macro(const QString& name, std::vector<uint16_t> steps)
{
    KeyAssignmentRecord r = DefaultMacroRecord();
    r.SetNameText(name);
    r.Action.StepCount = static_cast<uint8_t>(steps.size());
    std::copy(steps.begin(), steps.end(), r.Action.Steps.begin());
    return r;
}

// The record the key assignment menu hands over for one of its items.
inline KeyAssignmentRecord MenuRecord(const char* item)
{
    KeyAssignmentRecord r;
    r.Action = *MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(FindMenuItem(item))]);
    return r;
}

inline std::vector<uint16_t> Steps(const KeyActionBlock& block)
{
    return {block.ValidSteps().begin(), block.ValidSteps().end()};
}

class MacroDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        Start(true, false);
        setup = std::make_unique<TFormSetup>(form.get());
        // Offscreen, no window is ever the active one; the tests that are
        // about activity say so themselves.
        setup->activeProbe = [this] { return dialogActive; };
    }
    void TearDown() override
    {
        polls_.clear();
        setup.reset();
        ShellTest::TearDown();
    }

    QString LibraryPath() const { return config.path() + "/macro.qel"; }
    void WriteLibrary(const std::vector<KeyAssignmentRecord>& macros)
    {
        MacroLibrary lib(config.path());
        lib.Load();
        while (lib.Count() > 0)
            lib.Remove(0);
        for (const KeyAssignmentRecord& m : macros) {
            KeyAssignmentRecord copy = m;
            const int i = lib.Append(m.NameText(), &copy);
            lib.Store(i, m);
        }
        ASSERT_TRUE(lib.Save());
    }
    MacroLibrary ReadLibrary() const
    {
        MacroLibrary lib(config.path());
        lib.Load();
        return lib;
    }

    // Opens the dialog, runs steps once it shows, and cancels it if the steps
    // left it open (a failed assertion must not leave a modal loop behind).
    int Run(const char* skinFile, int mode, KeyAssignmentRecord& record, std::function<void()> steps)
    {
        bool ran = false;
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, steps, &ran] {
            if (!setup->isVisible())
                return;
            poll->stop();
            ran = true;
            steps();
            if (setup->isVisible())
                setup->done(2);
        });
        poll->start();
        const int result = setup->RunDialog(QString::fromLatin1(skinFile), mode, record);
        delete poll;
        shown = ran;
        return result;
    }
    int RunManager(KeyAssignmentRecord& record, std::function<void()> steps)
    {
        return Run(skin_names::macro_manager::FILE_NAME, MACRO_MODE_MANAGER, record, std::move(steps));
    }

    TSkin* Dialog() const { return setup->Skin(); }
    void Click(const char* element) { Dialog()->ClickButton(QString::fromLatin1(element)); }
    void Click(TSkin* skin, const char* element) { skin->ClickButton(QString::fromLatin1(element)); }
    // As the skin does for a check button: its state turns, then the handler runs.
    void Toggle(TSkin* skin, const char* element)
    {
        skin->SetButtonDown(element, !skin->IsButtonDown(element));
        skin->ClickButton(element);
    }
    void Choose(TSkin* skin, const char* element)
    {
        skin->SetButtonDown(element, true);
        skin->ClickButton(element);
    }
    bool Key(int scan, bool down, uint32_t time) { return setup->OnRecorderKey(KeyEvent(scan, down, time)); }
    // Answers the next message box with OK (1) or Cancel (2).
    void AnswerNextMessage(int answer)
    {
        QTimer* poll = NewPoll();
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, answer] {
            if (!hint->isVisible())
                return;
            poll->stop();
            hint->done(answer);
        });
        poll->start();
    }
    // Chooses item `index` of the next popup menu that opens.
    void ChooseFromNextMenu(int index)
    {
        QTimer* poll = NewPoll();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            if (index >= 0 && index < menu->actions().size())
                menu->actions()[index]->trigger();
            menu->close();
        });
        poll->start();
    }
    // Whether the element is drawn in its checked look (not only flagged so).
    static bool DrawnDown(TSkin* skin, const char* element)
    {
        const TSkinButton* b = skin->FindButton(element);
        const QelBitmap* down = skin->Images().Look(SkinLook::Down);
        if (!b || !down)
            return false;
        for (int y = b->BaseRect.top; y < b->BaseRect.bottom; ++y)
            for (int x = b->BaseRect.left; x < b->BaseRect.right; ++x)
                if (skin->WorkBitmap()->Pixel(x, y) != down->Pixel(x, y))
                    return false;
        return true;
    }
    std::vector<uint16_t> ListWords() const
    {
        std::vector<uint16_t> words;
        for (int i = 0; i < setup->StepList()->count(); ++i)
            words.push_back(static_cast<uint16_t>(setup->StepList()->item(i)->data(SKIN_LIST_OBJECT_ROLE).toUInt() >> 16));
        return words;
    }

    // A timer that watches for a window of the test to appear; it lives as
    // long as the test, so one that finds nothing cannot act in the next.
    QTimer* NewPoll()
    {
        polls_.push_back(std::make_unique<QTimer>());
        polls_.back()->setInterval(5);
        return polls_.back().get();
    }

    std::vector<std::unique_ptr<QTimer>> polls_;
    std::unique_ptr<TFormSetup> setup;
    bool dialogActive = true;
    bool shown = false;
};

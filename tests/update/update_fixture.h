// The main window with the message box and the update window on the
// simulated keyboard: the real skin set, a private configuration folder and
// single-instance lock, the keyboard at the firmware version a test asks for
// (0.06 by default, one below the program's own 0.07).
#pragma once

#include "app/shell/form1.h"
#include "devices/device_table.h"
#include "devices/firmware_update.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/update/form_update.h"
#include "sim/sim_backend.h"
#include "sim/sim_keyboard.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"
#include "tests/support/qt_print.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace uh = skin_names::update_hint;
namespace ue = skin_names::update_exe;

// Answers each message box as it opens, and keeps what it said.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(TFormHint* hint) : hint_(hint)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    QString answer = QStringLiteral("Ok");
    QStringList messages;
    QStringList titles;
    QStringList thirdLines;

private:
    void Look()
    {
        TSkin* box = hint_->isVisible() ? hint_->Skin() : nullptr;
        if (!box)
            return;
        messages << Caption(box, "Caption Message");
        titles << Caption(box, "Caption Title");
        thirdLines << Caption(box, "Caption Message1");
        box->ClickButton(answer);
    }
    static QString Caption(TSkin* box, const char* name)
    {
        TSkinButton* b = box->FindButton(name);
        return b ? b->Caption : QString();
    }

    TFormHint* hint_;
    QTimer timer_;
};

// What the progress page showed while the window was open: every state
// line as it changed, and the progress bar's values.
class ProgressPageWatch {
public:
    explicit ProgressPageWatch(TFormUpdate* update) : update_(update)
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    QStringList states;
    std::vector<int> progress;
    // Runs once, the first time a state line with this text shows.
    QString onStateText;
    std::function<void()> onState;

    // Looks now, for a run that ended without events being processed since.
    void Look()
    {
        TSkin* page = update_->ProgressPage();
        if (!page || update_->CurrentPage() != page)
            return;
        const QString state = page->FindButton(ue::CAPTION_STATE)->Caption;
        if (!state.isEmpty() && (states.isEmpty() || states.last() != state)) {
            states << state;
            if (onState && state == onStateText) {
                auto once = std::move(onState);
                onState = nullptr;
                once();
            }
        }
        const int value = page->FindButton(ue::PROGRESSBAR)->Progress.Value;
        if (progress.empty() || progress.back() != value)
            progress.push_back(value);
    }

private:
    TFormUpdate* update_;
    QTimer timer_;
};

class UpdateWindowTest : public ::testing::Test {
protected:
    void Start(uint16_t keyboardVersion = 0x0006)
    {
        StartOptions o;
        o.configFolder = config.path() + "/";
        o.skinsFolder = QStringLiteral(QV_SKINS_DIR "/");
        o.lockPath = runtime.filePath("lock");
        o.socketPath = runtime.filePath("sock");
        o.source = DeviceSource::Simulator;
        auto backend = std::make_unique<SimBackend>();
        sim = backend.get();
        kb = sim->Add(std::make_unique<SimKeyboard>());
        kb->SetFirmwareVersion(keyboardVersion);
        form = std::make_unique<TForm1>(o, std::move(backend));
        ASSERT_TRUE(form->Continues());
        hint = std::make_unique<TFormHint>(form.get());
        update = std::make_unique<TFormUpdate>(form.get());
        update->chooseFirmwareFile = [this](const QStringList& filters) {
            offeredFilters = filters;
            ++fileChoices;
            return chosenFile;
        };
        answers = std::make_unique<MessageBoxAnswers>(hint.get());
        form->StartDeviceHandling();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->DevicesPending(); }, 10000));
        ASSERT_TRUE(Keyboard()->IsOpen());
    }
    void TearDown() override
    {
        answers.reset();
        update.reset();
        hint.reset();
        form.reset();
        FirmwareUpdate() = FirmwareUpdateState{};
        QelSetTerminating(false); // a test that exited ended only its own program state
    }

    TClassDevice* Keyboard() const { return DeviceTable[0]; }
    TSkin* Main() const { return form->MainSkin(); }
    void ClickMain(const char* element)
    {
        TSkinButton* b = Main()->FindButton(element);
        ASSERT_NE(b, nullptr) << element;
        form->OnMainSkinClick(Main(), b);
    }
    // Runs the steps once the update window is open, opening it with the
    // main window's element. Should the steps leave it open, it is closed
    // with its "Close" (or "Cancel").
    void WithUpdateWindow(const char* element, std::function<void()> steps)
    {
        WithUpdateWindow([this, element] { ClickMain(element); }, std::move(steps));
    }
    void WithUpdateWindow(const std::function<void()>& open, std::function<void()> steps)
    {
        bool ran = false;
        QTimer opened; // stops with this function, should the window not open
        opened.setSingleShot(true);
        QObject::connect(&opened, &QTimer::timeout, [&] {
            ran = true;
            if (!update->isVisible()) {
                ADD_FAILURE() << "the update window did not open";
                return;
            }
            steps();
            if (update->isVisible() && update->CurrentPage())
                update->CurrentPage()->ClickButton(update->CurrentPage() == update->ListPage() ? uh::CANCEL
                                                                                             : ue::CLOSE);
        });
        opened.start(50);
        open();
        EXPECT_TRUE(ran) << "the update window did not open";
        EXPECT_FALSE(update->isVisible());
    }
    // Waits until the progress page shows a finished run.
    bool WaitForRunEnd(int ms = 20000)
    {
        return QTest::qWaitFor(
            [this] {
                return !update->isVisible() || (!update->Writing() && !State().isEmpty() && update->LastTransferRan());
            },
            ms);
    }
    QString State() const
    {
        TSkin* p = update->ProgressPage();
        return p ? p->FindButton(ue::CAPTION_STATE)->Caption : QString();
    }
    // A click as the mouse makes it: over the element's middle, pressed, released.
    static void MouseClick(TSkin* skin, const char* element)
    {
        TSkinButton* b = skin->FindButton(element);
        ASSERT_NE(b, nullptr) << element;
        const QPoint c = b->BaseRect.Centre();
        skin->HandleMouse(c.x(), c.y(), false, true);
        skin->HandleMouse(c.x(), c.y(), true, true);
        skin->HandleMouse(c.x(), c.y(), false, true);
    }
    TSkinButton* Progress(const char* name) const { return update->ProgressPage()->FindButton(name); }

    QTemporaryDir config;
    QTemporaryDir runtime;
    ScopedFastClock clock{20};
    SimBackend* sim = nullptr;
    SimKeyboard* kb = nullptr;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TFormHint> hint;
    std::unique_ptr<TFormUpdate> update;
    std::unique_ptr<MessageBoxAnswers> answers;
    QString chosenFile;
    QStringList offeredFilters;
    int fileChoices = 0;
};

// A main window on the simulator, with the real skin set, a private
// configuration folder and a private single-instance lock.
#pragma once

#include "app/shell/form1.h"
#include "dialogs/form_edit.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "tests/support/qt_print.h"
#include "sim/sim_backend.h"
#include "sim/sim_dongle.h"
#include "sim/sim_keyboard.h"
#include "skin/t_skin.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <QTimer>

#include <memory>

class ShellTest : public ::testing::Test {
protected:
    // Builds the windows; devices as given (default: one keyboard and one dongle).
    void Start(bool keyboard = true, bool dongle = true, bool demo = false, bool showAtStart = true)
    {
        StartOptions o;
        o.configFolder = config.path() + "/";
        o.skinsFolder = QStringLiteral(QV_SKINS_DIR "/");
        o.lockPath = runtime.filePath("lock");
        o.socketPath = runtime.filePath("sock");
        o.source = DeviceSource::Simulator;
        o.demo = demo;
        o.showAtStart = showAtStart;
        AdjustOptions(o);
        auto backend = std::make_unique<SimBackend>();
        sim = backend.get();
        if (keyboard)
            kb = sim->Add(std::make_unique<SimKeyboard>());
        if (dongle)
            dg = sim->Add(std::make_unique<SimDongle>());
        form = std::make_unique<TForm1>(o, std::move(backend));
        ASSERT_TRUE(form->Continues());
        hint = std::make_unique<TFormHint>(form.get());
        edit = std::make_unique<TFormEdit>(form.get());
        form->openUrl = [this](const QString& url) { openedUrls << url; };
        // A message box that no test answers would block the test for good:
        // after a while it is read and closed with its "Ok". Only a box seen
        // open on two ticks in a row is answered, so a box the test answers
        // itself is never taken from it by a tick that happens to come first.
        answerer = std::make_unique<QTimer>();
        answerer->setInterval(400);
        QObject::connect(answerer.get(), &QTimer::timeout, [this] {
            TSkin* box = hint ? hint->Skin() : nullptr;
            const bool open = hint->isVisible() && box;
            const bool waited = open && box == boxSeenOpen_;
            boxSeenOpen_ = open ? box : nullptr;
            if (!waited)
                return;
            boxSeenOpen_ = nullptr;
            if (TSkinButton* text = box->FindButton("Caption Message"))
                messages << text->Caption;
            box->ClickButton(box->FindButton("Ok") ? "Ok" : "Exit");
        });
        answerer->start();
        form->StartDeviceHandling();
        shownBeforeOthersRead = form->isVisible() && form->DevicesPending();
        // The window shows the first device before the others are read.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->DevicesPending(); }, 10000));
    }
    void TearDown() override
    {
        answerer.reset();
        edit.reset();
        hint.reset();
        form.reset();
    }
    // A test's own changes to the options before the window is built.
    virtual void AdjustOptions(StartOptions&) {}
    TSkin* Skin() const { return form->MainSkin(); }
    void Click(const QString& element)
    {
        TSkinButton* b = Skin()->FindButton(element);
        ASSERT_NE(b, nullptr) << element.toStdString();
        form->OnMainSkinClick(Skin(), b);
    }

    QTemporaryDir config;
    QTemporaryDir runtime;
    SimBackend* sim = nullptr;
    SimKeyboard* kb = nullptr;
    SimDongle* dg = nullptr;
    std::unique_ptr<TForm1> form;
    bool shownBeforeOthersRead = false;
    std::unique_ptr<TFormHint> hint;
    std::unique_ptr<TFormEdit> edit;
    QStringList openedUrls;
    // The messages the program showed and nobody else answered, in order.
    QStringList messages;
    std::unique_ptr<QTimer> answerer;
    TSkin* boxSeenOpen_ = nullptr; // the message box open at the answerer's last tick
};

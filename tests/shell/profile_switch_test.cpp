// Profile switching when a linked program starts: the main window on the
// simulated keyboard, with a hand-driven program watch.
#include "shell_fixture.h"

#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "dialogs/update/form_update.h"
#include "platform/ini_file.h"
#include "platform/program_watch_fake.h"
#include "skin/names/skin_names.h"
#include "tests/support/sim_host.h"
#include "tests/support/trace_reader.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace pm = skin_names::profile_manager;

namespace {

// A made-up process id used for the game's start and end reports.
constexpr pid_t GAME_PID = 4242;

class ProfileSwitch : public ShellTest {
protected:
    void SetUp() override
    {
        Start(true, false);
        k = static_cast<TClassDevice5126*>(DeviceTable[0]);
        // The fake watch replaces the real one. fake keeps a raw pointer after ownership moves to
        // the form.
        auto watch = std::make_unique<FakeProgramWatch>();
        fake = watch.get();
        form->SetProgramWatch(std::move(watch));
        // A canonical path is needed so the link matches the resolved executable path the fake
        // reports. The file exists so the link points at a real program.
        game = QFileInfo(config.path()).canonicalFilePath() + "/frag.bin";
        QFile file(game);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("game");
    }
    // Links the program to profiles (0..4) the way the profile editor does.
    void Link(std::initializer_list<int> profiles, const QString& path)
    {
        for (int p : profiles)
            k->Profiles[static_cast<size_t>(p)].ProgramPath = path;
        // Saving the profile files puts the links on disk, as the editor's OK does.
        ASSERT_TRUE(k->SaveProfileFiles(-1));
    }
    void OpenTrace()
    {
        trace = traceDir.filePath("trace.txt");
        ASSERT_TRUE(form->Hid()->Trace().Open(trace));
    }
    QStringList Commands()
    {
        form->Hid()->Trace().Close();
        return OutputCommandCodes(ReadTrace(trace));
    }
    QString StoredActiveProfile() const
    {
        // Reads the active profile as stored in config_V618.ini under [Setting].
        return IniFile::Load(config.filePath("config_V618.ini")).Value("Setting", "ActiveProfile");
    }
    bool SwitchesDone() const
    {
        // Waits up to 5 s for every queued switch to run or be dropped.
        return QTest::qWaitFor([this] { return form->PendingProfileSwitches() == 0; }, 5000);
    }

    TClassDevice5126* k = nullptr;
    FakeProgramWatch* fake = nullptr;
    QString game;
    QTemporaryDir traceDir;
    QString trace;
};

// Whether a save began while another one was still open.
bool SavesOverlap(const QStringList& codes)
{
    // "02" opens a save and "07" closes it. For example, 02 21 02 07 overlaps, while 02 07 02 07
    // does not.
    bool open = false;
    for (const QString& c : codes) {
        if (c == "02") {
            if (open)
                return true;
            open = true;
        } else if (c == "07") {
            open = false;
        }
    }
    return false;
}

} // namespace

TEST_F(ProfileSwitch, LinkedProgramSwitchesTheKeyboardEvenFromTheTray)
{
    Link({2}, game);
    // Closing sends the window to the tray; the watch must stay active there.
    form->close(); // to the tray
    ASSERT_TRUE(fake->IsActive());
    OpenTrace();
    ASSERT_TRUE(fake->Start(GAME_PID, game));
    ASSERT_TRUE(QTest::qWaitFor([this] { return k->ActiveProfile == 2; }, 5000));
    ASSERT_TRUE(SwitchesDone());
    EXPECT_EQ(k->CurrentProfile, 2);
    EXPECT_EQ(StoredActiveProfile(), "2");
    const QStringList codes = Commands();
    // Shown live, then stored.
    ASSERT_TRUE(codes.contains("21")) << codes.join(' ').toStdString();
    ASSERT_TRUE(codes.contains("02")) << codes.join(' ').toStdString();
    EXPECT_LT(codes.indexOf("21"), codes.indexOf("02"));
    EXPECT_TRUE(codes.contains("07"));

    // The game ending switches nothing back.
    OpenTrace();
    // The game ending must send nothing and keep profile 2.
    ASSERT_TRUE(fake->End(GAME_PID, game));
    Pump(50);
    EXPECT_EQ(k->ActiveProfile, 2);
    EXPECT_TRUE(Commands().isEmpty());
}

TEST_F(ProfileSwitch, ReportsThatSwitchNothing)
{
    // Every case links profile 3 and must leave profiles 0 active and current, with nothing
    // queued.
    struct Case {
        const char* what;
        QString link;
        pid_t pid;
        QString executable;
        bool ended;
    } cases[] = {
        {"our own process", game, ::getpid(), game, false},
        {"a window that went away", game, GAME_PID, game, true},
        {"another program", game, GAME_PID, game + ".old", false},
        {"a link without its folder", "frag.bin", GAME_PID, game, false},
        {"no link at all", "", GAME_PID, game, false},
    };
    for (const Case& c : cases) {
        // Relinking each round replaces the previous case's link.
        Link({3}, c.link);
        // Reports an end for the case about a window that went away, and a start for all the
        // others.
        ASSERT_TRUE(c.ended ? fake->End(c.pid, c.executable) : fake->Start(c.pid, c.executable));
        Pump(50);
        EXPECT_EQ(form->PendingProfileSwitches(), 0u) << c.what;
        EXPECT_EQ(k->CurrentProfile, 0) << c.what;
        EXPECT_EQ(k->ActiveProfile, 0) << c.what;
    }
}

TEST_F(ProfileSwitch, ProgramLinkedToTwoProfilesEndsOnTheHigherOne)
{
    Link({1, 3}, game);
    OpenTrace();
    // The executable's name in other letter case still names the linked program.
    ASSERT_TRUE(fake->Start(GAME_PID, game.left(game.lastIndexOf('/') + 1) + "FRAG.BIN"));
    // Linked to profiles 1 and 3, the switches run in order and end on 3, with one save each.
    ASSERT_TRUE(QTest::qWaitFor([this] { return k->ActiveProfile == 3; }, 5000));
    ASSERT_TRUE(SwitchesDone());
    EXPECT_EQ(StoredActiveProfile(), "3");
    const QStringList codes = Commands();
    EXPECT_EQ(codes.count("02"), 2) << "one save per linked profile, in order";
    EXPECT_FALSE(SavesOverlap(codes)) << codes.join(' ').toStdString();
}

TEST_F(ProfileSwitch, SwitchArrivingDuringASaveWaitsForIt)
{
    Link({2}, game);
    OpenTrace();
    ASSERT_TRUE(fake->Start(GAME_PID, game)); // posted, not run yet
    // The save's waits run the posted switch: it must wait for the save.
    Click("Apply");
    EXPECT_EQ(form->PendingProfileSwitches(), 1u);
    ASSERT_TRUE(SwitchesDone());
    EXPECT_EQ(k->ActiveProfile, 2);
    const QStringList codes = Commands();
    EXPECT_EQ(codes.count("02"), 2);
    EXPECT_FALSE(SavesOverlap(codes)) << codes.join(' ').toStdString();
}

TEST_F(ProfileSwitch, SwitchForAKeyboardThatLeftIsDropped)
{
    Link({2}, game);
    ASSERT_TRUE(fake->Start(GAME_PID, game));
    // While busy, the reported switch stays queued rather than running.
    form->SetReady(false); // a long operation: the switch waits
    Pump(50);
    ASSERT_EQ(form->PendingProfileSwitches(), 1u);
    // Unplugging while the switch is queued must drop it: after replugging, profile 0 stays and
    // the ini never records 2.
    sim->Unplug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !k->IsOpen(); }, 5000));
    form->SetReady(true);
    ASSERT_TRUE(SwitchesDone());
    sim->Plug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return k->IsOpen(); }, 5000));
    Pump(50);
    EXPECT_EQ(k->ActiveProfile, 0);
    EXPECT_EQ(k->CurrentProfile, 0);
    EXPECT_NE(StoredActiveProfile(), "2");
}

TEST_F(ProfileSwitch, WatchRunsWhileADeviceIsThereAndNothingIsBusy)
{
    EXPECT_TRUE(fake->IsActive());
    // The watch is active only with a device present, a busy depth of zero and no pause.
    form->SetReady(false);
    form->SetReady(false);
    form->SetReady(true);
    EXPECT_FALSE(fake->IsActive()) << "still busy";
    form->SetReady(true);
    EXPECT_TRUE(fake->IsActive());
    form->SetReady(true); // one too many changes nothing
    // An explicit pause stops the watch, and resuming restores it.
    form->SetProgramWatchPaused(true);
    EXPECT_FALSE(fake->IsActive());
    form->SetProgramWatchPaused(false);
    EXPECT_TRUE(fake->IsActive());

    // Unplugging the only device stops the watch; replugging starts it again.
    sim->Unplug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fake->IsActive(); }, 5000));
    sim->Plug(kb);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fake->IsActive(); }, 5000));
}

TEST_F(ProfileSwitch, ProfileEditorAndAnImportInsideItKeepTheWatchPaused)
{
    Link({2}, game);
    const QString exported = traceDir.filePath("mine.V618");
    // Exports profile 0 to a file so the editor's Import has something to read.
    ASSERT_TRUE(k->TransferProfileFile(false, 0, exported));
    form->fileDialog = [&](bool, const QString&, const QString&, const QString&) { return exported; };
    bool activeOpen = true, activeAfterImport = true, reportedInside = true;
    QTimer::singleShot(100, [&] {
        activeOpen = fake->IsActive();
        edit->Skin()->ClickButton(pm::IMPORT);
        activeAfterImport = fake->IsActive();
        // Start reports false while the watch is paused, so no switch is queued.
        reportedInside = fake->Start(GAME_PID, game);
        edit->Skin()->ClickButton(pm::CANCEL);
    });
    form->OpenProfileManager(0);
    EXPECT_FALSE(activeOpen);
    EXPECT_FALSE(activeAfterImport) << "the import's own resume must not end the editor's pause";
    EXPECT_FALSE(reportedInside);
    // Closing the editor must bring the pause depth back to zero and the watch back on.
    EXPECT_EQ(form->ProgramWatchPauseDepth(), 0);
    EXPECT_TRUE(fake->IsActive());
    Pump(150);
    EXPECT_EQ(k->ActiveProfile, 0) << "a program started during the pause is never reported";
}

TEST_F(ProfileSwitch, EveryModalDialogPausesTheWatch)
{
    TFormUpdate update(form.get());
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"message box", [&] { form->ShowMessage("hello"); }},
        {"profile editor", [&] { form->OpenProfileManager(0); }},
        {"text entry", [&] { edit->RunTextDialog(skin_names::send_string::FILE_NAME, 0, "x", "t", "h", "h2", nullptr); }},
        {"update window", [&] { update.RunDialog(false, false); }},
        {"file dialog", [&] { form->RunFileDialog(false, "Profiles (*.V618)", ".V618", QString()); }},
    };
    for (const auto& [what, open] : dialogs) {
        bool seen = false, activeInside = true;
        // A 10 ms poll finds each modal dialog, records the watch state inside it and closes it so
        // open() returns.
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            poll->stop();
            seen = true;
            activeInside = fake->IsActive();
            modal->close();
        });
        poll->start();
        open();
        // The lambda captured locals by reference, so the timer is deleted before they go out of
        // scope.
        delete poll;
        EXPECT_TRUE(seen) << what;
        EXPECT_FALSE(activeInside) << what;
        EXPECT_TRUE(fake->IsActive()) << what;
    }
}

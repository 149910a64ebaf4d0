/*
 * Tests the modal profile editor on the keyboard. RunEditor schedules its steps on a timer and
 * then opens the editor with OpenProfileManager(0), which returns the chosen profile index, or -1
 * on Cancel. The steps type into the name and path line edits and click skin buttons by name.
 * Afterwards the tests check the keyboard's Profiles, CurrentProfile and the Default<n>.V618 files
 * in the config folder. A second fixture selects the dongle first and checks its .R27QD file and
 * export instead.
 */
#include "shell_fixture.h"

#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "devices/keyboard_profile.h"
#include "devices/dongle_profile.h"
#include "tests/support/sim_host.h"
#include "skin/names/skin_names.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace pm = skin_names::profile_manager;

namespace {

class ProfileEditor : public ShellTest {
protected:
    void SetUp() override
    {
        // Only the keyboard is plugged, so the editor works on its five profiles.
        Start(true, false);
        k = static_cast<TClassDevice5126*>(DeviceTable[0]);
    }
    // Runs the steps while the modal editor is open, then opens it.
    int RunEditor(std::function<void()> steps)
    {
        // The 100 ms timer fires inside the editor's modal loop. A failed ASSERT here only leaves
        // the lambda, not the test.
        QTimer::singleShot(100, [this, steps] {
            ASSERT_NE(edit->Skin(), nullptr);
            steps();
        });
        return form->OpenProfileManager(0);
    }
    void Type(QLineEdit* e, const QString& text)
    {
        // Clearing first makes keyClicks replace the text rather than append to it.
        e->clear();
        QTest::keyClicks(e, text);
    }
    void Key(QLineEdit* e, Qt::Key key) { QTest::keyClick(e, key); }
    // Profile n (1..5) as its file holds it.
    ProfileRecord Stored(int n) const
    {
        // Files are numbered 1..5 while Profiles is zero-based: Stored(1) is Profiles[0].
        QFile f(config.filePath(QString("Default%1.V618").arg(n)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // A missing or unreadable file gives an empty record, so the comparisons fail instead of
        // crashing.
        return ParseProfileRecord(f.readAll()).value_or(ProfileRecord{});
    }

    TClassDevice5126* k = nullptr;
};

} // namespace

TEST_F(ProfileEditor, NamesAreCutAtTwentyAndNeedEnter)
{
    const int selected = RunEditor([this] {
        // 25 characters are cut to 20 when Return commits them.
        Type(edit->NameEdit(), QString(25, 'n'));
        Key(edit->NameEdit(), Qt::Key_Return);
        Type(edit->PathEdit(), "/usr/games/frag");
        Key(edit->PathEdit(), Qt::Key_Enter);
        // Typed in profile 2 without Enter: dropped when another profile is chosen.
        edit->Skin()->ClickButton(pm::PROFILE2);
        Type(edit->NameEdit(), "lost");
        edit->Skin()->ClickButton(pm::PROFILE3);
        edit->Skin()->ClickButton(pm::OK);
    });
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(k->Profiles[0].Name, QString(20, 'n'));
    EXPECT_EQ(k->Profiles[0].ProgramPath, "/usr/games/frag");
    EXPECT_EQ(k->Profiles[1].Name, "PROFILE2");
    EXPECT_EQ(k->CurrentProfile, 2);
    // OK stores the names and links in the profile files: a restart keeps them.
    EXPECT_EQ(Stored(1).Name, QString(20, 'n'));
    EXPECT_EQ(Stored(1).ProgramPath, "/usr/games/frag");
}

TEST_F(ProfileEditor, EscapePutsTheStoredTextBack)
{
    RunEditor([this] {
        Type(edit->NameEdit(), "typo");
        Key(edit->NameEdit(), Qt::Key_Escape);
        // Escape puts back the committed name while the editor stays open.
        EXPECT_EQ(edit->NameEdit()->text(), "PROFILE1");
        edit->Skin()->ClickButton(pm::OK);
    });
    EXPECT_EQ(k->Profiles[0].Name, "PROFILE1");
}

TEST_F(ProfileEditor, CancelAfterApplyKeepsWhatWasApplied)
{
    const int result = RunEditor([this] {
        Type(edit->NameEdit(), "Racing");
        Key(edit->NameEdit(), Qt::Key_Return);
        edit->Skin()->ClickButton(pm::PROFILE_APPLY);
        Type(edit->NameEdit(), "Other");
        Key(edit->NameEdit(), Qt::Key_Return);
        edit->Skin()->ClickButton(pm::CANCEL);
    });
    // Cancel returns -1, but what "Profile Apply" applied before it stays in memory and on disk.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(k->Profiles[0].Name, "Racing");
    EXPECT_EQ(Stored(1).Name, "Racing") << "what \"Profile Apply\" applied is in the file";
    EXPECT_EQ(form->MainSkin()->FindButton("Profile Select")->Caption, ProfileCaption(0));
}

TEST_F(ProfileEditor, BrowseFillsThePath)
{
    // The hook replaces the program chooser and must be set before the editor opens.
    edit->browseProgram = [](const QString&) { return QStringLiteral("/opt/game/bin/run"); };
    RunEditor([this] {
        edit->Skin()->ClickButton(pm::BROWSER);
        EXPECT_EQ(edit->PathEdit()->text(), "/opt/game/bin/run");
        edit->Skin()->ClickButton(pm::OK);
    });
    EXPECT_EQ(k->Profiles[0].ProgramPath, "/opt/game/bin/run");
    // Stored with OK, the link is the one program-start switching compares.
    EXPECT_EQ(Stored(1).ProgramPath, "/opt/game/bin/run");
    // OK also refreshes ProfilePrograms, the list the program-start switching compares against.
    EXPECT_EQ(k->ProfilePrograms[0], "/opt/game/bin/run");
}

TEST_F(ProfileEditor, TheMainSkinElementOpensIt)
{
    bool opened = false;
    // The timer records whether the editor came up, then cancels it so the Click below can return.
    QTimer::singleShot(100, [this, &opened] {
        opened = edit->Skin() != nullptr && edit->isVisible();
        if (edit->Skin())
            edit->Skin()->ClickButton(pm::CANCEL);
    });
    Click("Profile Management");
    EXPECT_TRUE(opened);
}

namespace {

class ProfileEditorDongle : public ShellTest {
protected:
    void SetUp() override
    {
        Start(true, true);
        // The dongle must be active before the editor opens, or it would edit the keyboard's
        // profiles.
        ASSERT_TRUE(form->SelectDevice(1, true));
    }
};

} // namespace

// With the dongle active the editor works on the dongle's profiles: their
// names show, a rename reaches its file, and Export writes a dongle profile.
TEST_F(ProfileEditorDongle, NamesRenamesAndExportsTheDonglesProfiles)
{
    QTemporaryDir out;
    const QString exported = out.filePath("mine.R27QD");
    // Returns the export path for the save dialog and an empty string, meaning no choice, for any
    // open dialog.
    form->fileDialog = [&](bool save, const QString&, const QString&, const QString&) {
        return save ? exported : QString();
    };
    QTimer::singleShot(100, [&] {
        ASSERT_NE(edit->Skin(), nullptr);
        EXPECT_EQ(edit->NameEdit()->text(), "PROFILE1");
        EXPECT_EQ(edit->Skin()->FindButton(pm::PROFILE2)->Caption, "PROFILE2");
        edit->NameEdit()->clear();
        QTest::keyClicks(edit->NameEdit(), "Mouse games");
        QTest::keyClick(edit->NameEdit(), Qt::Key_Return);
        edit->Skin()->ClickButton(pm::EXPORT);
        edit->Skin()->ClickButton(pm::OK);
    });
    form->OpenProfileManager(0);

    QFile stored(config.filePath("Default1.R27QD"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    const auto profile =
        ParseDongleProfile(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->Name, "Mouse games");
    // Equal size to the stored file shows the export wrote a whole dongle profile.
    EXPECT_EQ(QFileInfo(exported).size(), bytes.size()) << "the export is a whole dongle profile";
}

/*
 * Tests the language state kept by TLanguages. GetText bounds come first, then Start reading the
 * saved Language value from config_main.ini. The active and system tables are chosen from that
 * value and the desktop locale, and SetLanguage notifies listeners and saves. A choice equal to
 * the saved one changes and writes nothing. The last test uses the program-wide Languages()
 * instance, which other tests may already have loaded.
 */
#include "language_fixture.h"
#include "app/texts/language_setting.h"

#include "tests/support/qt_print.h"

#include <QFileInfo>

#include <climits>

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kPrc(QLocale::Chinese, QLocale::China);
const QLocale kTaiwan(QLocale::Chinese, QLocale::Taiwan);
// A Singapore desktop selects the Traditional table in the cases below.
const QLocale kSingapore(QLocale::Chinese, QLocale::Singapore);

TEST_F(LanguageTest, GetTextGuardsItsBounds)
{
    TLanguages empty;
    // Without an active table GetText returns an empty string for every id.
    EXPECT_EQ(empty.GetText(5), "") << "no active table";
    EXPECT_EQ(empty.GetText(-1), "") << "no active table wins over a bad id";

    StartUp(kGerman);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {0, "英文"}, {5, "Configuration"}, {285, "MODE"}, {78, ""},
        {-1, "[???]"}, {INT_MIN, "[???]"}, {TEXT_ROW_COUNT, "[292]"}, {INT_MAX, "[2147483647]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang_.GetText(c.id), QString::fromUtf8(c.text)) << "id " << c.id;
}

TEST_F(LanguageTest, StartLoadsTheTablesAndTheSavedChoice)
{
    WriteIni("[Setting]\nLanguage=2\n");
    // A fresh instance, not the fixture's, so Start alone has to load the tables.
    TLanguages fresh;
    fresh.SetSystemLocale(kGerman);
    QString error;
    ASSERT_TRUE(fresh.Start(config_.path() + "/", &error)) << error.toStdString();
    EXPECT_EQ(fresh.LanguageSetting(), 2);
    EXPECT_EQ(fresh.GetText(6), QString::fromUtf8("離開"));
    // The system table follows the German desktop even though the saved choice is Traditional.
    EXPECT_EQ(fresh.SystemTextTable()->Tag(), TEXT_TABLE_ENGLISH);
}

TEST_F(LanguageTest, ShortTableReportsIdsBeyondItsOwnEnd)
{
    TextTables small;
    for (int tag = 0; tag < TEXT_TABLE_COUNT; ++tag)
        small[tag] = TTextTable({"a", "b", "c"}, DEFAULT_CHARSET, tag);
    lang_.SetTables(small);
    // SetTables leaves no table active until ChooseTextTable runs.
    EXPECT_EQ(lang_.GetText(0), "") << "nothing active right after new tables";
    lang_.ChooseTextTable();
    EXPECT_EQ(lang_.GetText(2), "c");
    EXPECT_EQ(lang_.GetText(3), "[3]");
}

// Without a saved choice the desktop decides; a saved 0..2 wins over it; any
// other saved value, or a damaged file, follows the desktop again.
TEST_F(LanguageTest, StartUpChoosesFromTheSavedSettingAndTheDesktop)
{
    // A setting of -1 means nothing valid was read. An out-of-range 7 is kept as the setting, but
    // the table follows the desktop: 7 on PRC shows tag 1. Section and key names match regardless
    // of case.
    const struct {
        const char* name;
        QByteArray ini; // empty: no file
        QLocale system;
        int setting;
        int tag;
        int systemTag;
    } cases[] = {
        {"no file, Singapore", {}, kSingapore, -1, 2, 2},
        {"no file, PRC", {}, kPrc, -1, 1, 1},
        {"no file, German", {}, kGerman, -1, 0, 0},
        {"saved English on Taiwan", "[Setting]\nLanguage=0\n", kTaiwan, 0, 0, 2},
        {"saved Simplified on German", "[Setting]\nLanguage=1\n", kGerman, 1, 1, 0},
        {"saved Traditional on PRC", "[Setting]\nLanguage=2\n", kPrc, 2, 2, 1},
        {"saved 7 on PRC", "[Setting]\nLanguage=7\n", kPrc, 7, 1, 1},
        {"saved 7 on German", "[Setting]\nLanguage=7\n", kGerman, 7, 0, 0},
        {"saved -1 on Taiwan", "[Setting]\nLanguage=-1\n", kTaiwan, -1, 2, 2},
        {"key missing", "[Setting]\nOther=2\n", kPrc, -1, 1, 1},
        {"section missing", "[Other]\nLanguage=2\n", kPrc, -1, 1, 1},
        {"not a number", "[Setting]\nLanguage=two\n", kPrc, -1, 1, 1},
        {"names in another case", "[setting]\nLANGUAGE=2\n", kGerman, 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop shares one fixture, so the file from the previous case is removed first.
        QFile::remove(IniPath());
        if (!c.ini.isEmpty())
            WriteIni(c.ini);
        StartUp(c.system);
        EXPECT_EQ(lang_.LanguageSetting(), c.setting);
        EXPECT_EQ(ActiveTag(), c.tag);
        ASSERT_NE(lang_.SystemTextTable(), nullptr);
        EXPECT_EQ(lang_.SystemTextTable()->Tag(), c.systemTag);
        // Start must neither create nor rewrite the file.
        EXPECT_EQ(ReadIni(), c.ini) << "reading must leave the file as it was";
    }
}

TEST_F(LanguageTest, DisabledSystemTableFallsBackToEnglishUnlessChosen)
{
    // Disabling the Traditional table affects only the choice made from the desktop.
    lang_.Table(TEXT_TABLE_TRADITIONAL_CHINESE).SetEnabled(false);
    StartUp(kTaiwan);
    EXPECT_EQ(ActiveTag(), TEXT_TABLE_ENGLISH);
    lang_.SetLanguageSetting(TEXT_TABLE_TRADITIONAL_CHINESE);
    lang_.ChooseTextTable();
    EXPECT_EQ(ActiveTag(), TEXT_TABLE_TRADITIONAL_CHINESE) << "an explicit choice ignores the flag";
}

TEST_F(LanguageTest, SwitchingTellsTheWindowsThenSaves)
{
    installed_ = {"Microsoft JhengHei"};
    StartUp(kGerman);
    ASSERT_TRUE(lang_.SetLanguage(TEXT_TABLE_TRADITIONAL_CHINESE));
    EXPECT_EQ(ActiveTag(), TEXT_TABLE_TRADITIONAL_CHINESE);
    EXPECT_EQ(lang_.GetText(6), QString::fromUtf8("離開"));
    // Listeners hear the font, then the texts, then the switch.
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"font Microsoft JhengHei 136", "texts", "switched"}));
    EXPECT_EQ(ReadLanguageSetting(config_.path() + "/"), 2);
    EXPECT_TRUE(ReadIni().contains("[Setting]\nLanguage=2"));
}

TEST_F(LanguageTest, ChoosingTheCurrentSettingChangesAndWritesNothing)
{
    const struct {
        const char* name;
        QByteArray ini;
        int choice;
    } cases[] = {
        {"no file, following the desktop", {}, -1},
        {"saved Simplified chosen again", "[Setting]\nLanguage=1\n", 1},
        {"saved 7 chosen again", "[Setting]\nLanguage=7\n", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        if (!c.ini.isEmpty())
            WriteIni(c.ini);
        StartUp(kPrc);
        const int tagBefore = ActiveTag();
        listener_.calls.clear();
        // SetLanguage compares with the saved setting. Choosing -1 with nothing saved, or 1 or 7
        // again, returns true, notifies no one and leaves the file as it was.
        EXPECT_TRUE(lang_.SetLanguage(c.choice));
        EXPECT_TRUE(listener_.calls.empty());
        EXPECT_EQ(ActiveTag(), tagBefore);
        EXPECT_EQ(QFileInfo::exists(IniPath()), !c.ini.isEmpty());
        EXPECT_EQ(ReadIni(), c.ini);
    }
}

// The menu compares with the saved value, not with what is on screen:
// picking English on an English desktop pins the choice.
TEST_F(LanguageTest, PickingTheShownLanguageWhileFollowingTheDesktopSavesIt)
{
    StartUp(kGerman);
    ASSERT_EQ(ActiveTag(), TEXT_TABLE_ENGLISH);
    EXPECT_TRUE(lang_.SetLanguage(TEXT_TABLE_ENGLISH));
    EXPECT_EQ(ReadLanguageSetting(config_.path() + "/"), 0);
    // Font, texts and switched are all sent even though the table shown does not change.
    EXPECT_EQ(listener_.calls.size(), 3u);
}

TEST_F(LanguageTest, SwitchStillHappensWhenTheSettingCannotBeSaved)
{
    StartUp(kGerman);
    // The folder does not exist, so saving fails. SetLanguage returns false, but the new table and
    // setting stay in effect.
    lang_.SetConfigFolder(config_.path() + "/missing-folder/");
    EXPECT_FALSE(lang_.SetLanguage(TEXT_TABLE_SIMPLIFIED_CHINESE));
    EXPECT_EQ(ActiveTag(), TEXT_TABLE_SIMPLIFIED_CHINESE);
    EXPECT_EQ(lang_.LanguageSetting(), TEXT_TABLE_SIMPLIFIED_CHINESE);
}

TEST_F(LanguageTest, WritingKeepsOtherContentOfTheFile)
{
    WriteIni("; kept\n[Setting]\nLanguage=0\nOther=5\n");
    StartUp(kGerman);
    ASSERT_TRUE(lang_.SetLanguage(TEXT_TABLE_SIMPLIFIED_CHINESE));
    // Only the Language value changes; the comment line and the other key keep their place.
    EXPECT_EQ(ReadIni(), "; kept\n[Setting]\nLanguage=1\nOther=5\n");
}

TEST_F(LanguageTest, LanguageCodeFollowsTheActiveTable)
{
    // No table is active yet, so the code is "EN".
    EXPECT_EQ(lang_.LanguageCode(false), "EN") << "no active table";
    const struct {
        int setting;
        const char* code;
    } cases[] = {{0, "EN"}, {1, "ZH-CN"}, {2, "ZH-TW"}};
    for (const auto& c : cases) {
        lang_.SetLanguageSetting(c.setting);
        lang_.ChooseTextTable();
        EXPECT_EQ(lang_.LanguageCode(false), c.code) << c.setting;
        // With true the code is "EN" whatever table is active.
        EXPECT_EQ(lang_.LanguageCode(true), "EN") << c.setting;
    }
}

TEST_F(LanguageTest, ListenersAreCalledInOrderAndCanLeave)
{
    RecordingListener second;
    lang_.AddListener(&second);
    // The duplicate is ignored, so second receives each notification once.
    lang_.AddListener(&second); // a second registration is ignored
    StartUp(kGerman);
    lang_.ApplyLanguageTexts();
    EXPECT_EQ(listener_.calls, std::vector<std::string>{"texts"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"texts"});
    lang_.RemoveListener(&second);
    lang_.ApplyLanguageTexts();
    // After removal, second gets nothing more while the fixture's listener still does.
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(listener_.calls.size(), 2u);
}

TEST_F(LanguageTest, ProgramWideStateServesGetText)
{
    // The shared state starts without tables until start-up loads them.
    EXPECT_EQ(&Languages(), &Languages());
    // The shared instance may already hold tables from an earlier test, so the empty check runs
    // only when it has none.
    if (!Languages().HasTables()) {
        EXPECT_EQ(GetText(5), "");
        ASSERT_TRUE(Languages().LoadTables());
    }
    Languages().SetLanguageSetting(TEXT_TABLE_ENGLISH);
    Languages().ChooseTextTable();
    EXPECT_EQ(GetText(6), "Exit");
    EXPECT_EQ(GetText(-3), "[???]");
}

} // namespace

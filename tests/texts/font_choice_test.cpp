/*
 * Tests how TLanguages and ChooseLanguageFont pick the font and charset for the active table.
 * Table-driven cases set a desktop locale and a list of installed fonts through the fixture. They
 * then check the font name, the charset, the single listener notification and that no private font
 * was added. Further tests use the real font database and a copy of the WenQuanYi file in the
 * fixture's font folder. These check that a private font is loaded, that missing, misplaced or
 * damaged files fall back, and that the font is removed on the next choice or at close.
 */
#include "app/texts/font_choice.h"
#include "language_fixture.h"

#include "tests/support/qt_print.h"

#include <QFontDatabase>

namespace {

// Copied into the fixture's font folder by PrivateFontTest; setup fails if the file is absent.
const QString kWqyFile = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
const QLocale kGermanDesktop(QLocale::German, QLocale::Germany);
const QLocale kPrcDesktop(QLocale::Chinese, QLocale::China);
const QLocale kTaiwanDesktop(QLocale::Chinese, QLocale::Taiwan);

// Font and charset by table, desktop and installed fonts, with the built-in
// tables' font rows (Arial; 微软雅黑体 / Microsoft YaHei; 微軟正黑體 /
// Microsoft JhengHei).
TEST_F(LanguageTest, FontAndCharsetFollowTheFallbackChain)
{
    // Settings 0, 1 and 2 select the English, Simplified and Traditional tables. The expected
    // charset depends on the font actually chosen, not on the table alone. English falling to
    // Microsoft JhengHei reports CHINESEBIG5_CHARSET, and Traditional borrowing 微软雅黑体 reports
    // GB2312_CHARSET.
    const struct {
        const char* name;
        int setting;
        QLocale system;
        QStringList installed;
        const char* font;
        int charset;
    } cases[] = {
        {"English on a Traditional desktop with Arial", 0, kTaiwanDesktop, {"Arial", "Microsoft JhengHei"}, "Arial", DEFAULT_CHARSET},
        {"English on a Traditional desktop, last resort", 0, kTaiwanDesktop, {"WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei", DEFAULT_CHARSET},
        {"English takes the desktop's Chinese font", 0, kTaiwanDesktop, {"Microsoft JhengHei", "WenQuanYi Micro Hei"},
         "Microsoft JhengHei", CHINESEBIG5_CHARSET},
        {"Simplified with its preferred font", 1, kPrcDesktop, {"微软雅黑体", "Microsoft YaHei"}, "微软雅黑体", GB2312_CHARSET},
        {"Simplified with its alternative font", 1, kPrcDesktop, {"Microsoft YaHei"}, "Microsoft YaHei", GB2312_CHARSET},
        {"Traditional on a PRC desktop with its fonts", 2, kPrcDesktop, {"微軟正黑體"}, "微軟正黑體", CHINESEBIG5_CHARSET},
        {"Traditional on a PRC desktop borrows the desktop font", 2, kPrcDesktop, {"微软雅黑体"}, "微软雅黑体", GB2312_CHARSET},
        {"Simplified on a German desktop borrows Arial", 1, kGermanDesktop, {"Arial"}, "Arial", GB2312_CHARSET},
        {"Traditional, nothing but the last resort", 2, kTaiwanDesktop, {"DejaVu Sans", "WenQuanYi Micro Hei"},
         "WenQuanYi Micro Hei", CHINESEBIG5_CHARSET},
        {"names match case-sensitively", 0, kGermanDesktop, {"arial", "WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei", DEFAULT_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's font source returns installed_, so assigning it here changes what the next
        // choice sees.
        installed_ = c.installed;
        lang_.SetSystemLocale(c.system);
        lang_.SetLanguageSetting(c.setting);
        lang_.ChooseTextTable();
        // Cleared after the table is chosen, so only ApplyLanguageFont's notification is compared.
        listener_.calls.clear();
        lang_.ApplyLanguageFont();
        EXPECT_EQ(lang_.FontName(), QString::fromUtf8(c.font));
        EXPECT_EQ(lang_.TextCharset(), c.charset);
        EXPECT_EQ(listener_.calls,
                  std::vector<std::string>{"font " + std::string(c.font) + " " + std::to_string(c.charset)});
        EXPECT_TRUE(lang_.PrivateFontFile().isEmpty());
    }
}

TEST_F(LanguageTest, WithoutEvenTheLastResortTheDesktopFontIsUsed)
{
    // With nothing installed, not even the last resort, the name comes from Qt's general system
    // font.
    installed_ = {};
    StartUp(kTaiwanDesktop);
    lang_.ApplyLanguageFont();
    EXPECT_FALSE(lang_.FontName().isEmpty());
    EXPECT_EQ(lang_.FontName(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // The charset still follows the Taiwan desktop's Traditional table.
    EXPECT_EQ(lang_.TextCharset(), CHINESEBIG5_CHARSET);
}

TEST_F(LanguageTest, CharsetWithoutATableOrFontIsTheDefault)
{
    TLanguages empty;
    // A default-constructed instance has neither an active table nor a font.
    EXPECT_EQ(empty.TextCharset(), DEFAULT_CHARSET);
    // Before any font was chosen the window's font counts as a fallback.
    StartUp(kPrcDesktop);
    lang_.SetLanguageSetting(TEXT_TABLE_ENGLISH);
    lang_.ChooseTextTable();
    EXPECT_EQ(lang_.TextCharset(), GB2312_CHARSET);
}

// On this machine, with the real font database: whatever is chosen exists
// and can show the table's script.
TEST_F(LanguageTest, RealFontScanEndsInAFontWithTheScript)
{
    // nullptr makes the choice read the machine's real font list instead of installed_.
    lang_.SetInstalledFontsSource(nullptr);
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains(LAST_RESORT_FONT)) << "the package fonts-wqy-microhei is missing";
    const struct {
        int setting;
        QFontDatabase::WritingSystem script;
    } cases[] = {
        {0, QFontDatabase::Latin},
        {1, QFontDatabase::SimplifiedChinese},
        {2, QFontDatabase::TraditionalChinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        lang_.SetLanguageSetting(c.setting);
        lang_.ChooseTextTable();
        lang_.ApplyLanguageFont();
        EXPECT_TRUE(families.contains(lang_.FontName())) << lang_.FontName().toStdString();
        // The chosen family must support the table's script, for example TraditionalChinese for
        // setting 2.
        EXPECT_TRUE(QFontDatabase::writingSystems(lang_.FontName()).contains(c.script)) << lang_.FontName().toStdString();
    }
}

class PrivateFontTest : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        ASSERT_TRUE(QFile::exists(kWqyFile)) << "the package fonts-wqy-microhei is missing";
        // The copy sits inside the font folder as private.ttc, where the private-font lookup
        // searches.
        ASSERT_TRUE(QFile::copy(kWqyFile, fonts_.path() + "/private.ttc"));
    }
    // Tables whose Traditional row 2 names a private font file.
    void UsePrivateFontTables(const QString& file, const QString& preferred)
    {
        // Starts from the built-in tables and changes only three rows of the Traditional table:
        // the private file, the preferred font and the alternative font. The charset and the tag
        // are kept.
        TextTables tables = LoadBuiltInTextTables().Tables;
        QStringList rows = tables[TEXT_TABLE_TRADITIONAL_CHINESE].Rows();
        rows[TEXT_ROW_PRIVATE_FONT_FILE] = file;
        rows[TEXT_ROW_PREFERRED_FONT] = preferred;
        rows[TEXT_ROW_ALTERNATIVE_FONT] = QStringLiteral("Alt Font");
        tables[TEXT_TABLE_TRADITIONAL_CHINESE] = TTextTable(rows, CHINESEBIG5_CHARSET, TEXT_TABLE_TRADITIONAL_CHINESE);
        lang_.SetTables(tables);
    }
};

TEST_F(PrivateFontTest, ChainWithAPrivateFontFolder)
{
    const QString folder = fonts_.path() + "/";
    const struct {
        const char* name;
        // From the case names, the fields hold the preferred font, the alternative, two system
        // fonts and the private file name.
        FontCandidates candidates;
        QStringList installed;
        const char* font;
        bool added;
    } cases[] = {
        {"missing preferred font comes from the folder",
         {"WenQuanYi Micro Hei", "Alt Font", "", "", "private.ttc"}, {"Alt Font"}, "WenQuanYi Micro Hei", true},
        {"installed preferred font needs no file",
         {"WenQuanYi Micro Hei", "Alt Font", "", "", "private.ttc"}, {"WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei", false},
        {"file not in the folder",
         {"WenQuanYi Micro Hei", "Alt Font", "", "", "absent.ttf"}, {"Alt Font"}, "Alt Font", false},
        {"file without the preferred family",
         {"Some Other Face", "Alt Font", "", "", "private.ttc"}, {"Alt Font"}, "Alt Font", false},
        {"file name reaching outside the folder",
         {"WenQuanYi Micro Hei", "Alt Font", "", "", "../private.ttc"}, {"Alt Font"}, "Alt Font", false},
        {"no private file named",
         {"WenQuanYi Micro Hei", "Alt Font", "", "", ""}, {"Alt Font"}, "Alt Font", false},
        {"missing preferred and alternative end in the last resort",
         {"Some Other Face", "Alt Font", "Sys Font", "Sys Alt", "private.ttc"}, {"WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei", false},
        {"system fonts before the last resort",
         {"Some Other Face", "Alt Font", "Sys Font", "Sys Alt", ""}, {"Sys Alt", "WenQuanYi Micro Hei"}, "Sys Alt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A private file is used only when the preferred family is not installed, the file lies in
        // the folder, and the file supplies that family. Otherwise the chain goes on to the
        // alternative, then the system fonts, then the last resort. "../private.ttc" is refused
        // for leaving the folder.
        const FontChoice choice = ChooseLanguageFont(c.candidates, c.installed, folder);
        EXPECT_EQ(choice.Font, QString::fromUtf8(c.font));
        EXPECT_EQ(!choice.Added.Path.isEmpty(), c.added);
        if (c.added) {
            EXPECT_EQ(choice.Added.Path, folder + "private.ttc");
            // The added font is registered with Qt under Added.Id. It is removed again before the
            // next case, so one case's font cannot satisfy another.
            EXPECT_TRUE(QFontDatabase::applicationFontFamilies(choice.Added.Id).contains(choice.Font));
            EXPECT_TRUE(RemovePrivateFont(choice.Added));
            EXPECT_TRUE(QFontDatabase::applicationFontFamilies(choice.Added.Id).isEmpty());
        }
    }
}

TEST_F(PrivateFontTest, PrivateFontLivesUntilTheNextChoiceOrTheEnd)
{
    UsePrivateFontTables(QStringLiteral("private.ttc"), QStringLiteral("WenQuanYi Micro Hei"));
    // Only the Mono family is installed, so the exact preferred name is missing and the private
    // file must supply it.
    installed_ = {"WenQuanYi Micro Hei Mono"};
    StartUp(kTaiwanDesktop);
    lang_.ApplyLanguageFont();
    EXPECT_EQ(lang_.FontName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(lang_.PrivateFontFile(), fonts_.path() + "/private.ttc");
    EXPECT_EQ(lang_.TextCharset(), CHINESEBIG5_CHARSET);

    // Switching to a language without a private font drops it.
    installed_ = {"WenQuanYi Micro Hei"};
    // The WenQuanYi family is now installed, so English needs no file and the private font is
    // dropped.
    ASSERT_TRUE(lang_.SetLanguage(TEXT_TABLE_ENGLISH));
    EXPECT_TRUE(lang_.PrivateFontFile().isEmpty());
    EXPECT_EQ(lang_.FontName(), "WenQuanYi Micro Hei");

    // Back again adds it again; closing the program only removes it.
    installed_ = {};
    // Nothing is installed, so choosing Traditional must load the private file again.
    ASSERT_TRUE(lang_.SetLanguage(TEXT_TABLE_TRADITIONAL_CHINESE));
    EXPECT_FALSE(lang_.PrivateFontFile().isEmpty());
    listener_.calls.clear();
    // The true argument removes the private font without notifying any listener.
    lang_.ApplyLanguageFont(true);
    EXPECT_TRUE(lang_.PrivateFontFile().isEmpty());
    EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(PrivateFontTest, DamagedFontFileFallsBack)
{
    QFile bad(fonts_.path() + "/broken.ttf");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // These bytes are not a font, so loading fails and the chain falls back to "Alt Font".
    bad.write("not a font at all");
    bad.close();
    UsePrivateFontTables(QStringLiteral("broken.ttf"), QStringLiteral("WenQuanYi Micro Hei"));
    installed_ = {"Alt Font"};
    StartUp(kTaiwanDesktop);
    lang_.ApplyLanguageFont();
    EXPECT_EQ(lang_.FontName(), "Alt Font");
    EXPECT_TRUE(lang_.PrivateFontFile().isEmpty());
}

} // namespace

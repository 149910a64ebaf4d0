/*
 * Checks the built-in text tables and the row file format behind them. A suite fixture loads all
 * tables once through LoadBuiltInTextTables. The tests then compare every row of the English,
 * Simplified and Traditional Chinese tables for count, charset, emptiness, whitespace, translation
 * and exact wording. The free tests drive ParseTextRows and FormatTextRows directly: line
 * splitting, the escapes, byte-order mark, UTF-8 checks and error messages, and a round trip.
 */
#include "app/texts/text_rows.h"
#include "app/texts/text_table.h"

#include <gtest/gtest.h>

#include "tests/support/qt_print.h"

#include <QSet>

namespace {

class BuiltInTables : public ::testing::Test {
protected:
    // Loading happens once per suite rather than per test, so every TEST_F here reads the same
    // shared result. No test may change it.
    static void SetUpTestSuite()
    {
        loaded_ = new TextTablesResult(LoadBuiltInTextTables());
    }
    static void TearDownTestSuite()
    {
        // Reset to null so a later suite in the same process can never reach a freed result.
        delete loaded_;
        loaded_ = nullptr;
    }
    // The tag indexes Tables directly, so callers must pass a tag in 0 to TEXT_TABLE_COUNT-1, and
    // only after Ok has been asserted.
    const TTextTable& Table(int tag) const { return loaded_->Tables[tag]; }
    static TextTablesResult* loaded_;
};

TextTablesResult* BuiltInTables::loaded_ = nullptr;

TEST_F(BuiltInTables, AllThreeLoadWithEveryRowAndTheirLanguageProperties)
{
    // Each test asserts Ok first, because on a failed load the tables are not expected to hold
    // usable rows, and Error gives the reason.
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    const struct {
        int tag;
        int charset;
    } expected[] = {
        {TEXT_TABLE_ENGLISH, DEFAULT_CHARSET},
        {TEXT_TABLE_SIMPLIFIED_CHINESE, GB2312_CHARSET},
        {TEXT_TABLE_TRADITIONAL_CHINESE, CHINESEBIG5_CHARSET},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.tag);
        EXPECT_EQ(Table(e.tag).Count(), TEXT_ROW_COUNT);
        EXPECT_EQ(Table(e.tag).Tag(), e.tag);
        EXPECT_EQ(Table(e.tag).Charset(), e.charset);
        EXPECT_TRUE(Table(e.tag).Enabled());
    }
}

TEST_F(BuiltInTables, ChineseRowsAreEmptyExactlyWhereEnglishIs)
{
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    // Empty rows act as placeholders that must line up across all three tables. A Chinese table
    // with an extra or missing empty row fails at that id.
    for (int id = 0; id < TEXT_ROW_COUNT; ++id) {
        const bool englishEmpty = Table(TEXT_TABLE_ENGLISH).Row(id).isEmpty();
        EXPECT_EQ(Table(TEXT_TABLE_SIMPLIFIED_CHINESE).Row(id).isEmpty(), englishEmpty) << "row " << id;
        EXPECT_EQ(Table(TEXT_TABLE_TRADITIONAL_CHINESE).Row(id).isEmpty(), englishEmpty) << "row " << id;
    }
    // Rows 2 and 78 pin down two known placeholders, so the loop above cannot pass merely because
    // no row is empty.
    EXPECT_TRUE(Table(TEXT_TABLE_ENGLISH).Row(2).isEmpty());
    EXPECT_TRUE(Table(TEXT_TABLE_ENGLISH).Row(78).isEmpty());
}

TEST_F(BuiltInTables, NoRowCarriesStrayWhitespaceOrLineBreaks)
{
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    for (int tag = 0; tag < TEXT_TABLE_COUNT; ++tag) {
        for (int id = 0; id < TEXT_ROW_COUNT; ++id) {
            const QString row = Table(tag).Row(id);
            // Comparing with trimmed() catches leading or trailing spaces. The check below rejects
            // newlines, carriage returns and tabs anywhere, including those that the \n escape
            // could bring in.
            EXPECT_EQ(row, row.trimmed()) << "table " << tag << " row " << id;
            EXPECT_FALSE(row.contains(u'\n') || row.contains(u'\r') || row.contains(u'\t'))
                << "table " << tag << " row " << id;
        }
    }
}

// A Chinese row equal to the English one is a forgotten translation, except
// for the product words that stay as they are.
TEST_F(BuiltInTables, ChineseRowsAreTranslatedExceptProductWords)
{
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    // Rows 2 and 78 are here because they are empty in every table and so always equal English.
    // The rest are rows whose Chinese text stays identical to the English text.
    const QSet<int> keptAsIs = {2, 12, 56, 78, 241, 248};
    for (int tag : {TEXT_TABLE_SIMPLIFIED_CHINESE, TEXT_TABLE_TRADITIONAL_CHINESE}) {
        for (int id = 0; id < TEXT_ROW_COUNT; ++id) {
            const bool same = Table(tag).Row(id) == Table(TEXT_TABLE_ENGLISH).Row(id);
            EXPECT_EQ(same, keptAsIs.contains(id)) << "table " << tag << " row " << id << ": "
                                                   << Table(tag).Row(id).toStdString();
        }
    }
}

TEST_F(BuiltInTables, FixedRowsHoldTheirExactWording)
{
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    const struct {
        int id;
        const char* english;
        const char* simplified;
        const char* traditional;
    } rows[] = {
        {0, "英文", "簡體中文", "繁體中文"},
        {1, "ENGLISH", "中文(简体)", "中文(繁體)"},
        {2, "", "", ""},
        {3, "Arial", "微软雅黑体", "微軟正黑體"},
        {4, "Arial", "Microsoft YaHei", "Microsoft JhengHei"},
        {5, "Configuration", "控制面板", "控制面板"},
        {6, "Exit", "离开", "離開"},
        {86, "PROFILE", "配置文件", "配置文件"},
        {136, "Warning!", "警告！", "警告!"},
        {138, "Are you sure you want to reset the current profile to the factory settings?",
         "您确定要重置当前模式配置至出厂设置吗?", "您確定要重置當前模式配置至出廠設置嗎?"},
        {240, "AT LEAST ONE BUTTON MUST BE \"CLICK\"", "至少须要一个左键!", "至少需要一個左鍵!"},
    };
    for (const auto& r : rows) {
        // The expected texts are UTF-8 literals, so they are decoded with fromUtf8 before being
        // compared with the loaded QStrings.
        EXPECT_EQ(Table(TEXT_TABLE_ENGLISH).Row(r.id), QString::fromUtf8(r.english)) << "row " << r.id;
        EXPECT_EQ(Table(TEXT_TABLE_SIMPLIFIED_CHINESE).Row(r.id), QString::fromUtf8(r.simplified)) << "row " << r.id;
        EXPECT_EQ(Table(TEXT_TABLE_TRADITIONAL_CHINESE).Row(r.id), QString::fromUtf8(r.traditional)) << "row " << r.id;
    }
}

// English rows whose spelling is easy to "fix" by accident or whose
// characters are easy to lose on the way into a file.
TEST_F(BuiltInTables, EnglishKeepsItsOwnSpellingAndCharacters)
{
    // These rows must match byte for byte as they stand, including the "…" character in rows 222
    // and 228. A spelling change or a lost multibyte character fails here.
    ASSERT_TRUE(loaded_->Ok) << loaded_->Error.toStdString();
    const struct {
        int id;
        const char* text;
    } rows[] = {
        {159, "Key Combinnation"},
        {222, "Device initial…"},
        {228, "Device reboot…"},
        {242, "200 ~ 5000 DPI (100 / unit)"},
        {266, "Trial of light"},
        {282, "Zhongzhichengcheng"},
        {285, "MODE"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Table(TEXT_TABLE_ENGLISH).Row(r.id), QString::fromUtf8(r.text)) << "row " << r.id;
}

TEST(TextRows, ParsesLinesAndEscapes)
{
    const struct {
        const char* name;
        QByteArray file;
        QStringList rows;
    } cases[] = {
        {"plain rows", "a\nb\n", {"a", "b"}},
        {"empty rows kept", "\n\nx\n\n", {"", "", "x", ""}},
        {"CRLF line ends", "a\r\nb\r\n", {"a", "b"}},
        {"escaped newline", "one\\ntwo\n", {"one\ntwo"}},
        {"escaped backslash", "C:\\\\dir\n", {"C:\\dir"}},
        {"escaped backslash before n", "\\\\n\n", {"\\n"}},
        {"byte-order mark dropped", "\xEF\xBB\xBFx\n", {"x"}},
        {"UTF-8 text", "\xE4\xB8\xAD\n", {QString::fromUtf8("中")}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case parses on its own, and SCOPED_TRACE tags any failure with the case name.
        const TextRowsResult r = ParseTextRows(c.file);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.Rows, c.rows);
    }
}

TEST(TextRows, RefusesDamagedFiles)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* errorPart;
    } cases[] = {
        {"unknown escape", "ok\nbad\\t\n", "line 2"},
        {"backslash at the end of a line", "bad\\\n", "line 1"},
        {"missing final newline", "a\nb", "newline"},
        {"invalid UTF-8", "\xFF\xFE\n", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextRowsResult r = ParseTextRows(c.file);
        EXPECT_FALSE(r.Ok);
        // Rows must be empty even when earlier lines were valid, as in the unknown-escape case,
        // where "ok" precedes the bad line.
        EXPECT_TRUE(r.Rows.isEmpty());
        EXPECT_TRUE(r.Error.contains(QString::fromLatin1(c.errorPart))) << r.Error.toStdString();
    }
}

TEST(TextRows, FormattingRoundTrips)
{
    // The set covers an empty row, a real newline, a backslash, a literal backslash-n and
    // non-ASCII text. FormatTextRows must escape each of these in a way ParseTextRows undoes
    // exactly.
    const QStringList rows = {"", "plain", "two\nlines", "back\\slash", "\\n literally", QString::fromUtf8("繁體")};
    const TextRowsResult r = ParseTextRows(FormatTextRows(rows));
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(r.Rows, rows);
}

} // namespace

/*
 * Checks that SystemTextTableTag maps a QLocale to one of the three text table tags. Language and
 * script decide the table, and country only matters within Chinese. Every non-Chinese locale,
 * including the C locale, falls back to English.
 */
#include "app/texts/system_language.h"
#include "app/texts/text_table.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLanguage, PicksTheTableForTheDesktopLanguage)
{
    // Each case pairs a locale with the tag it must give, plus a readable name. A new mapping rule
    // needs only one more row here.
    const struct {
        const char* name;
        QLocale locale;
        int tag;
    } cases[] = {
        {"Chinese, PRC", QLocale(QLocale::Chinese, QLocale::China), TEXT_TABLE_SIMPLIFIED_CHINESE},
        {"Chinese, Singapore", QLocale(QLocale::Chinese, QLocale::Singapore), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"Chinese, Taiwan", QLocale(QLocale::Chinese, QLocale::Taiwan), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"Chinese, Hong Kong", QLocale(QLocale::Chinese, QLocale::HongKong), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"Chinese, Macao", QLocale(QLocale::Chinese, QLocale::Macao), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"Chinese, Traditional script elsewhere",
         QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::UnitedStates), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"Chinese, Simplified script in PRC",
         QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China), TEXT_TABLE_SIMPLIFIED_CHINESE},
        {"Chinese from a locale name", QLocale(QStringLiteral("zh_CN.UTF-8")), TEXT_TABLE_SIMPLIFIED_CHINESE},
        {"Cantonese, Hong Kong", QLocale(QLocale::Cantonese, QLocale::HongKong), TEXT_TABLE_TRADITIONAL_CHINESE},
        {"German", QLocale(QLocale::German, QLocale::Germany), TEXT_TABLE_ENGLISH},
        {"English, Taiwan", QLocale(QLocale::English, QLocale::Taiwan), TEXT_TABLE_ENGLISH},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), TEXT_TABLE_ENGLISH},
        {"C locale", QLocale::c(), TEXT_TABLE_ENGLISH},
    };
    // The failure message adds both the case name and QLocale's own name, so a mismatch shows how
    // Qt normalised the locale, for example "zh_CN.UTF-8" becoming "zh_CN".
    for (const auto& c : cases)
        EXPECT_EQ(SystemTextTableTag(c.locale), c.tag) << c.name << " (" << c.locale.name().toStdString() << ")";
}

} // namespace

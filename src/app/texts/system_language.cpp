#include "app/texts/system_language.h"

#include "app/texts/text_table.h"

int SystemTextTableTag(const QLocale& locale)
{
    // Cantonese locales (yue_HK) are what some Hong Kong desktops report; they
    // read Chinese text like any other Chinese user.
    const QLocale::Language language = locale.language();
    if (language != QLocale::Chinese && language != QLocale::Cantonese)
        return TEXT_TABLE_ENGLISH;
    switch (locale.territory()) {
    case QLocale::Taiwan:
    case QLocale::HongKong:
    case QLocale::Macao:
    case QLocale::Singapore:
        return TEXT_TABLE_TRADITIONAL_CHINESE;
    default:
        break;
    }
    if (locale.script() == QLocale::TraditionalChineseScript)
        return TEXT_TABLE_TRADITIONAL_CHINESE;
    return TEXT_TABLE_SIMPLIFIED_CHINESE;
}

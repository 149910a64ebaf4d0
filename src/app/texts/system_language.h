// Which text table the desktop's language asks for.
#pragma once

#include <QLocale>

// TEXT_TABLE_TRADITIONAL_CHINESE for Chinese of Taiwan, Hong Kong, Macao or
// Singapore, or Chinese in the Traditional script; TEXT_TABLE_SIMPLIFIED_CHINESE
// for any other Chinese; TEXT_TABLE_ENGLISH for every other language.
int SystemTextTableTag(const QLocale& locale);

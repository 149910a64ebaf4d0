// The saved language choice in "config_main.ini": section "Setting", key
// "Language". 0, 1 and 2 pick a table; anything else follows the desktop.
#pragma once

#include <QString>

inline constexpr int LANGUAGE_FOLLOW_SYSTEM = -1;

// configFolder ends with "/".
QString LanguageSettingFile(const QString& configFolder);

// A missing file, a missing key or a value that is not a number reads as
// LANGUAGE_FOLLOW_SYSTEM. Reading never writes: the file appears only when
// the user first picks a language.
int ReadLanguageSetting(const QString& configFolder);

// False when the file could not be written.
bool WriteLanguageSetting(const QString& configFolder, int value);

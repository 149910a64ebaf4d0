#include "app/texts/language_setting.h"

#include "platform/ini_file.h"

namespace {
const QString kSection = QStringLiteral("Setting");
const QString kKey = QStringLiteral("Language");
} // namespace

QString LanguageSettingFile(const QString& configFolder)
{
    return configFolder + QStringLiteral("config_main.ini");
}

int ReadLanguageSetting(const QString& configFolder)
{
    // Not ReadIniInt: that writes a missing key's default back, and this file
    // must stay untouched until a language is chosen.
    const IniFile ini = IniFile::Load(LanguageSettingFile(configFolder));
    if (!ini.Exists() || !ini.Contains(kSection, kKey))
        return LANGUAGE_FOLLOW_SYSTEM;
    bool ok = false;
    const int value = ParseIniInt(ini.Value(kSection, kKey), false, &ok);
    return ok ? value : LANGUAGE_FOLLOW_SYSTEM;
}

bool WriteLanguageSetting(const QString& configFolder, int value)
{
    return WriteIniInt(LanguageSettingFile(configFolder), kSection, kKey, value, false);
}

/*
 * Keeps the loaded text tables, the active and system tables chosen from the saved setting and the
 * locale, and the user-interface font that goes with the active table. Start loads the tables
 * once, reads the setting and chooses; SetLanguage chooses again, then hands font, texts and
 * LanguageSwitched to the listeners in that order before saving. Every broadcast walks a copy of
 * the listener list, so a listener may add or remove listeners during the call. One static
 * instance serves the whole program through Languages() and GetText().
 */
#include "app/texts/languages.h"

#include "app/texts/language_listener.h"
#include "app/texts/language_setting.h"
#include "platform/qel_files.h"
#include "app/texts/system_language.h"

#include <QCoreApplication>

#include <algorithm>

// Defaults are the program's own folders and the desktop locale; Start and the setters replace
// them.
TLanguages::TLanguages()
    : configFolder_(QelGetAppFolder() + QStringLiteral("config/")),
      fontFolder_(QelGetAppFolder() + QStringLiteral("font/")),
      systemLocale_(QLocale::system())
{
}

TLanguages::~TLanguages()
{
    // The program's own state outlives the application object; the font
    // database is gone by then, and the process drops its fonts anyway.
    if (QCoreApplication::instance())
        RemovePrivateFont(privateFont_);
}

bool TLanguages::Start(const QString& configFolder, QString* error)
{
    configFolder_ = configFolder;
    // Tables already set are kept; the setting is read and a table chosen even after a failed
    // load, which then leaves no table active.
    const bool ok = loaded_ || LoadTables(error);
    ReadLanguageSetting();
    ChooseTextTable();
    return ok;
}

bool TLanguages::LoadTables(QString* error)
{
    TextTablesResult loaded = LoadBuiltInTextTables();
    if (!loaded.Ok) {
        if (error)
            *error = loaded.Error;
        loaded_ = false;
        textTable_ = systemTextTable_ = nullptr;
        return false;
    }
    SetTables(std::move(loaded.Tables));
    return true;
}

void TLanguages::SetTables(TextTables tables)
{
    tables_ = std::move(tables);
    loaded_ = true;
    // Nothing is active until the next choice.
    textTable_ = systemTextTable_ = nullptr;
}

const TTextTable* TLanguages::TableByTag(int tag) const
{
    // Any setting outside the table range, such as LANGUAGE_FOLLOW_SYSTEM (-1), gives null, which
    // ChooseTextTable takes as following the desktop.
    if (!loaded_ || tag < 0 || tag >= TEXT_TABLE_COUNT)
        return nullptr;
    return &tables_[tag];
}

void TLanguages::ReadLanguageSetting()
{
    languageSetting_ = ::ReadLanguageSetting(configFolder_);
}

void TLanguages::ChooseTextTable()
{
    if (!loaded_) {
        textTable_ = systemTextTable_ = nullptr;
        return;
    }
    systemTextTable_ = TableByTag(SystemTextTableTag(systemLocale_));
    if (const TTextTable* chosen = TableByTag(languageSetting_))
        textTable_ = chosen;
    else
        textTable_ = systemTextTable_->Enabled() ? systemTextTable_ : TableByTag(TEXT_TABLE_ENGLISH);
}

bool TLanguages::SetLanguage(int index)
{
    // Choosing the current language again returns before the switch, so nothing is written.
    if (index == languageSetting_)
        return true;
    languageSetting_ = index;
    ChooseTextTable();
    ApplyLanguageFont();
    ApplyLanguageTexts();
    const std::vector<LanguageListener*> listeners = listeners_;
    for (LanguageListener* l : listeners)
        l->LanguageSwitched();
    // The switch has already happened; without a config folder only the saving is skipped, and the
    // result is false.
    if (configFolder_.isEmpty())
        return false;
    return WriteLanguageSetting(configFolder_, index);
}

QStringList TLanguages::InstalledFonts() const
{
    return installedFonts_ ? installedFonts_() : InstalledFontFamilies();
}

void TLanguages::ApplyLanguageFont(bool terminating)
{
    // The previous private font goes before choosing again, so at most one added font file is held
    // at a time.
    if (!privateFont_.Path.isEmpty()) {
        RemovePrivateFont(privateFont_);
        privateFont_ = PrivateFont();
    }
    // Terminating only removes the font; no listener is called.
    if (terminating || !textTable_)
        return;
    FontCandidates candidates;
    candidates.Preferred = textTable_->Row(TEXT_ROW_PREFERRED_FONT);
    candidates.Alternative = textTable_->Row(TEXT_ROW_ALTERNATIVE_FONT);
    candidates.PrivateFile = textTable_->Row(TEXT_ROW_PRIVATE_FONT_FILE);
    // Without a system table the system candidates stay empty, and empty names are never matched
    // as installed.
    if (systemTextTable_) {
        candidates.SystemPreferred = systemTextTable_->Row(TEXT_ROW_PREFERRED_FONT);
        candidates.SystemAlternative = systemTextTable_->Row(TEXT_ROW_ALTERNATIVE_FONT);
    }
    // Qt shows an added application font at once; unlike a system font
    // resource it needs no notice to the other windows.
    const FontChoice choice = ChooseLanguageFont(candidates, InstalledFonts(), fontFolder_);
    privateFont_ = choice.Added;
    fontName_ = choice.Font;
    // TextCharset compares against fontName_, so it must run after the new name is stored.
    const int charset = TextCharset();
    const std::vector<LanguageListener*> listeners = listeners_;
    for (LanguageListener* l : listeners)
        l->ApplyLanguageFont(fontName_, charset);
}

void TLanguages::ApplyLanguageTexts()
{
    const std::vector<LanguageListener*> listeners = listeners_;
    for (LanguageListener* l : listeners)
        l->ApplyLanguageTexts();
}

int TLanguages::TextCharset() const
{
    if (!textTable_)
        return DEFAULT_CHARSET;
    // A fallback font other than the last resort is most likely the system
    // language's own font, which wants that language's charset.
    const bool fallbackTaken = fontName_ != textTable_->Row(TEXT_ROW_PREFERRED_FONT) && fontName_ != LAST_RESORT_FONT;
    const bool systemChinese = systemTextTable_ && (systemTextTable_->Tag() == TEXT_TABLE_SIMPLIFIED_CHINESE ||
                                                    systemTextTable_->Tag() == TEXT_TABLE_TRADITIONAL_CHINESE);
    if (fallbackTaken && systemChinese)
        return systemTextTable_->Charset();
    return textTable_->Charset();
}

QString TLanguages::LanguageCode(bool english) const
{
    if (english || !textTable_)
        return QStringLiteral("EN");
    switch (textTable_->Tag()) {
    case TEXT_TABLE_SIMPLIFIED_CHINESE:
        return QStringLiteral("ZH-CN");
    case TEXT_TABLE_TRADITIONAL_CHINESE:
        return QStringLiteral("ZH-TW");
    default:
        return QStringLiteral("EN");
    }
}

// An out-of-range id stays visible on screen: id 900 in a 300-row table shows "[900]".
QString TLanguages::GetText(int id) const
{
    if (!textTable_)
        return QString();
    if (id < 0)
        return QStringLiteral("[???]");
    if (id >= textTable_->Count())
        return QStringLiteral("[%1]").arg(id);
    return textTable_->Row(id);
}

void TLanguages::AddListener(LanguageListener* listener)
{
    // Null and duplicate listeners are ignored, so each is called at most once per broadcast.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TLanguages::RemoveListener(LanguageListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

TLanguages& Languages()
{
    // Built on first use; its destructor runs after main returns, which is why the destructor
    // checks for the application object.
    static TLanguages languages;
    return languages;
}

QString GetText(int id)
{
    return Languages().GetText(id);
}

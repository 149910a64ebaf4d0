// The program's language state: the three text tables, which one is active,
// the saved choice, and the user-interface font that goes with the language.
// Windows register as listeners to be told when texts or fonts change.
#pragma once

#include "app/texts/font_choice.h"
#include "app/texts/text_table.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class LanguageListener;

class TLanguages {
public:
    TLanguages();
    ~TLanguages();
    TLanguages(const TLanguages&) = delete;
    TLanguages& operator=(const TLanguages&) = delete;

    // Start-up in one call: the built-in tables unless tables were given
    // already, LanguageSetting from "config_main.ini" in configFolder (ends
    // with "/"), and the table to show. False when the tables did not load.
    bool Start(const QString& configFolder, QString* error = nullptr);

    // The built-in tables (all enabled, tags 0..2). On failure no table is
    // active and every GetText gives "".
    bool LoadTables(QString* error = nullptr);
    // Tables from elsewhere (tests, tools); tables[i] must carry tag i.
    void SetTables(TextTables tables);
    bool HasTables() const { return loaded_; }
    // By tag; the language menu reads row 1 and the tag of each.
    TTextTable& Table(int tag) { return tables_[tag]; }
    const TTextTable& Table(int tag) const { return tables_[tag]; }

    // Where things live; the defaults are the program's folders and the desktop.
    void SetConfigFolder(const QString& folder) { configFolder_ = folder; } // ends with "/"
    void SetFontFolder(const QString& folder) { fontFolder_ = folder; }     // ends with "/"
    void SetSystemLocale(const QLocale& locale) { systemLocale_ = locale; }
    void SetInstalledFontsSource(std::function<QStringList()> source) { installedFonts_ = std::move(source); }

    // LanguageSetting from "config_main.ini" in the config folder.
    void ReadLanguageSetting();
    int LanguageSetting() const { return languageSetting_; }
    void SetLanguageSetting(int value) { languageSetting_ = value; }

    // Sets SystemTextTable from the system locale and TextTable from
    // LanguageSetting (0..2 that table; anything else the system's table
    // while it is enabled, else English).
    void ChooseTextTable();

    // The language menu's choice. The same value as LanguageSetting does
    // nothing at all. Otherwise the language switches, listeners get the new
    // font, texts and page, and the value is saved; the result is false only
    // when saving failed (the switch itself still happened).
    bool SetLanguage(int index);

    // Drops a private font added earlier; unless terminating, chooses the
    // font for the active table and hands it with TextCharset to every listener.
    void ApplyLanguageFont(bool terminating = false);
    // Tells every listener to put the current texts on screen.
    void ApplyLanguageTexts();

    // The charset to use with the user-interface font.
    int TextCharset() const;
    // "EN", "ZH-CN" or "ZH-TW" for the active table; "EN" when english is set.
    QString LanguageCode(bool english) const;

    // The row id of the active table; "" without one, "[???]" for a negative
    // id, "[id]" for an id beyond the table.
    QString GetText(int id) const;

    const TTextTable* TextTable() const { return textTable_; }
    const TTextTable* SystemTextTable() const { return systemTextTable_; }
    // The font the windows were last given (empty before the first choice).
    QString FontName() const { return fontName_; }
    QString PrivateFontFile() const { return privateFont_.Path; }

    // Listeners are called in the order they were added; a listener removes
    // itself before it goes away.
    void AddListener(LanguageListener* listener);
    void RemoveListener(LanguageListener* listener);

private:
    const TTextTable* TableByTag(int tag) const;
    QStringList InstalledFonts() const;

    TextTables tables_;
    bool loaded_ = false;
    const TTextTable* textTable_ = nullptr;
    const TTextTable* systemTextTable_ = nullptr;
    int languageSetting_ = -1;
    QString fontName_;
    PrivateFont privateFont_;
    QString configFolder_;
    QString fontFolder_;
    QLocale systemLocale_;
    std::function<QStringList()> installedFonts_;
    std::vector<LanguageListener*> listeners_;
};

// The program's one language state and the shortcut every window uses.
TLanguages& Languages();
QString GetText(int id);

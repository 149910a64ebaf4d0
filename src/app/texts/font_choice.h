// Choosing the user-interface font for a language: the installed fonts are
// matched by exact family name, a font file shipped in the program's "font/"
// folder can stand in for a missing preferred font, and the chain ends in a
// font this machine really has.
#pragma once

#include <QString>
#include <QStringList>

// The last font of the chain: it has Chinese glyphs, and the program's
// package depends on it.
inline const QString LAST_RESORT_FONT = QStringLiteral("WenQuanYi Micro Hei");

struct FontCandidates {
    QString Preferred;         // row 3 of the active table
    QString Alternative;       // row 4 of the active table
    QString SystemPreferred;   // row 3 of the system-language table
    QString SystemAlternative; // row 4 of the system-language table
    QString PrivateFile;       // row 2 of the active table: a file name in the font folder, or empty
};

// A font file added to the program's own fonts while it runs.
struct PrivateFont {
    QString Path; // empty when none
    int Id = -1;  // the application font id, for removing it again
};

struct FontChoice {
    QString Font;
    PrivateFont Added; // set when the private file was added for this choice
};

// Every installed family name as the font database spells it.
QStringList InstalledFontFamilies();

// installed: the family names to match candidates against (exact, case
// sensitive). fontFolder ends with "/". The private file is only added when
// the preferred font is not installed, and it only counts when it really
// provides the preferred family; otherwise it is removed again and the chain
// goes on: alternative, system preferred, system alternative,
// LAST_RESORT_FONT, and when even that is missing the desktop's general font.
FontChoice ChooseLanguageFont(const FontCandidates& candidates, const QStringList& installed, const QString& fontFolder);

// Takes a private font out of the program's fonts. False for an empty one; the
// font database cannot tell an id that was already removed, so callers forget
// the font once it is removed.
bool RemovePrivateFont(const PrivateFont& font);

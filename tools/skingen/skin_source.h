// A hand-written skin source: the definition file the program reads
// ([SCREEN] and [BUTTONPOS], copied to the output as they stand) plus three
// sections only the generator reads:
//
//   [GENERATOR]  size=W,H  frame=window|page|keyboard|subpage  header=H footer=H accent=X
//   [DECOR]      any key = type x,y,w,h [param=value ...]   drawn under everything
//   [STYLES]     element name = style [param=value ...]     one per element
//
// Params are blank-separated; a value with blanks goes in double quotes.
// Geometry lives only in [BUTTONPOS] and [DECOR]; styles refer to elements
// by name. The toolkit ignores sections it does not know.
#pragma once

#include "button_line.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// "style a=1 b="x y"" split into the style and its params.
struct StyleSpec {
    QString type;
    QHash<QString, QString> params;
    QStringList exports; // every export=... in order

    QString Param(const QString& key, const QString& def = QString()) const { return params.value(key, def); }
    int IntParam(const QString& key, int def) const;
    bool Has(const QString& key) const { return params.contains(key); }
};

struct DecorItem {
    QString key;
    StyleSpec spec;
    QRect rect;
};

struct SkinElement {
    ButtonLine line;
    StyleSpec style;
};

struct SkinSource {
    QString relativePath; // "V618/skin_keyboard.ini", '/' separated
    QString definitionText; // the [SCREEN] and [BUTTONPOS] sections as written
    QHash<QString, QString> screen; // [SCREEN] key (lower case) -> value
    QSize size;
    QString frame;
    QHash<QString, QString> generator; // every [GENERATOR] key (lower case) -> value
    std::vector<DecorItem> decor;
    std::vector<SkinElement> elements;

    const SkinElement* Find(const QString& name) const;
    QString ScreenImage(const QString& key) const { return screen.value(key.toLower()); }
};

// Reads and checks one source; on failure returns false with a message that
// names the file and the line's element.
bool LoadSkinSource(const QString& path, const QString& relativePath, SkinSource& out, QString& error);

StyleSpec ParseStyleSpec(const QString& text);

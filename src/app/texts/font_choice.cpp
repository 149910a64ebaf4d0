#include "app/texts/font_choice.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace {

bool IsInstalled(const QString& name, const QStringList& installed)
{
    return !name.isEmpty() && installed.contains(name, Qt::CaseSensitive);
}

PrivateFont AddPrivateFont(const QString& fileName, const QString& family, const QString& fontFolder)
{
    // The name comes from a text table; a path in it would reach outside the folder.
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName)
        return {};
    const QString path = fontFolder + fileName;
    if (!QFileInfo(path).isFile())
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return {};
    if (!QFontDatabase::applicationFontFamilies(id).contains(family, Qt::CaseSensitive)) {
        // A file that does not hold the font it stands in for would leave the
        // program asking for a family nobody has.
        QFontDatabase::removeApplicationFont(id);
        return {};
    }
    return {path, id};
}

} // namespace

QStringList InstalledFontFamilies()
{
    return QFontDatabase::families();
}

FontChoice ChooseLanguageFont(const FontCandidates& c, const QStringList& installed, const QString& fontFolder)
{
    FontChoice choice;
    if (IsInstalled(c.Preferred, installed)) {
        choice.Font = c.Preferred;
        return choice;
    }
    if (!c.Preferred.isEmpty()) {
        choice.Added = AddPrivateFont(c.PrivateFile, c.Preferred, fontFolder);
        if (!choice.Added.Path.isEmpty()) {
            choice.Font = c.Preferred;
            return choice;
        }
    }
    for (const QString& name : {c.Alternative, c.SystemPreferred, c.SystemAlternative, LAST_RESORT_FONT}) {
        if (IsInstalled(name, installed)) {
            choice.Font = name;
            return choice;
        }
    }
    choice.Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return choice;
}

bool RemovePrivateFont(const PrivateFont& font)
{
    return font.Id >= 0 && QFontDatabase::removeApplicationFont(font.Id);
}

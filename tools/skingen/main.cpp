// skingen: builds the program's skin set from the sources in skins/.
//
//   skingen --sources DIR --skins DIR --icons DIR [--preview DIR] [--stamp FILE]
//           [--hicolor DIR --icon-name NAME]
//   skingen --keyboard-rects W H
//
// Every *.ini under --sources becomes a definition file with its images under
// --skins (same relative path); the shared pictures go to the skins root and
// the tray icons to --icons. Files in --skins that no source produces any
// more are removed. --preview writes PNG sheets for looking at the result.
// --hicolor writes the program's icon as NAME.png into the SIZExSIZE/apps
// folders of an icon theme, for the desktop entry.
// --keyboard-rects prints the lighting elements of a keyboard picture of
// W x H for writing V618/skin_keyboard.ini.
#include "image_files.h"
#include "keyboard_picture.h"
#include "preview.h"
#include "shared_images.h"
#include "skin_render.h"
#include "skin_source.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Options {
    QString sources, skins, icons, preview, stamp, hicolor, iconName;
};

bool ParseArgs(const QStringList& args, Options& o)
{
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == "--sources")
            o.sources = v;
        else if (k == "--skins")
            o.skins = v;
        else if (k == "--icons")
            o.icons = v;
        else if (k == "--preview")
            o.preview = v;
        else if (k == "--stamp")
            o.stamp = v;
        else if (k == "--hicolor")
            o.hicolor = v;
        else if (k == "--icon-name")
            o.iconName = v;
        else
            return false;
    }
    return !o.sources.isEmpty() && !o.skins.isEmpty() && !o.icons.isEmpty() &&
           o.hicolor.isEmpty() == o.iconName.isEmpty();
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    return 1;
}

// Removes generated files that no source produces any more (a renamed skin
// would otherwise leave its old pictures behind).
void RemoveStale(const QString& root, const QSet<QString>& written)
{
    QDirIterator it(root, {QStringLiteral("*.bmp"), QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        if (!written.contains(path))
            QFile::remove(path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Text and gradients need a GUI application, not a screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // Qt complains without one; builds run without a login session.
        const QByteArray dir = QDir::tempPath().toUtf8() + "/skingen-runtime-" + QByteArray::number(getuid());
        mkdir(dir.constData(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.constData(), 1);
    }
    QGuiApplication app(argc, argv);
    if (app.arguments().size() == 4 && app.arguments()[1] == "--keyboard-rects") {
        const QRectF area(0, 0, app.arguments()[2].toInt(), app.arguments()[3].toInt());
        int n = 1;
        for (const auto& [name, r] : KeyboardZoneRects(area))
            std::printf("l%02d=%s,%d,%d,%d,%d\n", n++, qPrintable(name), r.x(), r.y(), r.width(), r.height());
        return 0;
    }
    Options o;
    if (!ParseArgs(app.arguments(), o))
        return Fail(QStringLiteral("usage: skingen --sources DIR --skins DIR --icons DIR [--preview DIR] [--stamp FILE] "
                                   "[--hicolor DIR --icon-name NAME]"));
    for (QString* path : {&o.sources, &o.skins, &o.icons, &o.preview, &o.stamp, &o.hicolor})
        if (!path->isEmpty())
            *path = QFileInfo(*path).absoluteFilePath();

    QStringList sourceFiles;
    QDirIterator it(o.sources, {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sourceFiles << it.next();
    sourceFiles.sort();
    if (sourceFiles.isEmpty())
        return Fail(o.sources + QStringLiteral(": no skin sources"));

    QString error;
    QStringList written;
    std::map<QString, GeneratedSkin> skins;
    for (const QString& file : sourceFiles) {
        GeneratedSkin g;
        const QString rel = QDir(o.sources).relativeFilePath(file);
        if (!LoadSkinSource(file, rel, g.source, error) || !RenderSkin(g.source, g.images, error) ||
            !WriteSkin(g.source, g.images, o.skins, written, error))
            return Fail(error);
        skins.emplace(rel, std::move(g));
    }

    auto shared = SliderThumbs();
    for (auto& icon : MacroStepIcons())
        shared.push_back(std::move(icon));
    for (const auto& [name, img] : shared) {
        written << o.skins + u'/' + name;
        if (!WriteBytes(o.skins + u'/' + name, EncodeBmp24(img), error))
            return Fail(error);
    }
    written << o.skins + QStringLiteral("/ScrollBar.bmp");
    if (!WriteBytes(written.last(), EncodeBmp24(ScrollBarCells()), error))
        return Fail(error);
    if (!WriteBytes(o.icons + QStringLiteral("/Icon.ico"), EncodeIco(TrayIconImages(false)), error) ||
        !WriteBytes(o.icons + QStringLiteral("/IconUnplug.ico"), EncodeIco(TrayIconImages(true)), error))
        return Fail(error);

    if (!o.hicolor.isEmpty()) {
        // The tray's own pictures at the theme's sizes, so the menu entry and
        // the tray show the same thing.
        for (const QImage& img : TrayIconImages(false)) {
            const QString dir = QStringLiteral("%1/%2x%2/apps").arg(o.hicolor).arg(img.width());
            const QString file = dir + u'/' + o.iconName + QStringLiteral(".png");
            if (!QDir().mkpath(dir) || !img.save(file, "PNG"))
                return Fail(file + QStringLiteral(": cannot write the icon"));
        }
    }

    QSet<QString> writtenSet;
    for (const QString& w : written)
        writtenSet.insert(QFileInfo(w).absoluteFilePath());
    RemoveStale(o.skins, writtenSet);

    if (!o.preview.isEmpty() && !WritePreviews(o.preview, o.skins, skins, error))
        return Fail(error);

    if (!o.stamp.isEmpty()) {
        const QByteArray note = QByteArray::number(static_cast<qlonglong>(written.size())) + " files\n";
        if (!WriteBytes(o.stamp, std::vector<uint8_t>(note.begin(), note.end()), error))
            return Fail(error);
        // The stamp's time must move even when its text does not.
        QFile stamp(o.stamp);
        if (stamp.open(QIODevice::ReadWrite))
            stamp.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
    return 0;
}

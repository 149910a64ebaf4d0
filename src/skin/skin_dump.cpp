/*
 * Builds a text report of one skin definition. It lists each element line as placed on the decoded
 * Normal image, then a count, then each [SCREEN] image with its decoded size or the reason it has
 * none, then the offsets and the transparent colour. Every named image is decoded except the mask,
 * which is only checked on disk.
 */
#include "skin/skin_dump.h"

#include "platform/image_loader.h"
#include "skin/skin_definition.h"

#include <QFileInfo>
#include <QStringList>

namespace {

QString Rect(const SkinRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

QString ImageLine(const char* key, const QString& path, bool load)
{
    QString line = QString::fromLatin1(key) + u'=';
    if (path.isEmpty())
        return line + QStringLiteral("(none)");
    line += path;
    if (!load)
        return line + (QFileInfo(path).isFile() ? QStringLiteral(" (found)") : QStringLiteral(" (missing)"));
    const std::unique_ptr<QelBitmap> image = LoadSkinImage(path, 0, 0);
    if (!image)
        return line + (QFileInfo(path).isFile() ? QStringLiteral(" (unreadable)") : QStringLiteral(" (missing)"));
    return line + QStringLiteral(" (%1x%2)").arg(image->Width()).arg(image->Height());
}

} // namespace

QString DumpSkinDefinition(const QString& skinFolder, const QString& definitionFile)
{
    const SkinDefinitionFile def = ReadSkinDefinitionFile(skinFolder, definitionFile);
    if (!def.exists)
        return QStringLiteral("error: no definition file %1\n").arg(def.definitionPath);
    const std::unique_ptr<QelBitmap> normal = LoadSkinImage(def.normal, 0, 0);

    QStringList out;
    // Without Normal every line is skipped below, so the report ends up with elements=0.
    if (!normal)
        out << QStringLiteral("error: no Normal image; the skin is not built");
    int count = 0;
    for (const QString& value : def.buttonValues) {
        // Lines that define no element are left out of the listing but still counted in the total.
        const std::optional<SkinElementSpec> e =
            normal ? MakeElementSpec(ScanButtonLine(value), def.offsetX, def.offsetY, normal->Width(), normal->Height())
                   : std::nullopt;
        if (!e)
            continue;
        ++count;
        out << QStringLiteral("%1 rect=%2 caption=%3 slant=%4,%5 once=%6")
                   .arg(e->name, Rect(e->rect), Rect(e->captionRect))
                   .arg(e->slantLeft)
                   .arg(e->slantRight)
                   .arg(e->oneShot ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    // e.g. "elements=3 of 5 lines" when two lines lack a name or a positive size.
    out << QStringLiteral("elements=%1 of %2 lines").arg(count).arg(def.buttonValues.size());
    out << QStringLiteral("[SCREEN]");
    out << ImageLine("Normal", def.normal, true);
    out << ImageLine("Over", def.over, true);
    out << ImageLine("Down", def.down, true);
    out << ImageLine("Disable", def.disable, true);
    out << ImageLine("Hide", def.hide, true);
    out << ImageLine("ColorMask", def.colorMask, true);
    // The mask is only looked up, not decoded, so its line says found or missing, never a size.
    out << ImageLine("Mask", def.mask, false);
    out << QStringLiteral("OffsetX=%1").arg(def.offsetX);
    out << QStringLiteral("OffsetY=%1").arg(def.offsetY);
    if (def.transparentColor) {
        const QelColor c = *def.transparentColor;
        out << QStringLiteral("TransparentColor=%1,%2,%3").arg(QelRed(c)).arg(QelGreen(c)).arg(QelBlue(c));
    } else {
        out << QStringLiteral("TransparentColor=(none)");
    }
    // Lines are joined with newlines, and the text ends with one final newline.
    return out.join(u'\n') + u'\n';
}

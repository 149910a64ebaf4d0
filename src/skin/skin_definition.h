// Skin definition files: where a skin's files are, the [SCREEN] keys and the
// element lines of [BUTTONPOS]. Reading is separate from building the window
// so that tools can show what a file defines.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/skin_rect.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

// Definition files are written with "\" between folders; on disk it is "/".
QString SkinNativePath(const QString& path);

// folder + name, with the folder's separator added when it lacks one.
QString SkinJoinPath(const QString& folder, const QString& name);

// The folder of a path, with its trailing "/" ("" for a bare name).
QString SkinFolderOf(const QString& path);

// The raw fields of one [BUTTONPOS] value, scanned like
// "%[^,],%[^0-9]%d,%d,%d,%d,%d,%d,%d,%d": scanning stops at the first field
// that does not match and the rest keep their defaults, except that an empty
// flags run is allowed (x then follows the comma directly).
struct SkinButtonLine {
    static constexpr int NOT_GIVEN = -32768;

    QString name;
    QString flags;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int p5 = NOT_GIVEN; // caption left, or top-left slant
    int p6 = NOT_GIVEN; // caption top, or top-right slant
    int p7 = -1;        // caption width
    int p8 = -1;        // caption height
};

SkinButtonLine ScanButtonLine(const QString& value);

// What an element line becomes once placed on the Normal image.
struct SkinElementSpec {
    QString name;
    SkinRect rect;
    SkinRect captionRect;
    int slantLeft = 0;
    int slantRight = 0;
    bool oneShot = false;
};

// Nothing when the line defines no element (empty name, no Normal image,
// width or height <= 0).
std::optional<SkinElementSpec> MakeElementSpec(const SkinButtonLine& line, int offsetX, int offsetY, int normalWidth,
                                               int normalHeight);

// "r,g,b" scanned like "%d,%d,%d"; nothing unless all three were read and
// each lies in 0..255.
std::optional<QelColor> ParseTransparentColor(const QString& value);

struct SkinDefinitionFile {
    bool exists = false;
    QString definitionPath;
    QString imageFolder; // images named inside the file are relative to it
    QString skinFolder;  // the slider thumbs live here

    // Full paths, empty where the file names no image.
    QString normal;
    QString over;
    QString down;
    QString disable;
    QString hide;
    QString colorMask;
    QString mask;
    std::optional<QelColor> transparentColor;
    int offsetX = 0;
    int offsetY = 0;

    // The [BUTTONPOS] values in file order (the keys only enumerate them).
    std::vector<QString> buttonValues;
};

SkinDefinitionFile ReadSkinDefinitionFile(const QString& skinFolder, const QString& definitionFile);

// The definition and its Normal image are there: a skin built from it later
// can be expected to come up. Decodes nothing.
bool SkinFilesPresent(const SkinDefinitionFile& def);

// Where the first element of that name starts on the Normal image, read from
// the definition alone (no picture decoded); nothing when there is none.
std::optional<QPoint> SkinElementTopLeft(const SkinDefinitionFile& def, const QString& name);

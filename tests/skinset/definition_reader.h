// A small reader of skin definition files for the skin set's tests: the
// [SCREEN] keys and the [BUTTONPOS] elements with the toolkit's rules (offsets,
// edge clamping, caption rectangles, slants). Until the skin toolkit is on
// this branch the tests read the files with this; afterwards they can use
// the toolkit's own reading.
#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// Right and bottom are exclusive.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Edges&) const = default;
};

struct DefinitionElement {
    QString name;
    QString flags;
    Edges rect;
    Edges caption;
    int slantLeft = 0;
    int slantRight = 0;
    bool oneShot = false;
};

// One [BUTTONPOS] value as the toolkit turns it into an element; nothing for
// a line the toolkit skips.
std::optional<DefinitionElement> ReadButtonLine(const QString& value, int offsetX, int offsetY, int normalWidth,
                                                int normalHeight);

struct SkinDefinition {
    QString folder;                  // image folder, with a trailing '/'
    QHash<QString, QString> screen;  // [SCREEN] key (lower case) -> value
    int normalWidth = 0, normalHeight = 0;
    std::vector<DefinitionElement> elements;

    const DefinitionElement* Find(const QString& name) const;
    // Image folder + the [SCREEN] value; empty when the key is absent.
    QString ImagePath(const QString& key) const;
};

// Reads skinsFolder + file (the file may hold a sub-folder); nothing when the
// file or its Normal image is missing.
std::optional<SkinDefinition> ReadSkinDefinition(const QString& skinsFolder, const QString& file);

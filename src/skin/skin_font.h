// Caption fonts: the per-look font state of an element and the QFont built
// from it with the skin's family.
#pragma once

#include "platform/qel_bitmap.h"

#include <QFont>
#include <QString>

// Until the language settings name a font, captions use one that has the
// Chinese glyphs of the localised texts.
inline const QString SKIN_DEFAULT_FONT_FAMILY = QStringLiteral("WenQuanYi Micro Hei");
constexpr int SKIN_DEFAULT_CHARSET = 1; // "default charset"; kept for callers, Qt has no use for it
constexpr int SKIN_DEFAULT_FONT_SIZE = 8; // points

enum SkinFontStyle : int {
    SKIN_STYLE_BOLD = 1,
    SKIN_STYLE_ITALIC = 2,
    SKIN_STYLE_UNDERLINE = 4,
    SKIN_STYLE_STRIKEOUT = 8,
};

struct SkinFontState {
    int size = SKIN_DEFAULT_FONT_SIZE; // points
    int style = 0;                     // SkinFontStyle bits
    QelColor color = 0;

    friend bool operator==(const SkinFontState&, const SkinFontState&) = default;
};

// Index of an element's four caption fonts.
enum SkinFontLook : int {
    SKIN_FONT_NORMAL = 0,
    SKIN_FONT_OVER = 1,
    SKIN_FONT_DOWN = 2,
    SKIN_FONT_DISABLED = 3,
};

// Point sizes are turned into pixels at 96 dots per inch, so a caption has
// the same size on every screen and in off-screen bitmaps.
int SkinPointsToPixels(int points);

QFont MakeSkinFont(const QString& family, const SkinFontState& state);

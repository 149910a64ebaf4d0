#include "skin/skin_font.h"

#include <cstdlib>

int SkinPointsToPixels(int points)
{
    // Rounded like the platform's own point-to-pixel conversion.
    const int magnitude = (std::abs(points) * 96 + 36) / 72;
    return magnitude > 0 ? magnitude : 1;
}

QFont MakeSkinFont(const QString& family, const SkinFontState& state)
{
    QFont font(family.isEmpty() ? SKIN_DEFAULT_FONT_FAMILY : family);
    font.setPixelSize(SkinPointsToPixels(state.size));
    font.setBold(state.style & SKIN_STYLE_BOLD);
    font.setItalic(state.style & SKIN_STYLE_ITALIC);
    font.setUnderline(state.style & SKIN_STYLE_UNDERLINE);
    font.setStrikeOut(state.style & SKIN_STYLE_STRIKEOUT);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Skins are drawn at fixed pixel positions; hinting keeps the text crisp.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

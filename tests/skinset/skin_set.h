// Shared helpers of the skin set's tests: where the generated skins are, and
// comparing regions of skin pictures.
#pragma once

#include "definition_reader.h"
#include "platform/qel_bitmap.h"

#include <QString>

#include <memory>
#include <string_view>

inline QString SkinsFolder()
{
    return QStringLiteral(QV_SKINS_DIR "/");
}

// The folder of the programs (the tray icons lie there).
inline QString ProgramFolder()
{
    return QStringLiteral(QV_PROGRAM_DIR "/");
}

inline QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::unique_ptr<QelBitmap> LoadPicture(const QString& path);

// True when both pictures hold the same pixels in the rectangle.
bool SameRegion(const QelBitmap& a, const QelBitmap& b, const Edges& r);

// Pixels of exactly this colour inside the rectangle.
int CountColor(const QelBitmap& bmp, const Edges& r, QelColor color);

// The definition or a failed assertion's message through ADD_FAILURE.
std::optional<SkinDefinition> ReadSkin(std::string_view file);

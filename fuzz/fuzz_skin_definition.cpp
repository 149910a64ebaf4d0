// Skin definition files: the [SCREEN] keys and every [BUTTONPOS] line, placed
// on a Normal image as the skin toolkit places them.
#include "fuzz/fuzz_support.h"
#include "skin/skin_definition.h"
#include "skin/skin_dump.h"
#include "tests/platform/bmp_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = new QTemporaryDir;
    // A Normal image for definitions that name "n.bmp", so their lines become elements.
    const std::vector<uint8_t> bmp = bmpfix::Gradient24(64, 48);
    QFile f(g_folder->filePath(QStringLiteral("n.bmp")));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<const char*>(bmp.data()), static_cast<qint64>(bmp.size())) !=
            static_cast<qint64>(bmp.size()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile f(g_folder->filePath(QStringLiteral("skin.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    DumpSkinDefinition(g_folder->path(), QStringLiteral("skin.ini"));
    const SkinDefinitionFile def = ReadSkinDefinitionFile(g_folder->path(), QStringLiteral("skin.ini"));
    // Lines against extreme picture sizes and offsets too: the placement
    // arithmetic must hold whatever the numbers.
    for (const QString& value : def.buttonValues) {
        const SkinButtonLine line = ScanButtonLine(value);
        MakeElementSpec(line, def.offsetX, def.offsetY, 640, 480);
        MakeElementSpec(line, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    }
    return 0;
}

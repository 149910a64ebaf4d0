// Every skin file of the program, as generated into the build tree: its
// element names, its pictures, and what the toolkit needs of them.
#include "skin/names/skin_names.h"
#include "skin_set.h"

#include "platform/mask_region.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace skin_names {
// Test names and messages show the file, not the bytes of the record.
void PrintTo(const SkinFile& f, std::ostream* os)
{
    *os << f.file;
}
} // namespace skin_names

namespace {

using namespace skin_names;

const char* const kStateImages[] = {"Normal", "Over", "Down", "Disable", "Hide"};

std::string TestName(const testing::TestParamInfo<SkinFile>& info)
{
    std::string s(info.param.file);
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// Skins placed inside another window rather than being windows of their own.
bool IsInsideAnotherSkin(std::string_view file)
{
    return file.find('/') != std::string_view::npos || file == macro_insert::FILE_NAME ||
           file == macro_insert_delay::FILE_NAME;
}

class SkinFileTest : public testing::TestWithParam<SkinFile> {};

TEST_P(SkinFileTest, DefinesEveryNameTheProgramUses)
{
    const auto skin = ReadSkin(GetParam().file);
    ASSERT_TRUE(skin);
    for (const Name name : GetParam().names)
        EXPECT_NE(skin->Find(Q(name)), nullptr) << GetParam().file << " lacks \"" << name << "\"";
}

TEST_P(SkinFileTest, StateImagesLoadWithTheNormalSize)
{
    const auto skin = ReadSkin(GetParam().file);
    ASSERT_TRUE(skin);
    for (const char* key : kStateImages) {
        const QString path = skin->ImagePath(QString::fromLatin1(key));
        ASSERT_FALSE(path.isEmpty()) << GetParam().file << " names no " << key << " image";
        const auto img = LoadPicture(path);
        ASSERT_TRUE(img) << qPrintable(path);
        EXPECT_EQ(img->Width(), skin->normalWidth) << qPrintable(path);
        EXPECT_EQ(img->Height(), skin->normalHeight) << qPrintable(path);
        EXPECT_TRUE(path.endsWith(QLatin1String(".bmp"))) << qPrintable(path);
    }
    for (const char* key : {"ColorMask", "Mask"}) {
        const QString path = skin->ImagePath(QString::fromLatin1(key));
        if (path.isEmpty())
            continue;
        const auto img = LoadPicture(path);
        ASSERT_TRUE(img) << qPrintable(path);
        EXPECT_EQ(img->Width(), skin->normalWidth) << qPrintable(path);
        EXPECT_EQ(img->Height(), skin->normalHeight) << qPrintable(path);
    }
}

TEST_P(SkinFileTest, ElementsDoNotReachTheLastPixelColumnOrRow)
{
    // The toolkit cuts an element that reaches the picture's edge by one
    // pixel; a skin should not depend on that.
    const auto skin = ReadSkin(GetParam().file);
    ASSERT_TRUE(skin);
    for (const DefinitionElement& e : skin->elements) {
        EXPECT_GE(e.rect.left, 0) << qPrintable(e.name);
        EXPECT_GE(e.rect.top, 0) << qPrintable(e.name);
        EXPECT_LT(e.rect.right, skin->normalWidth - 1) << qPrintable(e.name);
        EXPECT_LT(e.rect.bottom, skin->normalHeight - 1) << qPrintable(e.name);
    }
}

// Static captions are drawn from the Disable image; under them it must show
// the plain background, which is what the Hide image holds.
TEST_P(SkinFileTest, CaptionsSitOnPlainBackground)
{
    const auto skin = ReadSkin(GetParam().file);
    ASSERT_TRUE(skin);
    const auto disable = LoadPicture(skin->ImagePath(QStringLiteral("Disable")));
    const auto hide = LoadPicture(skin->ImagePath(QStringLiteral("Hide")));
    ASSERT_TRUE(disable && hide);
    const QStringList versionLabels{QStringLiteral("SW/FW Version"), QStringLiteral("SW Version"),
                                    QStringLiteral("HW Version")};
    int checked = 0;
    for (const DefinitionElement& e : skin->elements) {
        if (!e.name.contains(QLatin1String("caption"), Qt::CaseInsensitive) && !versionLabels.contains(e.name))
            continue;
        ++checked;
        EXPECT_TRUE(SameRegion(*disable, *hide, e.rect)) << GetParam().file << ": \"" << qPrintable(e.name)
                                                         << "\" is not plain background in the Disable image";
    }
    if (GetParam().file != v618_keyboard::FILE_NAME) {
        EXPECT_GT(checked, 0);
    }
}

TEST_P(SkinFileTest, WindowsHaveAShapeWithWhiteCutAway)
{
    const auto skin = ReadSkin(GetParam().file);
    ASSERT_TRUE(skin);
    const QString mask = skin->ImagePath(QStringLiteral("Mask"));
    if (IsInsideAnotherSkin(GetParam().file)) {
        EXPECT_TRUE(mask.isEmpty()) << "a skin inside another window has no shape of its own";
        return;
    }
    ASSERT_FALSE(mask.isEmpty()) << GetParam().file << " has no Mask";
    const auto rects = BuildMaskRects(mask, QelRgb(255, 255, 255));
    ASSERT_TRUE(rects);
    const auto covered = [&](int x, int y) {
        return std::any_of(rects->begin(), rects->end(), [&](const QRect& r) { return r.contains(x, y); });
    };
    EXPECT_FALSE(covered(0, 0)) << "the cut top-left corner";
    EXPECT_FALSE(covered(skin->normalWidth - 1, skin->normalHeight - 1)) << "the cut bottom-right corner";
    EXPECT_TRUE(covered(skin->normalWidth / 2, skin->normalHeight / 2));
    // Every element must stay inside the window's shape.
    for (const DefinitionElement& e : skin->elements) {
        EXPECT_TRUE(covered(e.rect.left, e.rect.top)) << qPrintable(e.name);
        EXPECT_TRUE(covered(e.rect.right - 1, e.rect.bottom - 1)) << qPrintable(e.name);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSkins, SkinFileTest, testing::ValuesIn(SKIN_FILES), TestName);

TEST(SkinFileList, NamesAreUniqueWithinEachFile)
{
    for (const SkinFile& f : SKIN_FILES)
        for (size_t i = 0; i < f.names.size(); ++i)
            for (size_t j = i + 1; j < f.names.size(); ++j)
                EXPECT_NE(f.names[i], f.names[j]) << f.file;
}

TEST(SkinFileList, EveryGeneratedDefinitionFileIsListed)
{
    // A skin nobody opens is dead weight; a listed one missing fails above.
    QStringList listed;
    for (const SkinFile& f : SKIN_FILES)
        listed << Q(f.file);
    QStringList found;
    for (const QString& sub : {QString(), QStringLiteral("V618/"), QStringLiteral("R27QD/")})
        for (const QFileInfo& fi : QDir(SkinsFolder() + sub).entryInfoList({QStringLiteral("*.ini")}, QDir::Files))
            found << sub + fi.fileName();
    for (const QString& f : found)
        EXPECT_TRUE(listed.contains(f)) << qPrintable(f) << " is generated but no code opens it";
}

} // namespace

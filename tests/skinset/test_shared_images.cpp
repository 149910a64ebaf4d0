// Pictures the skins share or that the program loads by name: slider thumbs,
// the scroll bar cells, the device pictures, the replacement element images
// and the tray icons.
#include "skin/names/skin_names.h"
#include "skin_set.h"

#include "platform/file_bytes.h"
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

#include <QImageReader>

namespace {

using namespace skin_names;

// Where the toolkit reads each thumb's transparent colour (index 0..3).
QPoint ProbePixel(int index, const QelBitmap& b)
{
    switch (index) {
    case 0: return {0, b.Height() / 2};
    case 1: return {b.Width() - 1, b.Height() / 2};
    case 2: return {b.Width() / 2, 0};
    default: return {b.Width() / 2, b.Height() - 1};
    }
}

TEST(SharedImages, SliderThumbsShowSomethingBesidesTheirKeyColour)
{
    for (int index = 0; index < 4; ++index) {
        const auto normal = LoadPicture(SkinsFolder() + Q(images::THUMBS[index * 2]));
        const auto disabled = LoadPicture(SkinsFolder() + Q(images::THUMBS[index * 2 + 1]));
        ASSERT_TRUE(normal && disabled) << images::THUMBS[index * 2];
        EXPECT_EQ(normal->Width(), disabled->Width());
        EXPECT_EQ(normal->Height(), disabled->Height());
        // Horizontal thumbs (0, 1) stand upright, vertical ones (2, 3) lie.
        if (index < 2) {
            EXPECT_GT(normal->Height(), normal->Width());
        } else {
            EXPECT_GT(normal->Width(), normal->Height());
        }
        for (const auto* thumb : {normal.get(), disabled.get()}) {
            const QPoint probe = ProbePixel(index, *thumb);
            const QelColor key = thumb->Pixel(probe.x(), probe.y());
            const int area = thumb->Width() * thumb->Height();
            const int keyed = CountColor(*thumb, {0, 0, thumb->Width(), thumb->Height()}, key);
            EXPECT_LT(keyed, area / 2) << images::THUMBS[index * 2];
            // The key colour shows nowhere on the knob itself: its middle is opaque.
            EXPECT_NE(thumb->Pixel(thumb->Width() / 2, thumb->Height() / 2), key);
        }
    }
}

TEST(SharedImages, ScrollBarHasItsGridOfCells)
{
    const auto bar = LoadPicture(SkinsFolder() + Q(images::SCROLL_BAR));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Width(), 8 * 18);
    EXPECT_EQ(bar->Height(), 3 * 18);
    // Hover and pressed rows differ from the rest row in every column but the
    // tracks may stay close; the arrows and thumbs must change.
    for (const int column : {0, 1, 2, 4, 5, 6}) {
        const Edges rest{column * 18, 0, column * 18 + 18, 18};
        for (const int row : {1, 2}) {
            bool differs = false;
            for (int y = 0; y < 18 && !differs; ++y)
                for (int x = 0; x < 18 && !differs; ++x)
                    differs = bar->Pixel(rest.left + x, y) != bar->Pixel(rest.left + x, row * 18 + y);
            EXPECT_TRUE(differs) << "column " << column << " row " << row;
        }
    }
}

// The main window shows the device picture in "Device Image" without
// scaling: a picture of that size fills it exactly.
TEST(SharedImages, DevicePicturesFillTheDeviceImageElement)
{
    const auto main = ReadSkin(main_window::FILE_NAME);
    ASSERT_TRUE(main);
    const DefinitionElement* place = main->Find(Q(main_window::DEVICE_IMAGE));
    ASSERT_NE(place, nullptr);
    for (const Name file : {images::V618_DEVICE_IMAGE, images::R27QD_DEVICE_IMAGE}) {
        const auto picture = LoadPicture(SkinsFolder() + Q(file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->Width(), place->rect.Width()) << file;
        EXPECT_EQ(picture->Height(), place->rect.Height()) << file;
    }
}

// The step list draws a picture only where its column and its rows (20
// pixels high) have room for it; one that is too large never shows.
TEST(SharedImages, MacroStepPicturesFitTheStepListColumns)
{
    constexpr int kStepRowHeight = 20;
    const auto manager = ReadSkin(macro_manager::FILE_NAME);
    ASSERT_TRUE(manager);
    const DefinitionElement* device = manager->Find(Q(macro_manager::BUTTON_LIST_KEY_SEQUENCE_EX_DEVICE));
    const DefinitionElement* action = manager->Find(Q(macro_manager::BUTTON_LIST_KEY_SEQUENCE_EX_ACTION));
    ASSERT_TRUE(device && action);
    for (const auto& [files, column] : {std::pair{images::MACRO_STEP_DEVICES, device},
                                        std::pair{images::MACRO_STEP_ACTIONS, action}}) {
        for (const Name file : files) {
            const auto picture = LoadPicture(SkinsFolder() + Q(file));
            ASSERT_TRUE(picture) << file;
            EXPECT_LE(picture->Width(), column->rect.Width()) << file;
            EXPECT_LE(picture->Height(), kStepRowHeight) << file;
        }
    }
}

struct Replacement {
    Name skin;
    Name element;
    std::vector<std::string> files;
};

std::vector<std::string> Looks(Name base)
{
    std::vector<std::string> out;
    for (const Name suffix : images::UPDATE_TOOL_SUFFIXES)
        out.push_back(std::string(base) + std::string(suffix));
    return out;
}

// Replacement images are copied into the element from their top-left corner,
// so each must have its element's size.
TEST(SharedImages, ReplacementImagesHaveTheirElementsSize)
{
    std::vector<std::string> tool = Looks(images::UPDATE_TOOL);
    for (const std::string& f : Looks(images::UPDATE_TOOL_PENDING))
        tool.push_back(f);
    const Replacement replacements[] = {
        {main_window::FILE_NAME, main_window::UPDATE_TOOL, tool},
        {macro_manager::FILE_NAME, macro_manager::EDIT_TIMES, {std::string(images::MACRO_REPEAT_EDIT)}},
        {macro_manager::FILE_NAME, macro_manager::EDIT_FIXED_DELAY, {std::string(images::MACRO_DELAY_EDIT)}},
        {macro_insert::FILE_NAME, macro_insert::EDIT_FIXED_DELAY, {std::string(images::MACRO_DELAY_EDIT)}},
        {macro_insert_delay::FILE_NAME, macro_insert_delay::EDIT_FIXED_DELAY, {std::string(images::MACRO_DELAY_EDIT)}},
    };
    for (const Replacement& r : replacements) {
        const auto skin = ReadSkin(r.skin);
        ASSERT_TRUE(skin);
        const DefinitionElement* e = skin->Find(Q(r.element));
        ASSERT_NE(e, nullptr) << r.element;
        for (const std::string& file : r.files) {
            const auto img = LoadPicture(SkinsFolder() + QString::fromStdString(file));
            ASSERT_TRUE(img) << file;
            EXPECT_EQ(img->Width(), e->rect.Width()) << file;
            EXPECT_EQ(img->Height(), e->rect.Height()) << file;
        }
    }
    // The pending-update look carries its badge.
    const auto plain = LoadPicture(SkinsFolder() + QString::fromStdString(Looks(images::UPDATE_TOOL)[0]));
    const auto pending = LoadPicture(SkinsFolder() + QString::fromStdString(Looks(images::UPDATE_TOOL_PENDING)[0]));
    ASSERT_TRUE(plain && pending);
    EXPECT_FALSE(SameRegion(*plain, *pending, {0, 0, plain->Width(), plain->Height()}));
}

struct IconEntry {
    int size;
    uint32_t bytes, offset;
};

// The directory of an ICO file, read with bounds checks.
std::optional<std::vector<IconEntry>> ReadIconDirectory(const QByteArray& file)
{
    qv::LeReader r(ByteSpan(file));
    const uint16_t reserved = r.u16();
    const uint16_t type = r.u16();
    const uint16_t count = r.u16();
    if (!r.ok() || reserved != 0 || type != 1 || count == 0)
        return std::nullopt;
    std::vector<IconEntry> entries;
    for (int i = 0; i < count; ++i) {
        const uint8_t w = r.u8();
        r.skip(7);
        IconEntry e{w == 0 ? 256 : w, r.u32(), r.u32()};
        if (!r.ok() || uint64_t(e.offset) + e.bytes > uint64_t(file.size()))
            return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

TEST(SharedImages, TrayIconsAreIconFilesWithSmallAndLargeSizes)
{
    for (const Name name : {images::TRAY_ICON, images::TRAY_ICON_UNPLUGGED}) {
        const QString path = ProgramFolder() + Q(name);
        const auto bytes = ReadFileBytes(path, 4 * 1024 * 1024);
        ASSERT_TRUE(bytes) << name;
        const auto entries = ReadIconDirectory(*bytes);
        ASSERT_TRUE(entries) << name;
        std::vector<int> sizes;
        for (const IconEntry& e : *entries)
            sizes.push_back(e.size);
        for (const int wanted : {16, 32, 48})
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), wanted), sizes.end()) << name << " lacks " << wanted;
        if (QImageReader::supportedImageFormats().contains("ico")) {
            QImageReader reader(path);
            EXPECT_FALSE(reader.read().isNull()) << name << ": " << qPrintable(reader.errorString());
        }
    }
}

} // namespace

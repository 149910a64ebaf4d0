/*
 * Reads a skin definition from an ini file: [SCREEN] entries go into a map under lowercased keys,
 * the Normal image is loaded to learn the skin's size, and each [BUTTONPOS] value becomes an
 * element whose box is moved by offsetx and offsety and held inside that image. ReadSkinDefinition
 * drives the parsing, and Find and ImagePath then look up elements and image files in its result.
 * Button lines that do not parse are skipped, while a missing ini or Normal image gives no
 * definition at all.
 */
#include "definition_reader.h"

#include "platform/image_loader.h"
#include "platform/ini_file.h"

#include <QFileInfo>

namespace {

// Reads an optional sign and decimal digits after any spaces; on success it stores the value and
// moves pos past the digits, and with no digits it returns false and leaves pos alone. Reading
// stops once the value reaches 100,000,000, so "1234567890" yields 123456789 and leaves the 0
// unread.
bool ScanInt(const QString& s, int& pos, int& out)
{
    int p = pos;
    while (p < s.size() && s[p].isSpace())
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == u'-' || s[p] == u'+'))
        negative = s[p++] == u'-';
    const int first = p;
    long long v = 0;
    while (p < s.size() && s[p].isDigit() && v < 100'000'000)
        v = v * 10 + s[p++].digitValue();
    if (p == first)
        return false;
    out = static_cast<int>(negative ? -v : v);
    pos = p;
    return true;
}

} // namespace

std::optional<DefinitionElement> ReadButtonLine(const QString& value, int offsetX, int offsetY, int normalWidth,
                                                int normalHeight)
{
    DefinitionElement e;
    const int comma = value.indexOf(u',');
    e.name = comma < 0 ? value : value.left(comma);
    if (e.name.isEmpty() || comma < 0)
        return std::nullopt;
    // Every non-digit after the name's comma is kept as flags, so in "Btn,ONCE,5,5,10,10" the
    // flags are "ONCE," and the numbers start at the first 5.
    int pos = comma + 1;
    while (pos < value.size() && !value[pos].isDigit())
        e.flags += value[pos++];

    // x, y, width and height, then two more pairs; -32768 and -1 mark values not given. Parsing
    // stops at the first missing comma or number, and the rest keep these defaults.
    int v[8] = {0, 0, 0, 0, -32768, -32768, -1, -1};
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            if (pos >= value.size() || value[pos] != u',')
                break;
            ++pos;
        }
        if (!ScanInt(value, pos, v[i]))
            break;
    }
    // A missing or non-positive width or height drops the line.
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;

    // right and bottom are x + width and y + height, then held to the last pixel of the Normal
    // image: "Btn,5,5,10,10" with no offsets gives (5, 5, 15, 15).
    e.rect = {v[0] + offsetX, v[1] + offsetY, v[0] + v[2] + offsetX, v[1] + v[3] + offsetY};
    if (e.rect.right >= normalWidth)
        e.rect.right = normalWidth - 1;
    if (e.rect.bottom >= normalHeight)
        e.rect.bottom = normalHeight - 1;
    e.caption = e.rect;
    if (v[4] != -32768) {
        // With only a fifth and perhaps a sixth number they are slants, a positive left slant
        // moving the caption's left edge in and a negative right slant its right edge; with a
        // seventh or eighth number they form a caption box, each axis used only when its size is
        // positive and it fits inside the element.
        if (v[6] < 0 && v[7] < 0) {
            e.slantLeft = v[4];
            e.slantRight = v[5] != -32768 ? v[5] : v[4];
            if (e.slantLeft > 0)
                e.caption.left += e.slantLeft;
            if (e.slantRight < 0)
                e.caption.right += e.slantRight;
        } else {
            if (v[6] > 0 && v[4] >= e.rect.left && v[4] + v[6] <= e.rect.right) {
                e.caption.left = v[4];
                e.caption.right = v[4] + v[6];
            }
            if (v[7] > 0 && v[5] >= e.rect.top && v[5] + v[7] <= e.rect.bottom) {
                e.caption.top = v[5];
                e.caption.bottom = v[5] + v[7];
            }
        }
    }
    e.oneShot = e.flags.contains(QStringLiteral("ONCE,"));
    return e;
}

const DefinitionElement* SkinDefinition::Find(const QString& name) const
{
    // When names repeat, the first element with the name is returned.
    for (const DefinitionElement& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

QString SkinDefinition::ImagePath(const QString& key) const
{
    // Keys were stored lowercased, so lookup ignores case; an empty value gives an empty path
    // rather than the bare folder.
    const QString value = screen.value(key.toLower());
    return value.isEmpty() ? QString() : folder + value;
}

std::optional<SkinDefinition> ReadSkinDefinition(const QString& skinsFolder, const QString& file)
{
    const QString path = skinsFolder + file;
    const IniFile ini = IniFile::Load(path);
    if (!ini.Exists())
        return std::nullopt;
    SkinDefinition d;
    // Image names resolve against the ini's own folder, which differs from skinsFolder when file
    // has a folder part.
    d.folder = QFileInfo(path).path() + u'/';
    for (const auto& [key, value] : ini.Entries(QStringLiteral("SCREEN")))
        d.screen.insert(key.toLower(), value);
    const auto normal = LoadSkinImage(d.ImagePath(QStringLiteral("Normal")), 0, 0);
    if (!normal)
        return std::nullopt;
    d.normalWidth = normal->Width();
    d.normalHeight = normal->Height();
    // offsetx and offsety are 0 when absent or not a number.
    const int offsetX = d.screen.value(QStringLiteral("offsetx")).toInt();
    const int offsetY = d.screen.value(QStringLiteral("offsety")).toInt();
    for (const auto& [key, value] : ini.Entries(QStringLiteral("BUTTONPOS")))
        if (auto e = ReadButtonLine(value, offsetX, offsetY, d.normalWidth, d.normalHeight))
            d.elements.push_back(*e);
    return d;
}

/*
 * Turns a skin definition file into data without decoding any picture. ReadSkinDefinitionFile
 * resolves the folders, reads the [SCREEN] keys and keeps the non-empty [BUTTONPOS] values in
 * order. ScanButtonLine splits one value with a small scanf-like Scanner, and MakeElementSpec
 * places the scanned fields on the Normal image using the file's offsets. SkinElementTopLeft
 * repeats those two steps with an unbounded image size, so it can locate an element from the
 * definition alone.
 */
#include "skin/skin_definition.h"

#include "platform/ini_file.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// A cursor over a value that matches scanf directives one at a time.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    // %d: optional white space, an optional sign, at least one digit. Values
    // beyond int saturate instead of wrapping.
    bool Int(int* out)
    {
        qsizetype i = pos_;
        while (i < text_.size() && IsSpace(text_[i]))
            ++i;
        bool negative = false;
        if (i < text_.size() && (text_[i] == u'-' || text_[i] == u'+')) {
            negative = text_[i] == u'-';
            ++i;
        }
        const qsizetype digitsStart = i;
        int64_t v = 0;
        while (i < text_.size() && IsDigit(text_[i])) {
            // The running value is capped at INT_MAX + 1 so that negation still reaches INT_MIN
            // and long digit runs cannot overflow int64_t; e.g. "99999999999" stops growing at
            // 2147483648 and the clamp below gives INT_MAX.
            v = std::min<int64_t>(v * 10 + (text_[i].unicode() - u'0'), int64_t(INT_MAX) + 1);
            ++i;
        }
        // With no digit the match fails and pos_ is untouched, so skipped white space and a sign
        // are not consumed.
        if (i == digitsStart)
            return false;
        v = negative ? -v : v;
        *out = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
        pos_ = i;
        return true;
    }

    // A literal character.
    bool Char(char16_t c)
    {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    // %[^...]: every character up to the first that `stop` accepts.
    template <typename Stop>
    QString RunUntil(Stop stop)
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !stop(text_[pos_]))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    static bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
    static bool IsSpace(QChar c)
    {
        const char16_t u = c.unicode();
        // Space plus tab, line feed, vertical tab, form feed and carriage return, the white space
        // that %d skips in the C locale.
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    }

private:
    // Only a reference is kept, so the scanned string must outlive the Scanner.
    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

QString SkinNativePath(const QString& path)
{
    QString p = path;
    // Only backslashes change; a path already written with "/" comes back as it was.
    p.replace(u'\\', u'/');
    return p;
}

QString SkinJoinPath(const QString& folder, const QString& name)
{
    QString f = SkinNativePath(folder);
    // An empty folder gets no separator, so the name stays as given; e.g. "skins\blue" and "a.ini"
    // give "skins/blue/a.ini".
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f + SkinNativePath(name);
}

QString SkinFolderOf(const QString& path)
{
    const QString p = SkinNativePath(path);
    const qsizetype slash = p.lastIndexOf(u'/');
    // The slash is kept: "skins/blue/a.ini" gives "skins/blue/".
    return slash < 0 ? QString() : p.left(slash + 1);
}

SkinButtonLine ScanButtonLine(const QString& value)
{
    SkinButtonLine line;
    Scanner s(value);
    line.name = s.RunUntil([](QChar c) { return c == u','; });
    // A line without a name or without its comma keeps x, y, w and h at 0, so MakeElementSpec
    // rejects it.
    if (line.name.isEmpty() || !s.Char(u','))
        return line;
    // The flags run is everything up to the first digit, commas included, so "btn,ONCE,10,…" gives
    // the flags "ONCE,".
    line.flags = s.RunUntil([](QChar c) { return Scanner::IsDigit(c); });
    int* const fields[] = {&line.x, &line.y, &line.w, &line.h, &line.p5, &line.p6, &line.p7, &line.p8};
    // Fields fill in order and the first missing comma or number ends the scan; a four-number line
    // leaves p5 and p6 at NOT_GIVEN and p7 and p8 at -1.
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0 && !s.Char(u','))
            break;
        if (!s.Int(fields[i]))
            break;
    }
    return line;
}

std::optional<SkinElementSpec> MakeElementSpec(const SkinButtonLine& line, int offsetX, int offsetY, int normalWidth,
                                               int normalHeight)
{
    if (line.name.isEmpty() || normalWidth <= 0 || normalHeight <= 0 || line.w <= 0 || line.h <= 0)
        return std::nullopt;

    // Wide arithmetic: the numbers come from a file and may be anything.
    const auto narrow = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
    SkinElementSpec e;
    e.name = line.name;
    // e.g. x=10, w=20 and offsetX=5 give left 15 and right 35.
    e.rect.left = narrow(int64_t(line.x) + offsetX);
    e.rect.top = narrow(int64_t(line.y) + offsetY);
    e.rect.right = narrow(int64_t(line.x) + line.w + offsetX);
    e.rect.bottom = narrow(int64_t(line.y) + line.h + offsetY);
    // The clamp leaves the image's last column and row out.
    if (e.rect.right >= normalWidth)
        e.rect.right = normalWidth - 1;
    if (e.rect.bottom >= normalHeight)
        e.rect.bottom = normalHeight - 1;
    e.captionRect = e.rect;

    if (line.p5 != SkinButtonLine::NOT_GIVEN) {
        if (line.p7 < 0 && line.p8 < 0) {
            // Slants apply when p5 is given and neither caption size is; e.g. a single 4 gives
            // both slants 4, which moves only the caption's left edge in by 4, since a positive
            // right slant changes nothing.
            e.slantLeft = line.p5;
            e.slantRight = line.p6 != SkinButtonLine::NOT_GIVEN ? line.p6 : line.p5;
            // The caption stays inside the element: a slant wider than it
            // leaves an empty caption, never one that wraps around.
            if (e.slantLeft > 0)
                e.captionRect.left = narrow(std::min(int64_t(e.rect.left) + e.slantLeft, int64_t(e.rect.right)));
            if (e.slantRight < 0)
                e.captionRect.right = narrow(std::max(int64_t(e.rect.right) + e.slantRight, int64_t(e.rect.left)));
        } else {
            // The text rectangle is taken as written, without the offsets,
            // and each axis is accepted only when it lies inside the element.
            const int64_t textRight = int64_t(line.p5) + line.p7;
            const int64_t textBottom = int64_t(line.p6) + line.p8;
            // e.g. a rect spanning 10..50 with p5=12 and p7=30 gives textRight 42, which fits, so
            // the caption spans 12..42; with p7=45 it would end at 57, and the caption keeps the
            // element's full width.
            if (line.p7 > 0 && line.p5 >= e.rect.left && textRight <= e.rect.right) {
                e.captionRect.left = line.p5;
                e.captionRect.right = narrow(textRight);
            }
            if (line.p8 > 0 && line.p6 >= e.rect.top && textBottom <= e.rect.bottom) {
                e.captionRect.top = line.p6;
                e.captionRect.bottom = narrow(textBottom);
            }
        }
    }
    // A substring test on the flags run, which ends in the comma that comes before x.
    e.oneShot = line.flags.contains(QStringLiteral("ONCE,"));
    return e;
}

std::optional<QelColor> ParseTransparentColor(const QString& value)
{
    Scanner s(value);
    int rgb[3] = {0, 0, 0};
    // A missing part, a wrong separator or a component outside 0..255 drops the whole colour; text
    // after the third number is ignored.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !s.Char(u','))
            return std::nullopt;
        if (!s.Int(&rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
            return std::nullopt;
    }
    return QelRgb(rgb[0], rgb[1], rgb[2]);
}

SkinDefinitionFile ReadSkinDefinitionFile(const QString& skinFolder, const QString& definitionFile)
{
    SkinDefinitionFile d;
    // skinFolder gets its trailing slash. definitionFile may name a subfolder, and imageFolder is
    // that subfolder, so the named images resolve beside the definition file.
    d.skinFolder = SkinJoinPath(skinFolder, QString());
    d.definitionPath = SkinJoinPath(skinFolder, definitionFile);
    d.imageFolder = SkinFolderOf(d.definitionPath);
    // A missing file still returns the resolved paths, with exists false, so callers can report
    // where they looked.
    if (!QFileInfo(d.definitionPath).isFile())
        return d;
    const IniFile ini = IniFile::Load(d.definitionPath);
    d.exists = ini.Exists();
    if (!d.exists)
        return d;

    const QString screen = QStringLiteral("SCREEN");
    const auto image = [&](const char* key) {
        const QString v = ini.Value(screen, QString::fromLatin1(key));
        // An empty value leaves the image unnamed instead of pointing at the folder itself.
        return v.isEmpty() ? QString() : d.imageFolder + SkinNativePath(v);
    };
    d.normal = image("Normal");
    d.over = image("Over");
    d.down = image("Down");
    d.disable = image("Disable");
    d.hide = image("Hide");
    d.colorMask = image("ColorMask");
    d.mask = image("Mask");
    d.transparentColor = ParseTransparentColor(ini.Value(screen, QStringLiteral("TransparentColor")));
    d.offsetX = ParseIniInt(ini.Value(screen, QStringLiteral("OffsetX")), false, nullptr);
    d.offsetY = ParseIniInt(ini.Value(screen, QStringLiteral("OffsetY")), false, nullptr);

    // Keys are ignored and empty values skipped. File order is kept, and SkinElementTopLeft relies
    // on it to take the first match.
    for (const auto& [key, value] : ini.Entries(QStringLiteral("BUTTONPOS")))
        if (!value.isEmpty())
            d.buttonValues.push_back(value);
    return d;
}

bool SkinFilesPresent(const SkinDefinitionFile& def)
{
    return def.exists && !def.normal.isEmpty() && QFileInfo(def.normal).isFile();
}

std::optional<QPoint> SkinElementTopLeft(const SkinDefinitionFile& def, const QString& name)
{
    // Without a Normal image no element is built, so no element has a position either.
    if (def.normal.isEmpty())
        return std::nullopt;
    // The image's size only clips an element's right and bottom edges, so any
    // size large enough leaves its top-left corner as the built skin has it.
    for (const QString& value : def.buttonValues) {
        const std::optional<SkinElementSpec> spec =
            MakeElementSpec(ScanButtonLine(value), def.offsetX, def.offsetY, INT_MAX, INT_MAX);
        if (spec && spec->name == name)
            return QPoint(spec->rect.left, spec->rect.top);
    }
    return std::nullopt;
}

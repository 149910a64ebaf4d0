/*
 * Turns the skin viewer's command line into a ViewerOptions record, using a QCommandLineParser
 * with two positional arguments and fifteen options besides help. ParseViewerOptions returns no
 * value on success. Otherwise it returns the text to show, which is a parser error, the help text
 * or a format message. Options of the form name=numbers go through NameAndNumbers, which splits at
 * the first '=' and demands an exact count of comma-separated integers.
 */
#include "viewer_options.h"

#include <QCommandLineParser>

namespace {

// "NAME=a,b,c" with exactly `count` integers.
bool NameAndNumbers(const QString& text, int count, std::pair<QString, std::vector<int>>* out)
{
    // The first '=' splits name from numbers. Both -1 (no '=') and 0 (empty name) fail here, so
    // "=1,2,3" is rejected.
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0)
        return false;
    const QStringList parts = text.mid(eq + 1).split(u',');
    // A wrong count fails before any number is parsed. With count 3, "vol=0,100" gives two parts
    // and is rejected, while "vol=0,100,40" yields ("vol", {0, 100, 40}).
    if (parts.size() != count)
        return false;
    out->first = text.left(eq);
    // Cleared so that a reused item does not keep numbers from an earlier call.
    out->second.clear();
    for (const QString& p : parts) {
        bool ok = false;
        // The value is stored before ok is checked, so on failure out already holds the name and
        // some numbers; it must be treated as invalid whenever false comes back.
        out->second.push_back(p.toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// On any non-null return the options may be partly filled, because fields are written as they are
// read. Captions, sliders, spins, progress and colorBoxes are appended to, not replaced.
std::optional<QString> ParseViewerOptions(const QStringList& arguments, ViewerOptions* o)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Shows a skin definition file and its images in a window."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("skin folder"));
    p.addPositionalArgument(QStringLiteral("file"), QStringLiteral("definition file, relative to the folder"));
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("Save the window as a PNG and quit."),
                                  QStringLiteral("png"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Milliseconds before --shot (300)."),
                                   QStringLiteral("ms"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Print the definition as read and quit."));
    const QCommandLineOption names(QStringLiteral("names"), QStringLiteral("Show each element's name on it."));
    const QCommandLineOption font(QStringLiteral("font"), QStringLiteral("Caption font family."),
                                  QStringLiteral("family"));
    const QCommandLineOption caption(QStringLiteral("caption"), QStringLiteral("Caption of an element."),
                                     QStringLiteral("name=text"));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Make an element a check button."),
                                   QStringLiteral("name"));
    const QCommandLineOption down(QStringLiteral("down"), QStringLiteral("Set an element down."),
                                  QStringLiteral("name"));
    const QCommandLineOption disable(QStringLiteral("disable"), QStringLiteral("Disable an element."),
                                     QStringLiteral("name"));
    const QCommandLineOption hide(QStringLiteral("hide"), QStringLiteral("Hide an element."), QStringLiteral("name"));
    const QCommandLineOption slider(QStringLiteral("slider"), QStringLiteral("Make a slider."),
                                    QStringLiteral("name=min,max,pos"));
    const QCommandLineOption spin(QStringLiteral("spin"), QStringLiteral("Make a spin number."),
                                  QStringLiteral("name=min,max,value"));
    const QCommandLineOption progress(QStringLiteral("progress"), QStringLiteral("Make a progress bar (0..100)."),
                                      QStringLiteral("name=value,threshold"));
    const QCommandLineOption colorBox(QStringLiteral("colorbox"), QStringLiteral("Make a colour box."),
                                      QStringLiteral("name=RRGGBB"));
    const QCommandLineOption hover(QStringLiteral("hover"), QStringLiteral("Show an element as hovered."),
                                   QStringLiteral("name"));
    p.addOptions({shot, delay, dump, names, font, caption, check, down, disable, hide, slider, spin, progress,
                  colorBox, hover});
    // An unknown option or a missing option value stops here with the parser's own message.
    if (!p.parse(arguments))
        return p.errorText();
    // Help is returned as the message too, so the caller shows it the same way as an error.
    if (p.isSet(QStringLiteral("help")))
        return p.helpText();
    // Exactly a folder and a file are needed; any other count puts a hint in front of the help
    // text.
    if (p.positionalArguments().size() != 2)
        return QStringLiteral("Give a skin folder and a definition file.\n\n") + p.helpText();

    o->folder = p.positionalArguments()[0];
    o->file = p.positionalArguments()[1];
    o->shot = p.value(shot);
    // Without --delay the struct's default stays. A value that is not an integer becomes 0 through
    // toInt.
    if (p.isSet(delay))
        o->delayMs = p.value(delay).toInt();
    o->dump = p.isSet(dump);
    o->names = p.isSet(names);
    o->font = p.value(font);
    o->hover = p.value(hover);
    // Repeated options collect every value in command-line order, e.g. --check a --check b gives
    // {a, b}.
    o->checks = p.values(check);
    o->downs = p.values(down);
    o->disabled = p.values(disable);
    o->hidden = p.values(hide);
    // Only the first '=' splits, so "title=a=b" sets caption "a=b" on element title. An empty name
    // or a missing '=' fails the whole parse.
    for (const QString& c : p.values(caption)) {
        const qsizetype eq = c.indexOf(u'=');
        if (eq <= 0)
            return QStringLiteral("--caption takes name=text");
        o->captions.emplace_back(c.left(eq), c.mid(eq + 1));
    }
    // Shared by the three numeric options. Each value must pass NameAndNumbers with the given
    // count, and the first bad one aborts without being added.
    const auto numbers = [&](const QCommandLineOption& opt, int count, auto* list) -> bool {
        for (const QString& v : p.values(opt)) {
            std::pair<QString, std::vector<int>> item;
            if (!NameAndNumbers(v, count, &item))
                return false;
            list->push_back(item);
        }
        return true;
    };
    // The || chain stops at the first failing option, so one combined message covers all three.
    // Progress takes two numbers, the others three.
    if (!numbers(slider, 3, &o->sliders) || !numbers(spin, 3, &o->spins) || !numbers(progress, 2, &o->progress))
        return QStringLiteral("--slider, --spin and --progress take name=numbers");
    for (const QString& c : p.values(colorBox)) {
        const qsizetype eq = c.indexOf(u'=');
        if (eq <= 0)
            return QStringLiteral("--colorbox takes name=RRGGBB");
        // The colour text is stored as given; nothing here checks that it is six hex digits.
        o->colorBoxes.emplace_back(c.left(eq), c.mid(eq + 1));
    }
    // An empty optional means the options are complete.
    return std::nullopt;
}

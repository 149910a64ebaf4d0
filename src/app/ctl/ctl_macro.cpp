// "macro ..." and "functions": the macro library in the configuration folder,
// single-macro files, and the functions a button can be given. None of them
// needs a device.
#include "app/ctl/ctl_commands.h"

#include "app/ctl/ctl_texts.h"
#include "devices/key_describe.h"
#include "devices/key_function_table.h"
#include "devices/macro_file.h"
#include "devices/macro_library.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// The result is uppercase and zero-padded to four digits: 0x2a gives "0x002A".
QString Hex4(uint16_t word)
{
    return QStringLiteral("0x") + QString::number(word, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// The low byte's bits become button names in table order. Bits 8 to 11 hold the wheel, and bits 12
// to 15 are not looked at.
QString MouseButtons(uint16_t word)
{
    static const std::pair<uint8_t, const char*> kButtons[] = {
        {MOUSE_LEFT, "Left"}, {MOUSE_RIGHT, "Right"}, {MOUSE_MIDDLE, "Middle"},
        {MOUSE_BACKWARD, "Backward"}, {MOUSE_FORWARD, "Forward"}, {0x40, "Tilt right"}, {0x80, "Tilt left"},
    };
    QStringList parts;
    for (const auto& [mask, name] : kButtons)
        if (word & mask)
            parts << QLatin1String(name);
    // A wheel nibble of 1 means up and 0xF means down. Any other non-zero value is printed as its
    // number. For example, word 0x01C0 includes "Tilt right+Tilt left+wheel up".
    const int wheel = (word >> 8) & 0x0F;
    if (wheel == 0x01)
        parts << QStringLiteral("wheel up");
    else if (wheel == 0x0F)
        parts << QStringLiteral("wheel down");
    else if (wheel != 0)
        parts << QStringLiteral("wheel %1").arg(wheel);
    // A word with no button bits and no wheel reads "no button" rather than an empty string.
    return parts.isEmpty() ? QStringLiteral("no button") : parts.join(QLatin1Char('+'));
}

QString StepText(uint16_t word)
{
    // When KeyNameOfWord has no name for the word, the step falls back to the raw key code, e.g.
    // "key 0x002A".
    const auto key = [word] {
        const QString name = KeyNameOfWord(word);
        return name.isEmpty() ? QStringLiteral("key %1").arg(Hex4(KeyCodeOfWord(word))) : name;
    };
    switch (ActionStepType(word)) {
    case StepType::KeyPress: return QStringLiteral("press ") + key();
    case StepType::KeyRelease: return QStringLiteral("release ") + key();
    case StepType::MousePress: return QStringLiteral("press ") + MouseButtons(word);
    case StepType::MouseRelease: return QStringLiteral("release ") + MouseButtons(word);
    // A device function shows only the word's low byte, as two uppercase hex digits.
    case StepType::DeviceFunction:
        return QStringLiteral("device function 0x") +
               QString::number(word & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    case StepType::Delay: return QStringLiteral("delay %1 ms").arg(DelayOfWord(word));
    // Unused falls out of the switch, and so would a type with no case, giving "unused word".
    case StepType::Unused: break;
    }
    return QStringLiteral("unused word");
}

// How the device plays the block back.
QString Playback(const KeyAssignmentRecord& rec)
{
    // The KIND_UNTIL_PRESS flag wins over Repeat. After it, Repeat 0 means while held, 1 means
    // once, and 3 gives "3 times".
    if (rec.Action.Kind & KIND_UNTIL_PRESS)
        return QStringLiteral("until the key is pressed again");
    if (rec.Action.Repeat == 0)
        return QStringLiteral("while the key is held");
    return rec.Action.Repeat == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(rec.Action.Repeat);
}

QString Delays(const KeyAssignmentRecord& rec)
{
    // With DELAY_RECORD off, delays read "not recorded" whatever DELAY_FIXED says.
    if (!(rec.DelayFlags & DELAY_RECORD))
        return QStringLiteral("not recorded");
    return rec.DelayFlags & DELAY_FIXED ? QStringLiteral("fixed") : QStringLiteral("as recorded");
}

QJsonObject Summary(const KeyAssignmentRecord& rec, int index)
{
    // The slot number is one-based: the library index 0 is printed as slot 1.
    return QJsonObject{
        {"slot", index + 1},
        {"name", rec.NameText()},
        {"steps", rec.Action.Count()},
        {"playback", Playback(rec)},
    };
}

QJsonObject Details(const KeyAssignmentRecord& rec, int index)
{
    QJsonObject o = Summary(rec, index);
    // Only the low four bits of Kind are shown. The flag bits above them, such as the one Playback
    // tests, are left out.
    o.insert("kind", rec.Action.Kind & 0x0F);
    o.insert("function-id", rec.Action.FunctionId);
    o.insert("repeat", rec.Action.Repeat);
    // A stored Times of 0 is shown as 1.
    o.insert("times", rec.Times ? rec.Times : 1);
    o.insert("delays", Delays(rec));
    o.insert("fixed-delay", rec.FixedDelay);
    o.insert("record-after", (rec.DelayFlags & DELAY_RECORD_AFTER) != 0);
    QJsonArray steps;
    // Only ValidSteps are listed, while "steps" in Summary counts with Action.Count(). The "steps"
    // key is then overwritten here with the array itself.
    for (uint16_t word : rec.Action.ValidSteps())
        steps.append(QJsonObject{{"word", Hex4(word)}, {"step", StepText(word)}});
    o.insert("steps", steps);
    return o;
}

void PrintDetails(const QJsonObject& o)
{
    // Fields are printed in this fixed order. Booleans become "yes" or "no", and other values go
    // through QVariant's string form.
    for (const char* key : {"name", "slot", "playback", "times", "delays", "fixed-delay", "record-after", "kind",
                            "function-id", "repeat"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        const QString text = v.isBool() ? (v.toBool() ? "yes" : "no") : v.toVariant().toString();
        std::printf("%s: %s\n", key, qPrintable(text));
    }
    const QJsonArray steps = o.value("steps").toArray();
    // Step lines are numbered from 1, each with its hex word and its decoded text.
    std::printf("steps: %lld\n", static_cast<long long>(steps.size()));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QJsonObject s = steps[i].toObject();
        std::printf("  %3lld  %s  %s\n", static_cast<long long>(i + 1), qPrintable(s.value("word").toString()),
                    qPrintable(s.value("step").toString()));
    }
}

// The library of the configuration folder, loaded; a damaged file is
// reported, since loading replaced it.
MacroLibrary LoadLibrary(const CtlOptions& options)
{
    // The library is built on the configuration folder that the options select and is returned by
    // value.
    MacroLibrary lib(CtlConfigFolder(options));
    // When loading reports Replaced, the presence of "<library>.bad" tells whether the damaged
    // file was set aside or lost.
    if (lib.Load() == MacroLibrary::LoadResult::Replaced) {
        const QString bad = lib.FilePath() + QStringLiteral(".bad");
        CtlOutput::Note(QFileInfo::exists(bad)
                            ? QStringLiteral("%1 was damaged: it is kept as %2 and the library starts empty")
                                  .arg(lib.FilePath(), bad)
                            : QStringLiteral("%1 is damaged and could not be set aside; the library is empty")
                                  .arg(lib.FilePath()));
    }
    return lib;
}

int FindOrFail(const MacroLibrary& lib, const QString& name)
{
    // A negative index means the name was not found. The error is printed here, and each caller
    // turns it into EXIT_FAILURE_OTHER.
    const int index = lib.FindByName(name);
    if (index < 0)
        CtlOutput::Error(QStringLiteral("there is no macro named \"%1\" in %2").arg(name, lib.FilePath()));
    return index;
}

bool SaveOrFail(MacroLibrary& lib)
{
    QString error;
    // On failure, Save's error text is passed on in the message, and the caller returns without
    // printing a result.
    if (lib.Save(&error))
        return true;
    CtlOutput::Error(QStringLiteral("cannot store the macro library: %1").arg(error));
    return false;
}

QString VisibilityText(const KeyMenuItem& item)
{
    // Shown and Hidden answer directly. Only Rule consults item.Rule, and a Rule of None falls
    // back to "shown".
    switch (item.Visibility) {
    case MenuVisibility::Shown: return QStringLiteral("shown");
    case MenuVisibility::Hidden: return QStringLiteral("hidden");
    case MenuVisibility::Rule: break;
    }
    switch (item.Rule) {
    case MenuRule::Mouse: return QStringLiteral("with mouse functions");
    case MenuRule::MouseDpi: return QStringLiteral("with DPI functions");
    case MenuRule::MouseReportRate: return QStringLiteral("with report-rate functions");
    case MenuRule::MouseShift: return QStringLiteral("with the Shift function");
    case MenuRule::None: break;
    }
    return QStringLiteral("shown");
}

QJsonObject TemplateJson(const KeyActionBlock& block)
{
    QJsonArray steps;
    // Unlike Details, the template keeps Kind unmasked. Its steps are the bare hex words of
    // ValidSteps.
    for (uint16_t word : block.ValidSteps())
        steps.append(Hex4(word));
    return QJsonObject{{"kind", block.Kind}, {"function-id", block.FunctionId}, {"repeat", block.Repeat},
                       {"steps", steps}};
}

} // namespace

int RunMacroList(const CtlOptions& options)
{
    // Each macro becomes a Summary object. With --json the whole array is printed at once, with an
    // empty QString as the second argument.
    MacroLibrary lib = LoadLibrary(options);
    QJsonArray macros;
    for (int i = 0; i < lib.Count(); ++i)
        macros.append(Summary(*lib.At(i), i));
    if (options.json) {
        CtlOutput(true).Print(macros, QString());
        return EXIT_OK;
    }
    // The text form prints "no macros" for an empty library, otherwise one line per macro: slot,
    // name padded to 15 characters, step count and playback.
    if (macros.isEmpty())
        std::printf("no macros\n");
    for (const QJsonValue& v : macros) {
        const QJsonObject m = v.toObject();
        std::printf("%3d  %-15s  %3d steps, %s\n", m.value("slot").toInt(), qPrintable(m.value("name").toString()),
                    m.value("steps").toInt(), qPrintable(m.value("playback").toString()));
    }
    return EXIT_OK;
}

int RunMacroShow(const CtlOptions& options, const QString& name)
{
    MacroLibrary lib = LoadLibrary(options);
    const int index = FindOrFail(lib, name);
    if (index < 0)
        return EXIT_FAILURE_OTHER;
    const QJsonObject details = Details(*lib.At(index), index);
    if (options.json)
        CtlOutput(true).Print(details);
    else
        PrintDetails(details);
    return EXIT_OK;
}

int RunMacroImport(const CtlOptions& options, const QString& file)
{
    // The file is checked before the library is touched, so a refused file
    // leaves "macro.qel" exactly as it was.
    KeyAssignmentRecord rec;
    QString error;
    if (!ReadMacroFile(file, &rec, &error)) {
        CtlOutput::Error(QStringLiteral("%1 is not a macro file: %2").arg(file, error));
        return EXIT_INVALID_FILE;
    }
    // If the library on disk is damaged, LoadLibrary has already replaced it with an empty one.
    // The import then lands in that empty library, and the save below writes it.
    MacroLibrary lib = LoadLibrary(options);
    // No macro is being edited here, so the file's own settings come along.
    const int index = lib.Import(rec, nullptr);
    // A negative index from Import means no slot was free. Nothing has been saved yet at that
    // point.
    if (index < 0) {
        CtlOutput::Error(QStringLiteral("the macro library is full (%1 macros)").arg(MACRO_LIBRARY_CAPACITY));
        return EXIT_FAILURE_OTHER;
    }
    // The summary is printed only after the save succeeded, so the printed slot is the one stored.
    if (!SaveOrFail(lib))
        return EXIT_FAILURE_OTHER;
    CtlOutput(options.json).Print(Summary(*lib.At(index), index));
    return EXIT_OK;
}

int RunMacroExport(const CtlOptions& options, const QString& name, const QString& file)
{
    MacroLibrary lib = LoadLibrary(options);
    const int index = FindOrFail(lib, name);
    if (index < 0)
        return EXIT_FAILURE_OTHER;
    // A macro with no steps is refused before WriteMacroFile is called, so no file is written for
    // it.
    if (lib.At(index)->Action.Count() == 0) {
        CtlOutput::Error(QStringLiteral("the macro \"%1\" has no steps; there is nothing to export").arg(name));
        return EXIT_FAILURE_OTHER;
    }
    QString error;
    if (!WriteMacroFile(file, *lib.At(index), &error)) {
        CtlOutput::Error(QStringLiteral("cannot write the macro file: %1").arg(error));
        return EXIT_FAILURE_OTHER;
    }
    // "bytes" reports the constant MACRO_FILE_SIZE, not a size measured from the written file.
    CtlOutput(options.json).Print(QJsonObject{{"name", name}, {"file", file}, {"bytes", MACRO_FILE_SIZE}});
    return EXIT_OK;
}

int RunMacroDelete(const CtlOptions& options, const QString& name)
{
    MacroLibrary lib = LoadLibrary(options);
    const int index = FindOrFail(lib, name);
    if (index < 0)
        return EXIT_FAILURE_OTHER;
    // The reported count is taken after Remove and after the save, so it is the library's new
    // size.
    lib.Remove(index);
    if (!SaveOrFail(lib))
        return EXIT_FAILURE_OTHER;
    CtlOutput(options.json).Print(QJsonObject{{"deleted", name}, {"macros", lib.Count()}});
    return EXIT_OK;
}

int RunFunctions(const CtlOptions& options)
{
    // Two passes build the list: every menu item first, then the function table's templates that
    // no menu item uses.
    const TextLookup text = EnglishTexts();
    const auto menu = KeyAssignmentMenu();
    QJsonArray all;
    for (const KeyMenuItem& item : menu) {
        // Parent indexes into the same menu: a negative Parent marks a top-level item with a null
        // submenu. Otherwise the parent's name is shown.
        QJsonObject o{
            {"name", LatinText(item.Name)},
            {"submenu", item.Parent < 0 ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(LatinText(menu[static_cast<size_t>(item.Parent)].Name))},
            {"caption", text(item.CaptionId)},
            {"caption-id", item.CaptionId},
            {"visible", VisibilityText(item)},
        };
        // An item gets "template" only when MenuItemTemplate returns one. Submenu headers print as
        // "submenu" in the text form.
        if (const KeyActionBlock* t = MenuItemTemplate(item))
            o.insert("template", TemplateJson(*t));
        all.append(o);
    }
    // The templates no menu item assigns: default button assignments only.
    for (const KeyFunctionTemplate& t : KeyFunctionTable()) {
        // A template whose name matches a menu item was already listed in the first pass, so it is
        // skipped here.
        if (FindMenuItem(t.Name) >= 0)
            continue;
        // These extra entries use the block's FunctionId as their caption id.
        all.append(QJsonObject{
            {"name", LatinText(t.Name)},
            {"submenu", QJsonValue(QJsonValue::Null)},
            {"caption", text(t.Block.FunctionId)},
            {"caption-id", t.Block.FunctionId},
            {"visible", QStringLiteral("not in the menu")},
            {"template", TemplateJson(t.Block)},
        });
    }
    if (options.json) {
        CtlOutput(true).Print(all, QString());
        return EXIT_OK;
    }
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        // Items that have a submenu are indented by two spaces in the name column.
        const bool nested = !o.value("submenu").isNull();
        QString what = QStringLiteral("submenu");
        if (o.contains("template")) {
            const QJsonObject t = o.value("template").toObject();
            QStringList steps;
            for (const QJsonValue& s : t.value("steps").toArray())
                steps << s.toString().mid(2);
            what = QStringLiteral("kind %1, id %2, repeat %3, steps %4")
                       .arg(t.value("kind").toInt())
                       .arg(t.value("function-id").toInt())
                       .arg(t.value("repeat").toInt())
                       .arg(steps.isEmpty() ? QStringLiteral("-") : steps.join(QLatin1Char(' ')));
        }
        std::printf("%-20s %-24s %-26s %s\n",
                    qPrintable((nested ? QStringLiteral("  ") : QString()) + o.value("name").toString()),
                    qPrintable(o.value("caption").toString()), qPrintable(o.value("visible").toString()),
                    qPrintable(what));
    }
    return EXIT_OK;
}

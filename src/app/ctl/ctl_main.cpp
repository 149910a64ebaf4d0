// quorvexctl: the keyboard and dongle from the command line, for scripts,
// diagnostics and machines without a desktop.
#include "app/ctl/ctl_commands.h"
#include "app/ctl/keyboard_fields.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const kMainHelp =
    "Usage: quorvexctl [OPTIONS] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  list                         the supported devices found\n"
    "  keyboard show                the settings the keyboard holds\n"
    "  keyboard set KEY=VALUE...    change settings and apply them (--preview: show only)\n"
    "  keyboard reset               reset the current profile and the keyboard to factory settings\n"
    "  profile show FILE            decode a keyboard profile file and check it\n"
    "  profile select N             make profile N (1..5) active and send it to the keyboard\n"
    "  skin dump FOLDER FILE        a skin definition file as the program reads it\n"
    "\n"
    "Options (any command):\n"
    "  --simulate      use simulated devices instead of the machine's\n"
    "  --trace FILE    write every report exchanged with the devices to FILE\n"
    "  --config DIR    the configuration folder (profiles and settings)\n"
    "  --json          machine-readable output\n"
    "  --help          this text; after a command, that command's help\n"
    "\n"
    "While the Quorvex program runs it owns the devices; quorvexctl then refuses\n"
    "to touch them (with --simulate it works on devices of its own, in any\n"
    "configuration folder but the program's). Runs that share a configuration\n"
    "folder take turns.\n"
    "\n"
    "Exit codes: 0 success, 1 failure (also: a change that could not be stored),\n"
    "2 usage error, 3 no such device, 4 invalid file.\n";

const char* const kKeyboardHelp =
    "Usage: quorvexctl [OPTIONS] keyboard show\n"
    "       quorvexctl [OPTIONS] keyboard set [--preview] KEY=VALUE...\n"
    "       quorvexctl [OPTIONS] keyboard reset\n"
    "\n"
    "show   prints the settings block the keyboard holds.\n"
    "set    changes the active profile's settings. By default they are applied as\n"
    "       the program's Apply does: stored in the keyboard and in the profile\n"
    "       files. With --preview the keyboard only shows them until it is\n"
    "       reset, replugged or another change is applied.\n"
    "reset  puts the current profile back to its defaults and resets the keyboard.\n"
    "\n"
    "Settings:\n";

const char* const kProfileHelp =
    "Usage: quorvexctl [OPTIONS] profile show FILE\n"
    "       quorvexctl [OPTIONS] profile select N\n"
    "\n"
    "show    decodes a keyboard profile file (.V618) and says whether its size\n"
    "        and checksum are valid; exit code 4 when they are not.\n"
    "select  makes profile N (1..5) the active one and stores it in the keyboard.\n";

const char* const kSkinHelp =
    "Usage: quorvexctl [OPTIONS] skin dump FOLDER FILE\n"
    "\n"
    "Reads the skin definition FILE (relative to the skin FOLDER, e.g.\n"
    "\"V618/skin_keyboard.ini\") as the program does and prints one line per\n"
    "element (name, rectangle, caption rectangle, slants, one-shot), then the\n"
    "images of its [SCREEN] section and the transparent colour. Exit code 4 when\n"
    "no skin can be built from it.\n";

int Usage(const QString& why)
{
    CtlOutput::Error(why + " (see quorvexctl --help)");
    return EXIT_USAGE;
}

// Options may stand anywhere; "--trace FILE" and "--trace=FILE" both work.
bool ParseArguments(const QStringList& args, CtlOptions* options, QStringList* words, bool* preview, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&](const char* name, QString* out) {
            const QString flag = QLatin1String(name);
            if (a == flag) {
                if (i + 1 >= args.size()) {
                    *error = flag + " needs a value";
                    return false;
                }
                *out = args[++i];
                return true;
            }
            *out = a.mid(flag.size() + 1);
            return true;
        };
        if (a == "--simulate")
            options->simulate = true;
        else if (a == "--json")
            options->json = true;
        else if (a == "--help" || a == "-h")
            options->help = true;
        else if (a == "--preview")
            *preview = true;
        else if (a == "--trace" || a.startsWith("--trace=")) {
            if (!value("--trace", &options->trace))
                return false;
        } else if (a == "--config" || a.startsWith("--config=")) {
            if (!value("--config", &options->config))
                return false;
        } else if (a.startsWith("--")) {
            *error = QString("unknown option %1").arg(a);
            return false;
        } else
            words->append(a);
    }
    return true;
}

int Help(const QString& topic)
{
    if (topic == "keyboard")
        std::printf("%s%s", kKeyboardHelp, qPrintable(SettingKeysHelp()));
    else if (topic == "profile")
        std::printf("%s", kProfileHelp);
    else if (topic == "skin")
        std::printf("%s", kSkinHelp);
    else
        std::printf("%s", kMainHelp);
    return EXIT_OK;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorvexctl");
    CtlOptions options;
    QStringList words;
    bool preview = false;
    QString error;
    if (!ParseArguments(app.arguments().mid(1), &options, &words, &preview, &error))
        return Usage(error);
    if (words.value(0) == "help")
        return Help(words.value(1));
    if (options.help)
        return Help(words.value(0));
    if (words.isEmpty()) {
        Help(QString());
        return EXIT_USAGE;
    }
    const QString cmd = words[0];
    const QString sub = words.value(1);
    if (cmd == "list" && words.size() == 1)
        return RunList(options);
    if (cmd == "keyboard") {
        if (sub == "show" && words.size() == 2)
            return RunKeyboardShow(options);
        if (sub == "set")
            return RunKeyboardSet(options, words.mid(2), preview);
        if (sub == "reset" && words.size() == 2)
            return RunKeyboardReset(options);
        return Usage(sub.isEmpty() ? "keyboard needs show, set or reset" : QString("unknown keyboard command \"%1\"").arg(sub));
    }
    if (cmd == "profile") {
        if (sub == "show" && words.size() == 3)
            return RunProfileShow(options, words[2]);
        if (sub == "select" && words.size() == 3)
            return RunProfileSelect(options, words[2]);
        return Usage("profile needs show FILE or select N");
    }
    if (cmd == "skin") {
        if (sub == "dump" && words.size() == 4)
            return RunSkinDump(options, words[2], words[3]);
        return Usage("skin needs dump FOLDER FILE");
    }
    return Usage(QString("unknown command \"%1\"").arg(words.join(' ')));
}

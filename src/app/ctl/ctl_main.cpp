// quorvexctl: the keyboard and dongle from the command line, for scripts,
// diagnostics and machines without a desktop.
#include "app/ctl/ctl_commands.h"
#include "app/core/keyboard_fields.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// This text is printed for no topic, for an unknown topic and when the command line has no words.
const char* const kMainHelp =
    "Usage: quorvexctl [OPTIONS] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  list                         the supported devices found\n"
    "  keyboard show                the settings the keyboard holds\n"
    "  keyboard set KEY=VALUE...    change settings and apply them (--preview: show only)\n"
    "  keyboard reset               reset the current profile and the keyboard to factory settings\n"
    "  dongle show                  the dongle's active profile as the dongle holds it\n"
    "  dongle set KEY=VALUE...      change the dongle's active profile and apply it\n"
    "  dongle reset                 the active profile back to its defaults, the whole dongle rewritten\n"
    "  dongle button N FUNCTION     give mouse button N (1..16) a function and apply it\n"
    "  profile show FILE            decode a profile file (keyboard or dongle) and check it\n"
    "  profile select N             make profile N (1..5) active and send it to the keyboard\n"
    "  skin dump FOLDER FILE        a skin definition file as the program reads it\n"
    "  lightsync show [FILE]        the light sync record the program keeps\n"
    "  macro list                   the macros of the macro library\n"
    "  macro show NAME              one macro with its steps\n"
    "  macro import FILE            add the macro of a .macro file to the library\n"
    "  macro export NAME FILE       write one macro to a .macro file\n"
    "  macro delete NAME            remove a macro from the library\n"
    "  functions                    the functions a mouse button can be given\n"
    "  firmware check FILE          check a keyboard firmware file (--builtin: the program's own)\n"
    "  firmware update FILE         write a firmware file to the keyboard (--builtin: the program's own)\n"
    "\n"
    "Options (any command):\n"
    "  --simulate      use simulated devices instead of the machine's\n"
    "  --trace FILE    write every report exchanged with the devices to FILE\n"
    "  --config DIR    the configuration folder (profiles, settings and macros)\n"
    "  --json          machine-readable output\n"
    "  --help          this text; after a command, that command's help\n"
    "\n"
    "While the Quorvex program runs it owns the devices: list, keyboard show,\n"
    "keyboard set and profile select are then carried out by the program (its\n"
    "window shows the change; edits made there and not applied are dropped, as\n"
    "Cancel does), and the other device commands refuse. With --simulate\n"
    "quorvexctl works on devices of its own, in any configuration folder but the\n"
    "program's. Runs that share a configuration folder take turns.\n"
    "\n"
    "With --simulate, QV_SIM_FAULTS arms faults of the simulated devices, e.g.\n"
    "QV_SIM_FAULTS=\"busy=3,lost=2,keyboard:unplug-at=17\" (README lists them).\n"
    "\n"
    "Exit codes: 0 success, 1 failure (also: a change that could not be stored),\n"
    "2 usage error, 3 no such device, 4 invalid file.\n";

// This text ends with "Settings:", and Help appends SettingKeysHelp() to it.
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

// Unlike the keyboard's, the dongle's settings list is fixed inside this text.
const char* const kDongleHelp =
    "Usage: quorvexctl [OPTIONS] dongle show\n"
    "       quorvexctl [OPTIONS] dongle set KEY=VALUE...\n"
    "       quorvexctl [OPTIONS] dongle reset\n"
    "       quorvexctl [OPTIONS] dongle button N FUNCTION [PATH|TEXT]\n"
    "\n"
    "show    prints the active profile of the R27QD dongle (read from the dongle\n"
    "        when it is plugged in, as the program does) and its sixteen buttons.\n"
    "set     changes the active profile and applies it as the program's Apply\n"
    "        does: stored in the profile files, the mode and the changed button\n"
    "        blocks sent to the dongle, the pointer settings put into the desktop.\n"
    "reset   puts the active profile back to its defaults and rewrites all of\n"
    "        the dongle's button memory.\n"
    "button  gives button N a FUNCTION of the key assignment menu (quorvexctl\n"
    "        functions lists them; those that need one of the program's dialogs\n"
    "        are refused). AssignLaunch takes a program path and AssignString a\n"
    "        text after it. The last \"Left Click\" cannot be given away.\n"
    "\n"
    "Settings:\n"
    "  dpi=800|1200|2000|3000|4000|8000\n"
    "  report-rate=0|1           the dongle's two report-rate positions\n"
    "  cursor-speed=1..20        desktop pointer speed, 10 unscaled\n"
    "  acceleration=on|off       desktop pointer acceleration\n"
    "  double-click=200..900     desktop double-click time in ms\n"
    "\n"
    "The pointer settings go to GNOME's settings where they exist. With\n"
    "--simulate the desktop is left as it is and the tool says what it would\n"
    "have applied.\n";

// This is printed for the "profile" topic.
const char* const kProfileHelp =
    "Usage: quorvexctl [OPTIONS] profile show FILE\n"
    "       quorvexctl [OPTIONS] profile select N\n"
    "\n"
    "show    decodes a profile file, the keyboard's (.V618) or the dongle's (.R27QD),\n"
    "        and says whether its size and checksum are valid; exit code 4 when\n"
    "        they are not.\n"
    "select  makes profile N (1..5) the active one and stores it in the keyboard.\n";

// This is printed for the "skin" topic.
const char* const kSkinHelp =
    "Usage: quorvexctl [OPTIONS] skin dump FOLDER FILE\n"
    "\n"
    "Reads the skin definition FILE (relative to the skin FOLDER, e.g.\n"
    "\"V618/skin_keyboard.ini\") as the program does and prints one line per\n"
    "element (name, rectangle, caption rectangle, slants, one-shot), then the\n"
    "images of its [SCREEN] section and the transparent colour. Exit code 4 when\n"
    "no skin can be built from it.\n";

// This is printed for the "lightsync" topic.
const char* const kLightSyncHelp =
    "Usage: quorvexctl [OPTIONS] lightsync show [FILE]\n"
    "\n"
    "Decodes the light sync record (effect, colour mode, brightness, speed, the\n"
    "device kinds taking part, the colour and the nine user colours) from the\n"
    "configuration folder's lightSyncData.bin, or from FILE. Values out of range\n"
    "are shown as stored and listed under out-of-range; the program uses them\n"
    "clamped. Nothing is written. Exit code 4 when the file's size or checksum\n"
    "is wrong; a missing file shows the defaults the program will create.\n";
// This is printed for the "macro" topic.
const char* const kMacroHelp =
    "Usage: quorvexctl [OPTIONS] macro list\n"
    "       quorvexctl [OPTIONS] macro show NAME\n"
    "       quorvexctl [OPTIONS] macro import FILE\n"
    "       quorvexctl [OPTIONS] macro export NAME FILE\n"
    "       quorvexctl [OPTIONS] macro delete NAME\n"
    "\n"
    "Works on the macro library \"macro.qel\" of the configuration folder; no\n"
    "device is needed. A damaged library is kept as \"macro.qel.bad\" and\n"
    "replaced by an empty one, as the program does.\n"
    "\n"
    "import  takes in a .macro file under its own name, or with \"#1\", \"#2\", ...\n"
    "        when that name is taken. A file of the wrong size or checksum, or\n"
    "        with more than 125 steps, is refused with exit code 4 and the\n"
    "        library stays as it was.\n"
    "export  writes the macro as a 302-byte .macro file.\n"
    "Names are compared exactly, upper and lower case apart.\n";

// This is printed for the "functions" topic.
const char* const kFunctionsHelp =
    "Usage: quorvexctl [OPTIONS] functions\n"
    "\n"
    "Lists the key assignment menu in its order: each item's caption, when it\n"
    "is visible, and the action block it assigns (kind, function id, repeat and\n"
    "steps as action words); then the templates that only serve as default\n"
    "button assignments.\n";
// This is printed for the "firmware" topic. The checks in main enforce that FILE and --builtin
// exclude each other.
const char* const kFirmwareHelp =
    "Usage: quorvexctl [OPTIONS] firmware check FILE|--builtin\n"
    "       quorvexctl [OPTIONS] firmware update FILE|--builtin\n"
    "\n"
    "check   loads an Intel HEX firmware file as the program does and prints its\n"
    "        family, version, checksums, end address and size; exit code 4 when\n"
    "        the program would refuse it (name, checksum, family or version wrong).\n"
    "update  writes the file (or, with --builtin, the firmware built into the\n"
    "        program) to the keyboard through its loader, also to a keyboard whose\n"
    "        firmware the program does not accept. Progress goes to stderr. Exit\n"
    "        code 0 only when the keyboard came back running the file's version;\n"
    "        4 for a refused file, 1 for a failed transfer. Do not unplug the\n"
    "        keyboard while it runs.\n";

// Usage prints the reason with a pointer to --help and returns EXIT_USAGE, which the main help
// lists as code 2.
int Usage(const QString& why)
{
    CtlOutput::Error(why + " (see quorvexctl --help)");
    return EXIT_USAGE;
}

// Options may stand anywhere; "--trace FILE" and "--trace=FILE" both work.
bool ParseArguments(const QStringList& args, CtlOptions* options, QStringList* words, bool* preview, QString* error)
{
    // One pass separates options from command words. Words keep their order, and an option may sit
    // before, between or after them.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The exact flag takes the next argument and advances i, so that value is not read again
        // as a word. The "=" form takes everything after the equals sign: "--trace=out.txt" gives
        // "out.txt".
        const auto value = [&](const char* name, QString* out) {
            const QString flag = QLatin1String(name);
            if (a == flag) {
                // A bare "--trace" or "--config" at the end has no value, and parsing stops with
                // an error.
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
        // Repeated flags are allowed. For --trace and --config, the last value given wins.
        if (a == "--simulate")
            options->simulate = true;
        else if (a == "--json")
            options->json = true;
        else if (a == "--help" || a == "-h")
            options->help = true;
        else if (a == "--preview")
            *preview = true;
        else if (a == "--builtin")
            options->builtin = true;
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
    // The topic is matched exactly against each command name. Any other topic, including the empty
    // one, prints the main help.
    if (topic == "keyboard")
        std::printf("%s%s", kKeyboardHelp, qPrintable(SettingKeysHelp()));
    else if (topic == "dongle")
        std::printf("%s", kDongleHelp);
    else if (topic == "profile")
        std::printf("%s", kProfileHelp);
    else if (topic == "skin")
        std::printf("%s", kSkinHelp);
    else if (topic == "lightsync")
        std::printf("%s", kLightSyncHelp);
    else if (topic == "macro")
        std::printf("%s", kMacroHelp);
    else if (topic == "functions")
        std::printf("%s", kFunctionsHelp);
    else if (topic == "firmware")
        std::printf("%s", kFirmwareHelp);
    else
        std::printf("%s", kMainHelp);
    // Help always reports success, whatever topic was asked for.
    return EXIT_OK;
}

} // namespace

int main(int argc, char** argv)
{
    // The QCoreApplication is built first because its arguments() supply the command line. mid(1)
    // drops the program name.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorvexctl");
    CtlOptions options;
    QStringList words;
    bool preview = false;
    QString error;
    if (!ParseArguments(app.arguments().mid(1), &options, &words, &preview, &error))
        return Usage(error);
    // The "help TOPIC" form is checked before --help. Both print the same texts.
    if (words.value(0) == "help")
        return Help(words.value(1));
    // --help anywhere shows the help for the first command word: "quorvexctl macro --help" prints
    // the macro help.
    if (options.help)
        return Help(words.value(0));
    // With no command, the main help is printed but the exit code is EXIT_USAGE.
    if (words.isEmpty()) {
        Help(QString());
        return EXIT_USAGE;
    }
    // The running program gets the first chance at the command. When ForwardToRunningProgram
    // returns true, rc is the exit code and nothing below runs.
    if (int rc = EXIT_OK; ForwardToRunningProgram(options, words, preview, &rc))
        return rc;
    const QString cmd = words[0];
    const QString sub = words.value(1);
    // Each subcommand must have its exact word count. Extra or missing words fall through to the
    // Usage message of their command.
    if (cmd == "list" && words.size() == 1)
        return RunList(options);
    if (cmd == "keyboard") {
        if (sub == "show" && words.size() == 2)
            return RunKeyboardShow(options);
        // "set" takes every remaining word as an assignment without checking the count, so an
        // empty list reaches RunKeyboardSet.
        if (sub == "set")
            return RunKeyboardSet(options, words.mid(2), preview);
        if (sub == "reset" && words.size() == 2)
            return RunKeyboardReset(options);
        return Usage(sub.isEmpty() ? "keyboard needs show, set or reset" : QString("unknown keyboard command \"%1\"").arg(sub));
    }
    if (cmd == "dongle") {
        if (sub == "show" && words.size() == 2)
            return RunDongleShow(options);
        if (sub == "set")
            return RunDongleSet(options, words.mid(2));
        if (sub == "reset" && words.size() == 2)
            return RunDongleReset(options);
        // The button command takes four or five words. words.value(4) gives an empty string when
        // the optional PATH or TEXT is absent.
        if (sub == "button" && (words.size() == 4 || words.size() == 5))
            return RunDongleButton(options, words[2], words[3], words.value(4));
        return Usage("dongle needs show, set KEY=VALUE..., reset or button N FUNCTION");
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
    if (cmd == "lightsync") {
        // Both two and three words are accepted. words.value(2) is empty without a FILE, which
        // selects the default path.
        if (sub == "show" && words.size() <= 3)
            return RunLightSyncShow(options, words.value(2));
        return Usage("lightsync needs show [FILE]");
    }
    if (cmd == "macro") {
        if (sub == "list" && words.size() == 2)
            return RunMacroList(options);
        if (sub == "show" && words.size() == 3)
            return RunMacroShow(options, words[2]);
        if (sub == "import" && words.size() == 3)
            return RunMacroImport(options, words[2]);
        if (sub == "export" && words.size() == 4)
            return RunMacroExport(options, words[2], words[3]);
        if (sub == "delete" && words.size() == 3)
            return RunMacroDelete(options, words[2]);
        return Usage("macro needs list, show NAME, import FILE, export NAME FILE or delete NAME");
    }
    if (cmd == "functions" && words.size() == 1)
        return RunFunctions(options);
    if (cmd == "firmware") {
        // With --builtin exactly two words are allowed, otherwise three. So "firmware check
        // --builtin a.hex" is a usage error, and with --builtin words.value(2) passes an empty
        // file.
        const bool oneSource = words.size() == (options.builtin ? 2 : 3);
        if (sub == "check" && oneSource)
            return RunFirmwareCheckCommand(options, words.value(2));
        if (sub == "update" && oneSource)
            return RunFirmwareUpdateCommand(options, words.value(2));
        return Usage("firmware needs check or update, with a FILE or --builtin");
    }
    // The message quotes all command words joined by spaces, not only the first.
    return Usage(QString("unknown command \"%1\"").arg(words.join(' ')));
}

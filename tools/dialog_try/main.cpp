// dialog_try --config DIR [--language 0|1|2] [--macro NAME] --dialog NAME
//
// NAME: manager, select, shortcut, fire-button, fire-key, program, text.
// The main window starts on the simulated keyboard and dongle with the given
// configuration folder (the macro library lives there); the dialog opens as
// the key assignment menu opens it, and the result and the record's steps
// are printed when it closes.
#include "app/shell/form1.h"
#include "app/texts/language_setting.h"
#include "devices/key_function_table.h"
#include "dialogs/form_edit.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "dialogs/macro/form_setup.h"
#include "dialogs/update/form_update.h"
#include "platform/qel_files.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

// One dialog of the key assignment menu: its command-line name, skin file, the mode passed to
// RunDialog, and the menu function whose template starts the record.
struct DialogKind {
    const char* name;
    const char* skin;
    int mode;
    const char* function; // template of the menu item that opens it
};

// Names are matched exactly against the --dialog value.
constexpr DialogKind kDialogs[] = {
    {"shortcut", "skin_shortcut.ini", 0, "HotKey"},
    {"fire-button", "skin_fire_button.ini", 1, "MouseBtnRepeat"},
    {"fire-key", "skin_fire_keyboard.ini", 2, "KeyboardRepeat"},
    {"manager", "skin_macro_manager.ini", 3, "MacroManagement"},
    {"select", "skin_select_macro.ini", 4, "MacroSelect"},
};

// The value following key, or empty when key is absent or is the last argument, for example {"x",
// "--dialog"} gives empty.
QString Arg(const QStringList& args, const QString& key)
{
    const qsizetype i = args.indexOf(key);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Not const, because --simulate is appended to it below.
    QStringList args = QApplication::arguments();
    const QString dialog = Arg(args, "--dialog");
    const QString language = Arg(args, "--language");
    const QString macro = Arg(args, "--macro"); // the key's macro so far
    // Appending --simulate makes the main window start on the simulated keyboard and dongle.
    StartOptions options = ParseStartOptions(args << "--simulate");
    if (options.configFolder.isEmpty() || dialog.isEmpty()) {
        std::fprintf(stderr, "usage: dialog_try --config DIR [--language 0|1|2] [--macro NAME] --dialog NAME\n");
        return 2;
    }
    // The folder must exist before the language setting is written into it.
    QDir().mkpath(options.configFolder);
    if (!language.isEmpty())
        WriteLanguageSetting(options.configFolder, language.toInt());
    options.skinsFolder = QelGetAppFolder() + QStringLiteral("skins/");
    // Lock and socket sit in the configuration folder rather than wherever ParseStartOptions put
    // them.
    options.lockPath = options.configFolder + QStringLiteral("dialog_try.lock");
    options.socketPath = options.configFolder + QStringLiteral("dialog_try.sock");

    TForm1 form1(options);
    // When the main window does not continue, nothing is opened and the exit code is 1.
    if (!form1.Continues())
        return 1;
    // The forms exist before device handling starts; the timer below uses formSetup and formEdit.
    TFormSetup formSetup(&form1);
    TFormHint formHint(&form1);
    TFormEdit formEdit(&form1);
    TFormUpdate formUpdate(&form1);
    form1.StartDeviceHandling();

    int rc = 0;
    // Runs 300 ms into the event loop; rc is set here and returned once app.exec ends.
    QTimer::singleShot(300, [&] {
        // Program and text share RunTextDialog and differ only in skin and captions.
        if (dialog == "program" || dialog == "text") {
            const bool program = dialog == "program";
            QString text;
            const int result = formEdit.RunTextDialog(program ? "skin_lanuch_program.ini" : "skin_send_string.ini", 0,
                                                      QString(), form1.Text(program ? 76 : 101),
                                                      form1.Text(program ? 169 : 170), form1.Text(178), &text);
            std::printf("result %d text \"%s\"\n", result, qPrintable(text));
        } else {
            const DialogKind* kind = nullptr;
            // Scans the whole table; the last match would win, but the names are all distinct.
            for (const DialogKind& k : kDialogs)
                if (dialog == QLatin1String(k.name))
                    kind = &k;
            if (!kind) {
                std::fprintf(stderr, "dialog_try: no dialog \"%s\"\n", qPrintable(dialog));
                rc = 2;
            } else {
                KeyAssignmentRecord record;
                const int item = FindMenuItem(kind->function);
                // The record is built as the menu builds it: the action from the item's template
                // and the name from --macro.
                record.Action = *MenuItemTemplate(KeyAssignmentMenu()[static_cast<size_t>(item)]);
                record.SetNameText(macro);
                const int result = formSetup.RunDialog(kind->skin, kind->mode, record);
                // Each valid step is printed as four hex digits, so a step 0x1E shows as " 001E".
                std::printf("result %d name \"%s\" kind %d repeat %d steps", result, qPrintable(record.NameText()),
                            record.Action.Kind, record.Action.Repeat);
                for (const uint16_t w : record.Action.ValidSteps())
                    std::printf(" %04X", w);
                std::printf("\n");
            }
        }
        std::fflush(stdout);
        // Reached after every branch, even for an unknown dialog name, so the tool exits without
        // user input.
        form1.ExitClick();
    });
    app.exec();
    return rc;
}

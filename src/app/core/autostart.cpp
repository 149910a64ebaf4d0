/*
 * Writes or removes a desktop entry in the user's autostart folder so the program starts at login
 * with the argument Hide. The program path goes through two layers of escaping: first quoted as an
 * Exec argument, then escaped again as a key value. RunAutostartCommand maps the word on or off to
 * SetAutostart and returns 0 on success, 1 when the change fails and 2 for any other word.
 */
#include "app/core/autostart.h"

#include "app/core/app_paths.h"
#include "platform/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#ifndef QV_APP_ID
#define QV_APP_ID "com.quorvex.Configurator"
#endif

namespace {

// One argument of an Exec line: quoted when it holds anything the desktop
// entry format treats specially, with the characters that stay special
// inside quotes escaped; "%" doubled, since it starts a field code.
QString ExecArgument(const QString& arg)
{
    // Any of these forces quoting of the whole argument.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = arg;
    // Doubled before the quoting decision, since "%" is not reserved: "50%" becomes 50%% without
    // quotes.
    text.replace(u'%', QStringLiteral("%%"));
    // An empty argument is quoted as "" so it stays an argument.
    bool quote = text.isEmpty();
    for (QChar c : text)
        quote = quote || reserved.contains(c);
    if (!quote)
        return text;
    QString quoted;
    for (QChar c : text) {
        // Inside double quotes only these four characters stay special.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// The value of a key: a backslash is itself escaped once more in the file.
QString EntryValue(const QString& text)
{
    QString v = text;
    // Example: the path a"b becomes "a\"b" as an argument and "a\\"b" in the file.
    v.replace(u'\\', QStringLiteral("\\\\"));
    return v;
}

} // namespace

QString AutostartEntryPath()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("autostart/" QV_APP_ID ".desktop");
}

QByteArray AutostartEntryText(const QString& program)
{
    // Hide is appended unquoted after the program.
    const QString exec = ExecArgument(program) + QStringLiteral(" Hide");
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quorvex V618-PX\n"
                          "Comment=Keeps the Quorvex V618-PX keyboard and R27QD dongle settings at hand in the tray\n"
                          "Exec=%1\n"
                          "Icon=" QV_APP_ID "\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(EntryValue(exec))
        .toUtf8();
}

bool SetAutostart(bool on, const QString& program, QString* error)
{
    const QString path = AutostartEntryPath();
    if (!on) {
        // An entry that is already absent counts as success.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        if (error)
            *error = QStringLiteral("cannot remove %1").arg(path);
        return false;
    }
    // A line break cannot stand in an entry's value.
    if (program.contains(u'\n') || program.contains(u'\r')) {
        if (error)
            *error = QStringLiteral("the program's path cannot be written into an autostart entry");
        return false;
    }
    // Creates the autostart folder, which may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(QFileInfo(path).path());
        return false;
    }
    const QByteArray text = AutostartEntryText(program);
    QString why;
    // The entry is replaced whole, so a failed write leaves no half-written file.
    if (!WriteFileAtomically(path, text, &why)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    }
    return true;
}

int RunAutostartCommand(const QString& word, const QString& program)
{
    if (word != QLatin1String("on") && word != QLatin1String("off")) {
        std::fprintf(stderr, "quorvex: --autostart takes on or off, not \"%s\"\n", qPrintable(word));
        return 2;
    }
    const bool on = word == QLatin1String("on");
    QString error;
    if (!SetAutostart(on, program, &error)) {
        std::fprintf(stderr, "quorvex: %s\n", qPrintable(error));
        return 1;
    }
    // On success the entry's path is printed, so the user can see what was written or removed.
    std::printf(on ? "The program now starts in the tray when you log in (%s).\n"
                   : "The program no longer starts when you log in (%s removed).\n",
                qPrintable(AutostartEntryPath()));
    return 0;
}

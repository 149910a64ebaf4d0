// Starting the program with the desktop session: an entry in the user's
// autostart folder that starts it hidden in the tray ("Hide"). Off until the
// user turns it on ("quorvex --autostart on").
#pragma once

#include <QByteArray>
#include <QString>

// $XDG_CONFIG_HOME/autostart/<desktop id>.desktop
QString AutostartEntryPath();

// The entry that starts program in the tray.
QByteArray AutostartEntryText(const QString& program);

// Writes (on) or removes (off) the entry. False with a reason in *error.
bool SetAutostart(bool on, const QString& program, QString* error);

// "quorvex --autostart on|off": prints what it did; the exit code.
int RunAutostartCommand(const QString& word, const QString& program);

// The subcommands of the command-line tool. Each returns its exit code.
#pragma once

#include "app/core/remote_request.h"

#include "app/ctl/ctl_session.h"

#include <QByteArray>
#include <QStringList>

int RunList(const CtlOptions& options);
int RunKeyboardShow(const CtlOptions& options);
int RunKeyboardSet(const CtlOptions& options, const QStringList& assignments, bool preview);
int RunKeyboardReset(const CtlOptions& options);
int RunDongleShow(const CtlOptions& options);
// "profile show" of a file of a dongle profile's size.
int ShowDongleProfileFile(const CtlOptions& options, const QString& file, const QByteArray& bytes);
int RunDongleSet(const CtlOptions& options, const QStringList& assignments);
int RunDongleReset(const CtlOptions& options);
// entry: the program path or text of a launch or text function, else empty.
int RunDongleButton(const CtlOptions& options, const QString& number, const QString& function, const QString& entry);
int RunProfileShow(const CtlOptions& options, const QString& file);
int RunProfileSelect(const CtlOptions& options, const QString& number);
int RunMacroList(const CtlOptions& options);
int RunMacroShow(const CtlOptions& options, const QString& name);
int RunMacroImport(const CtlOptions& options, const QString& file);
int RunMacroExport(const CtlOptions& options, const QString& name, const QString& file);
int RunMacroDelete(const CtlOptions& options, const QString& name);
int RunFunctions(const CtlOptions& options);
int RunSkinDump(const CtlOptions& options, const QString& folder, const QString& file);
// file empty: the configuration folder's light sync file.
int RunLightSyncShow(const CtlOptions& options, const QString& file);
// FILE, or the built-in image with options.builtin.
int RunFirmwareCheckCommand(const CtlOptions& options, const QString& file);
int RunFirmwareUpdateCommand(const CtlOptions& options, const QString& file);

// Hands a command to the running program when it runs and serves it; true
// with *exitCode set when it did (or failed to), false when this run is to
// carry the command out itself.
bool ForwardToRunningProgram(const CtlOptions& options, const QStringList& words, bool preview, int* exitCode);
// Prints a command's reply as every run prints it; its exit code.
int PrintReply(const CtlOptions& options, const RemoteReply& reply);
// Carries out a command the running program could carry out, on a session of
// our own (words as for the program: {"keyboard", "set", "color=red"}).
int RunSharedCommand(const CtlOptions& options, const QStringList& words, bool preview);

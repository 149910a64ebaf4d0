// Faults armed by name, for runs outside C++: QV_SIM_FAULTS, read by the
// program and the command-line tool when they simulate, so that a script can
// show what a user with a flaky device would see.
//
//   QV_SIM_FAULTS="busy=3,lost=2,unplug-at=17,keyboard:verify-mismatch=1"
//
// Entries are separated by commas (or spaces); each is NAME=VALUE, or NAME
// alone for a flag. A "keyboard:" or "dongle:" prefix arms a fault on that
// device only; without one it is armed on every simulated device (a fault the
// device does not have does nothing there). Values are decimal or 0x-hex.
#pragma once

#include "sim/sim_faults.h"

#include <QString>
#include <QStringList>

#include <vector>

class SimBackend;

// One entry of the text: which device (empty for all) and the faults it arms.
struct SimFaultEntry {
    QString device;
    QString name;
    int value = 1;
};

// Splits and checks the text. False (with the first wrong entry and why in
// *error) for an unknown name or device, a value that is not a number or out
// of the fault's range; nothing is armed then.
bool ParseSimFaultOptions(const QString& text, std::vector<SimFaultEntry>* out, QString* error = nullptr);

// Sets the fault of one entry.
void ArmSimFault(SimFaults& faults, const SimFaultEntry& entry);

// Parses text and arms its faults on the devices of backend. False with the
// reason in *error when the text is wrong (nothing armed).
bool ArmSimFaults(SimBackend& backend, const QString& text, QString* error = nullptr);

// The names the text may use, with what each does, for help texts.
QStringList SimFaultOptionHelp();

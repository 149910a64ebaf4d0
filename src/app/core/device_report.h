// What quorvexctl says about the devices, for its own runs and for the
// running program's answers alike.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class HidController;
class TClassDevice5126;

// One entry per supported device the controller sees.
QJsonArray DescribeDevices(HidController* hid, bool simulated);

// Firmware, active profile, its name and its key repeat.
QJsonObject KeyboardSummary(TClassDevice5126* kb);

// The keyboard of the device table when it is open and its firmware is
// accepted; otherwise null with the reason in *why and the exit code in
// *exitCode (3: none found, 1: present but not usable, such as a device
// the user may not open).
TClassDevice5126* UsableKeyboard(HidController* hid, QString* why, int* exitCode);

// What the program was started with: the five command-line words, which
// devices to use and where its files are.
#pragma once

#include "app/core/device_source.h"

#include <QString>
#include <QStringList>

struct StartOptions {
    // The command-line words, compared exactly.
    bool exitRequest = false;     // "Destroy"
    bool deleteOnExit = false;    // "DestroyDelete" (only together with "Destroy")
    bool showAtStart = true;      // cleared by "Hide"
    bool demo = false;            // "Demo"
    bool beta = false;            // "Beta"

    DeviceSource source = DeviceSource::Hardware;
    QString configFolder; // with a trailing "/"
    QString skinsFolder;  // with a trailing "/"
    QString lockPath;     // single-instance lock and socket
    QString socketPath;
    QString trace;        // report trace file, empty for none
    // Not in the usage text: the start-up benchmark's way to time the
    // process up to its first painted frame.
    bool exitAfterFirstFrame = false;
};

// What "--help" (or "-h") prints; the program then does nothing else.
QString StartUsage();

// Reads the words and our own options ("--simulate", "--simulate-if-absent",
// "--config DIR", "--trace FILE"); anything else is ignored, as unknown words
// always were. QV_SIMULATE=1/0 overrides the device source.
StartOptions ParseStartOptions(const QStringList& arguments);

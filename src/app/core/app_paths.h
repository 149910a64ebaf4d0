// Where the program keeps its files.
#pragma once

#include <QString>

// The configuration folder with a trailing "/": "config/" beside the program
// when that folder can be written (a build tree, a portable copy), otherwise
// the user's configuration folder ($XDG_CONFIG_HOME/quorvex/). Not created here.
QString DefaultConfigFolder();

// The skins beside the program, with a trailing "/".
QString SkinFolder();

// Adds the trailing "/" a folder argument may lack.
QString WithSlash(const QString& folder);

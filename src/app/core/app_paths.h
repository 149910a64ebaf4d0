// Where the program keeps its files.
#pragma once

#include <QString>

// The folder of the program's read-only files (skins, tray icons), with a
// trailing "/": the program's own folder when the skins lie beside it (a
// build folder, a portable copy), else the data folder of its installation
// (share/quorvex beside bin), else quorvex/ in the XDG data folders. When
// none holds skins, the installation's data folder, so that a message names
// where they were expected.
QString DataFolder();
QString DataFolderFor(const QString& appFolder);

// The configuration folder with a trailing "/": "config/" beside the program
// when the program carries its own skins and that folder can be written,
// otherwise the user's configuration folder ($XDG_CONFIG_HOME/quorvex/).
// Not created here.
QString DefaultConfigFolder();
QString ConfigFolderFor(const QString& appFolder);

// The skins of the data folder, with a trailing "/".
QString SkinFolder();

// Adds the trailing "/" a folder argument may lack.
QString WithSlash(const QString& folder);

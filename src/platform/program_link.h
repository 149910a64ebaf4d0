// Whether the program linked to a profile is the one that just started.
#pragma once

#include <QString>

// The linked path names the running executable when both are whole paths
// that are the same text with letter case ignored, or when both name the
// same file (device and inode), so a link through a symbolic or a hard link
// matches too. A link without its folder never matches, and neither does an
// executable whose path is longer than the linked field holds (fieldChars):
// the field could only keep a prefix of it.
bool ProgramLinkMatches(const QString& linked, const QString& executable, int fieldChars);

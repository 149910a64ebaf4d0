/*
 * Decides whether a profile's linked program path and a running executable's path denote the same
 * program, first by text and then by file identity.
 */
#include "platform/program_link.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    // Either path that cannot be stat'ed counts as a different file.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

bool ProgramLinkMatches(const QString& linked, const QString& executable, int fieldChars)
{
    if (linked.size() < 2 || executable.size() < 2)
        return false;
    if (linked.size() > fieldChars || executable.size() > fieldChars)
        return false;
    if (!linked.startsWith(QLatin1Char('/')) || !executable.startsWith(QLatin1Char('/')))
        return false;
    // A case-insensitive text match answers without touching the file system.
    if (linked.compare(executable, Qt::CaseInsensitive) == 0)
        return true;
    return SameFile(linked, executable);
}

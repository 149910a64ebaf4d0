#include "platform/program_watch.h"

#include "platform/qel_process.h"

#include <QFile>

#include <array>
#include <climits>
#include <unistd.h>

QString ExecutableFromLinkText(const QString& linkText)
{
    static const QString deleted = QStringLiteral(" (deleted)");
    if (linkText.endsWith(deleted))
        return linkText.chopped(deleted.size());
    return linkText;
}

std::optional<QString> ReadProcessExecutable(pid_t pid)
{
    // The handle first: if the process is still alive after the link was
    // read, the id was not handed to another process in between.
    const std::unique_ptr<QelProcessHandle> process = QelOpenProcess(pid);
    if (!process)
        return std::nullopt;
    std::array<char, PATH_MAX + 1> buffer{};
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(link.constData(), buffer.data(), buffer.size());
    // Kernel threads have no executable; other users' processes refuse; a
    // full buffer may be a cut path.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return std::nullopt;
    const QString path = ExecutableFromLinkText(QFile::decodeName(QByteArray(buffer.data(), static_cast<int>(n))));
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    if (!QelWindow_IsProcessExist(process.get(), 0))
        return std::nullopt;
    return path;
}

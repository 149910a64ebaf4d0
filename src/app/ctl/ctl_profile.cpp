// "profile ...": profile files of both devices and the keyboard's active profile.
#include "app/ctl/ctl_commands.h"

#include "platform/checksums.h"
#include "devices/device_5126.h"
#include "devices/dongle_profile.h"
#include "app/core/keyboard_fields.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

int RunProfileShow(const CtlOptions& options, const QString& file)
{
    // Only a regular file: a pipe or device would block the read or never end.
    const QFileInfo info(file);
    // A path that does not exist passes here and fails at open, which reports the system's reason.
    if (info.exists() && !info.isFile()) {
        CtlOutput::Error(QString("cannot read %1: not a regular file").arg(file));
        return EXIT_INVALID_FILE;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        CtlOutput::Error(QString("cannot read %1: %2").arg(file, f.errorString()));
        return EXIT_INVALID_FILE;
    }
    // Enough to tell both kinds of profile from anything longer.
    const QByteArray bytes = f.read(std::max(KEYBOARD_PROFILE_SIZE, DONGLE_PROFILE_SIZE) + 1);
    const qint64 size = f.size();
    // The file counts as a dongle profile only when both the file's full size and the bytes
    // actually read equal DONGLE_PROFILE_SIZE. Every other file is judged as a keyboard profile.
    if (size == DONGLE_PROFILE_SIZE && bytes.size() == DONGLE_PROFILE_SIZE)
        return ShowDongleProfileFile(options, file, bytes);
    ProfileFileProblem problem = ProfileFileProblem::None;
    // When the file is too short, too long or damaged, problem is set, and rec may still carry the
    // parsed fields.
    const auto rec = ParseProfileRecord(bytes, &problem, false);
    QJsonObject out{
        {"file", file},
        {"device", "V618"},
        {"size", size},
        {"size-valid", size == KEYBOARD_PROFILE_SIZE},
        {"checksum-valid", rec && problem == ProfileFileProblem::None},
    };
    if (rec) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        // Both checksums print as four zero-padded hex digits, so 0x3a becomes "003a".
        out.insert("checksum", QString("%1").arg(rec->FileChecksum, 4, 16, QChar('0')));
        // The computed sum covers every byte but the last two, so both values can be compared side
        // by side.
        out.insert("checksum-computed", QString("%1").arg(Sum16(p, KEYBOARD_PROFILE_SIZE - 2), 4, 16, QChar('0')));
        out.insert("name", rec->Name);
        out.insert("program", rec->ProgramPath);
        out.insert("repeat-delay", rec->RepeatDelay);
        out.insert("repeat-rate", rec->RepeatRate);
        out.insert("settings", DescribeBlock(rec->Block));
    }
    // The description is printed even for a bad file, before the error, so the fields that were
    // read can be seen.
    CtlOutput(options.json).Print(out);
    if (problem != ProfileFileProblem::None) {
        // Only WrongSize names the sizes. Every other problem is reported as a checksum mismatch.
        CtlOutput::Error(problem == ProfileFileProblem::WrongSize
                             ? QString("%1 is not a profile: %2 bytes instead of %3 (V618) or %4 (R27QD)")
                                   .arg(file)
                                   .arg(size)
                                   .arg(KEYBOARD_PROFILE_SIZE)
                                   .arg(DONGLE_PROFILE_SIZE)
                             : QString("%1 is damaged: its checksum does not match").arg(file));
        return EXIT_INVALID_FILE;
    }
    return EXIT_OK;
}

int RunProfileSelect(const CtlOptions& options, const QString& number)
{
    // Goes through the shared command path without preview, as for the other remote commands.
    return RunSharedCommand(options, {"profile", "select", number}, false);
}

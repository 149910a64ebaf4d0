// Which linked paths name a running executable, and what the kernel's link
// text says about a process's executable.
#include "platform/program_link.h"
#include "platform/program_watch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int FIELD = 520;

// A folder with a program, a symbolic link and a hard link to it, and
// another program.
class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
        game = root + "/Game.bin";
        other = root + "/other.bin";
        for (const QString& f : {game, other}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.toUtf8());
        }
        ASSERT_TRUE(QFile::link(game, root + "/shortcut"));
        ASSERT_EQ(::link(QFile::encodeName(game).constData(), QFile::encodeName(root + "/hard.bin").constData()), 0);
    }

    QTemporaryDir dir;
    QString root, game, other;
};

} // namespace

TEST_F(Links, LinkedPathAgainstRunningExecutable)
{
    // A path that holds exactly what the field can, and one a character longer.
    const QString full = "/" + QString(FIELD - 1, 'p');
    const QString longer = full + "q";
    struct Case {
        const char* what;
        QString linked;
        QString executable;
        bool matches;
    } cases[] = {
        {"same path", game, game, true},
        {"letter case ignored", game.toUpper(), game, true},
        {"letter case ignored, no such file", "/Games/Frag/RUN", "/games/frag/run", true},
        {"file name only", "Game.bin", game, false},
        {"relative path", "./Game.bin", game, false},
        {"empty link", "", game, false},
        {"too short", "/", "/", false},
        {"another program", other, game, false},
        {"symbolic link to it", root + "/shortcut", game, true},
        {"hard link to it", root + "/hard.bin", game, true},
        {"link to a missing file", root + "/gone.bin", game, false},
        {"path filling the field", full, full, true},
        {"executable longer than the field, prefix linked", full, longer, false},
        {"executable longer than the field, itself linked", longer, longer, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramLinkMatches(c.linked, c.executable, FIELD), c.matches) << c.what;
}

TEST(ExecutableLink, DeletedMarkIsTakenOff)
{
    EXPECT_EQ(ExecutableFromLinkText("/opt/game/run (deleted)"), "/opt/game/run");
    EXPECT_EQ(ExecutableFromLinkText("/opt/game/run"), "/opt/game/run");
    // Only the kernel's suffix: a name that merely contains the words stays.
    EXPECT_EQ(ExecutableFromLinkText("/opt/game (deleted)/run"), "/opt/game (deleted)/run");
}

TEST(ExecutableLink, RunningProgramWhoseFileWasRemovedKeepsItsPath)
{
    QTemporaryDir dir;
    const QString program = QFileInfo(dir.path()).canonicalFilePath() + "/sleeper";
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess process;
    process.start(program, {"30"});
    ASSERT_TRUE(process.waitForStarted());
    const pid_t pid = static_cast<pid_t>(process.processId());
    EXPECT_EQ(ReadProcessExecutable(pid).value_or(QString()), program);
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_EQ(ReadProcessExecutable(pid).value_or(QString()), program);
    process.kill();
    process.waitForFinished();
    // Gone (and reaped): nothing to read.
    EXPECT_FALSE(ReadProcessExecutable(pid).has_value());
}

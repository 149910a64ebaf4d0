/*
 * Tests SingleInstance: one copy holds the lock, and other processes send it show and exit
 * requests over its local socket. Exit tests need a real second process. Instances::StartHelper
 * therefore starts this same test binary filtered to InstanceHelper.RunAsInstance. That copy logs
 * each request it receives to a file, and the test polls that file. The tests also cover a copy
 * that does not exit and a lock held by a foreign program. They check that requests with the wrong
 * bytes, or from another user, are ignored.
 */
#include "app/core/single_instance.h"

#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtTest/QTest>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

// Another copy of this test program acting as the running instance: it
// records the requests it gets in a file and, unless told to be stuck, exits
// on a close request; told to defer, it answers close requests as deferred
// and leaves only once that time is over.
TEST(InstanceHelper, RunAsInstance)
{
    // Without the variable set by StartHelper, this test is skipped. A normal run of the suite
    // never acts as the instance.
    const QByteArray dir = qgetenv("QV_INSTANCE_HELPER");
    if (dir.isEmpty())
        GTEST_SKIP() << "only run as a helper process";
    const bool stuck = qgetenv("QV_INSTANCE_STUCK") == "1";
    // The value is 0 when the variable is unset, so by default no exit is deferred.
    const int deferMs = qEnvironmentVariableIntValue("QV_INSTANCE_DEFER_MS");
    QElapsedTimer t;
    t.start();
    SingleInstance instance;
    // The instance reports its exit as deferred until deferMs have passed since start.
    instance.SetExitDeferred([&] { return t.elapsed() < deferMs; });
    ASSERT_TRUE(instance.Start(dir + "/lock", dir + "/sock"));
    QFile log(dir + "/requests");
    // Each line is written unbuffered because the parent reads the log while this process is still
    // running.
    ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Written only after Start has succeeded, so the parent knows the lock and socket are ready
    // once it sees this.
    log.write("ready\n");
    bool closeRequested = false;
    QObject::connect(&instance, &SingleInstance::ShowRequested, [&] { log.write("show\n"); });
    QObject::connect(&instance, &SingleInstance::CloseRequested, [&](bool del) {
        log.write(del ? "close-delete\n" : "close\n");
        // A copy told to be stuck logs the close request but never sets closeRequested. Its loop
        // then runs until the 20 second limit unless it is killed.
        closeRequested = !stuck;
    });
    // The copy leaves only when a close was requested and the deferral time has passed. The 20
    // second bound stops a forgotten helper.
    while (!(closeRequested && t.elapsed() >= deferMs) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Instances : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(name); }
    // Returns an empty string while the log file does not exist yet.
    QString Requests() const
    {
        QFile f(Path("requests"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void StartHelper(bool stuck, int deferMs = 0)
    {
        // The old log is removed first, so the ready check below cannot match an earlier helper's
        // log.
        QFile::remove(Path("requests"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_INSTANCE_HELPER", dir.path());
        env.insert("QV_INSTANCE_STUCK", stuck ? "1" : "0");
        env.insert("QV_INSTANCE_DEFER_MS", QString::number(deferMs));
        helper.setProcessEnvironment(env);
        // Starts this very executable, running only the helper test.
        helper.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InstanceHelper.RunAsInstance"});
        ASSERT_TRUE(helper.waitForStarted());
        QElapsedTimer t;
        t.start();
        // Polls the log for up to 10 seconds until the helper has written ready.
        while (!Requests().startsWith("ready") && t.elapsed() < 10000)
            QThread::msleep(10);
        ASSERT_TRUE(Requests().startsWith("ready"));
    }
    void TearDown() override
    {
        // A helper still running, such as one left stuck by a failed test, is killed and reaped.
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
        }
    }

    QTemporaryDir dir;
    QProcess helper;
};

} // namespace

TEST_F(Instances, OnlyOneHoldsTheLock)
{
    SingleInstance first, second;
    EXPECT_TRUE(first.Start(Path("lock"), Path("sock")));
    // The second Start fails while the first holds the lock. Only the first reports itself as the
    // running instance.
    EXPECT_FALSE(second.Start(Path("lock"), Path("sock")));
    EXPECT_TRUE(first.IsRunningInstance());
    EXPECT_FALSE(second.IsRunningInstance());
    // Asked from the process that holds the lock itself, RequestExit reports Failed.
    EXPECT_EQ(SingleInstance::RequestExit(false, 100, Path("lock"), Path("sock")), SingleInstance::Result::Failed)
        << "a copy never asks itself to exit";
}

TEST_F(Instances, ShowRequestReachesTheRunningCopy)
{
    // A socket file left by a crash does not stand in the way.
    QFile stale(Path("sock"));
    // An empty file is left at the socket path before Start, and Start must still succeed.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance running;
    ASSERT_TRUE(running.Start(Path("lock"), Path("sock")));
    QSignalSpy shown(&running, &SingleInstance::ShowRequested);
    // Delivered means only that the request was sent. The signal is waited for separately, for up
    // to 2 seconds.
    EXPECT_EQ(SingleInstance::RequestShow(Path("sock")), SingleInstance::Result::Delivered);
    EXPECT_TRUE(shown.wait(2000));
}

TEST_F(Instances, ExitRequestsWithAndWithoutDeletion)
{
    StartHelper(false);
    // The deletion flag reaches the helper and is logged as close-delete. The plain request is
    // logged as close.
    EXPECT_EQ(SingleInstance::RequestExit(true, 10000, Path("lock"), Path("sock")),
              SingleInstance::Result::Delivered);
    EXPECT_TRUE(helper.waitForFinished(5000));
    EXPECT_EQ(Requests(), "ready\nclose-delete\n");

    StartHelper(false);
    EXPECT_EQ(SingleInstance::RequestExit(false, 10000, Path("lock"), Path("sock")),
              SingleInstance::Result::Delivered);
    EXPECT_TRUE(helper.waitForFinished(5000));
    EXPECT_EQ(Requests(), "ready\nclose\n");

    // Nobody running: nothing to do, nothing waited for.
    EXPECT_EQ(SingleInstance::RequestExit(false, 10000, Path("lock"), Path("sock")),
              SingleInstance::Result::NobodyRunning);
}

TEST_F(Instances, AStuckCopyOfThisProgramIsTerminated)
{
    StartHelper(true);
    QElapsedTimer t;
    t.start();
    // With the wait cut to 300 ms and a helper that never exits, RequestExit kills the helper and
    // reports Terminated.
    EXPECT_EQ(SingleInstance::RequestExit(false, 300, Path("lock"), Path("sock")),
              SingleInstance::Result::Terminated);
    EXPECT_TRUE(helper.waitForFinished(3000));
    // The helper ends by a signal, so QProcess reports a crash rather than a normal exit.
    EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
    // The lock died with it: a new copy can start.
    SingleInstance next;
    EXPECT_TRUE(next.Start(Path("lock"), Path("sock")));
}

TEST_F(Instances, AnotherProgramHoldingTheLockIsNeverKilled)
{
    const QByteArray lockPath = Path("lock").toLocal8Bit();
    // The child takes the lock and writes its pid into the lock file. It then replaces itself with
    // sleep, so the lock holder is a different program.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The descriptor is opened without close-on-exec, so the flock stays held after execl.
        const int fd = open(lockPath.constData(), O_RDWR | O_CREAT, 0600); // kept across exec
        flock(fd, LOCK_EX);
        const QByteArray pid = QByteArray::number(getpid());
        (void)!write(fd, pid.constData(), static_cast<size_t>(pid.size()));
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(1);
    }
    QElapsedTimer t;
    t.start();
    // Until it has turned into the other program, the child is still a copy of this one.
    const QString exe = QString("/proc/%1/exe").arg(child);
    // Waits up to 5 seconds until the lock is held and the child's executable resolves to sleep.
    // Only then is the child a foreign program.
    while ((!InstanceLock::IsHeldElsewhere(Path("lock")) ||
            !QFileInfo(exe).canonicalFilePath().endsWith("sleep")) &&
           t.elapsed() < 5000)
        QThread::msleep(5);
    // IsOurProgram tells this binary apart from sleep by the process's executable.
    EXPECT_FALSE(SingleInstance::IsOurProgram(child));
    EXPECT_TRUE(SingleInstance::IsOurProgram(getpid()));
    // RequestExit must not kill a lock holder that is not this program. It returns Failed, and the
    // child is still alive afterwards.
    EXPECT_EQ(SingleInstance::RequestExit(false, 200, Path("lock"), Path("sock")), SingleInstance::Result::Failed);
    EXPECT_EQ(kill(child, 0), 0) << "the other program still runs";
    // The child is killed and reaped so it does not outlive the test.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(Instances, ForgedAndForeignRequestsAreIgnored)
{
    SingleInstance running;
    ASSERT_TRUE(running.Start(Path("lock"), Path("sock")));
    QSignalSpy shown(&running, &SingleInstance::ShowRequested);
    QSignalSpy closed(&running, &SingleInstance::CloseRequested);
    // Each call opens a fresh connection, writes the given bytes and disconnects.
    const auto raw = [&](std::initializer_list<uint8_t> bytes) {
        QLocalSocket s;
        s.connectToServer(Path("sock"));
        ASSERT_TRUE(s.waitForConnected(1000));
        s.write(QByteArray(reinterpret_cast<const char*>(std::data(bytes)), static_cast<qsizetype>(bytes.size())));
        s.waitForBytesWritten(1000);
        s.disconnectFromServer();
    };
    raw({0x00, 0x00, 0x00, 0x00, 0x71, 0x04, 0x05, 0xC1}); // wrong cookie
    raw({0x4B, 0x38, 0x56, 0x51, 0x71, 0x04, 0xDE, 0xC1}); // show with the delete word
    raw({0x4B, 0x38, 0x56, 0x51, 0x6F, 0x04, 0x34, 0x12}); // close with an unknown word
    raw({0x4B, 0x38, 0x56, 0x51, 0x6F});                   // cut short
    // After 200 ms none of the four messages above has raised either signal.
    QTest::qWait(200);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    // The same connection path with the expected bytes does raise the show signal, so the earlier
    // silence came from the bytes themselves.
    raw({0x4B, 0x38, 0x56, 0x51, 0x71, 0x04, 0x05, 0xC1}); // the real show request
    EXPECT_TRUE(shown.wait(1000));

    // A process of another user is turned away even when it can reach the socket.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing the user id needs root";
    // The folder and the socket are opened to all users, so the other user can connect and the
    // refusal has to come from the user check.
    chmod(dir.path().toLocal8Bit().constData(), 0777);
    chmod(Path("sock").toLocal8Bit().constData(), 0777);
    const QByteArray sock = Path("sock").toLocal8Bit();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes 2 and 3 mark a failed user switch and a failed connect. Code 0 means the
        // message was written.
        if (setuid(65534) != 0)
            _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, sock.constData(), sizeof addr.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            _exit(3);
        const uint8_t msg[8] = {0x4B, 0x38, 0x56, 0x51, 0x71, 0x04, 0x05, 0xC1};
        (void)!write(fd, msg, sizeof msg);
        usleep(200000);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the foreign process could not even connect";
    QTest::qWait(200);
    // The count stays at 1, the earlier valid request: the other user's message raised no signal.
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(Instances, ACopyThatDefersItsExitIsWaitedForNotTerminated)
{
    // Writing firmware for a while longer than one wait.
    StartHelper(false, 1500);
    // The helper defers for 1500 ms and the wait is 300 ms. RequestExit asks again instead of
    // killing it, and still reports Delivered.
    EXPECT_EQ(SingleInstance::RequestExit(false, 300, Path("lock"), Path("sock")),
              SingleInstance::Result::Delivered);
    EXPECT_TRUE(helper.waitForFinished(3000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    // The helper exits normally once its deferral is over. Its log holds at least two close lines,
    // one for each time it was asked.
    EXPECT_TRUE(Requests().startsWith("ready\nclose\nclose\n")) << Requests().toStdString(); // asked again
}

// The program started twice, as real processes.
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

namespace {

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override { chmod(runtime.path().toLocal8Bit().constData(), 0700); }
    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }
    QProcessEnvironment Env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QV_SIMULATE", "1");
        // As a user starts it: whatever the test runner set for its own logging.
        env.remove("QT_LOGGING_RULES");
        return env;
    }
    QStringList Args(QStringList words) const { return words << "--config" << config.path(); }
    // Starts the first copy and waits until it holds the single-instance lock.
    void StartFirst()
    {
        first.setProcessEnvironment(Env());
        first.start(QStringLiteral(QUORVEX_PATH), Args({}));
        ASSERT_TRUE(first.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(config.filePath("Default1.V618")) && t.elapsed() < 15000)
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(config.filePath("Default1.V618"))) << "the first copy came up";
    }
    // Runs a second copy to its end; its exit code (its error output in
    // secondErr).
    int Second(QStringList words)
    {
        QProcess p;
        p.setProcessEnvironment(Env());
        p.start(QStringLiteral(QUORVEX_PATH), Args(words));
        EXPECT_TRUE(p.waitForFinished(20000));
        secondOut = QString::fromUtf8(p.readAllStandardOutput());
        secondErr = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    QTemporaryDir runtime;
    QTemporaryDir config;
    QProcess first;
    QString secondOut;
    QString secondErr;
};

} // namespace

TEST_F(SecondStart, PlainSecondStartLeavesTheFirstRunning)
{
    StartFirst();
    EXPECT_EQ(Second({}), 0);
    EXPECT_FALSE(first.waitForFinished(500));
    // "DestroyDelete" without "Destroy" is no exit request either.
    EXPECT_EQ(Second({"DestroyDelete"}), 0);
    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_TRUE(QFile::exists(config.filePath("Default1.V618")));
}

TEST_F(SecondStart, DestroyEndsTheFirstAndKeepsTheSettings)
{
    StartFirst();
    EXPECT_EQ(Second({"Destroy"}), 0);
    EXPECT_EQ(secondErr, "") << "debug lines only when their logging category is enabled";
    EXPECT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFile::exists(config.filePath("Default1.V618")));
}

TEST_F(SecondStart, DestroyDeleteEndsTheFirstAndDeletesTheSettings)
{
    StartFirst();
    EXPECT_EQ(Second({"Destroy", "DestroyDelete"}), 0);
    EXPECT_TRUE(first.waitForFinished(15000));
    EXPECT_FALSE(QDir(config.path()).exists()) << QDir(config.path()).entryList().join(',').toStdString();
    config.setAutoRemove(false);
}

TEST_F(SecondStart, AKilledCopyLeavesNothingInTheWay)
{
    StartFirst();
    first.kill();
    first.waitForFinished();
    // With nobody running, an exit request just ends, and a normal start comes up.
    EXPECT_EQ(Second({"Destroy"}), 0);
    QFile::remove(config.filePath("Default1.V618"));
    StartFirst();
}

TEST_F(SecondStart, HelpPrintsTheUsageAndStartsNothing)
{
    for (const char* flag : {"--help", "-h"}) {
        EXPECT_EQ(Second({flag}), 0);
        EXPECT_TRUE(secondOut.startsWith("Usage: quorvex")) << secondOut.toStdString();
        EXPECT_TRUE(secondOut.contains("DestroyDelete"));
        EXPECT_FALSE(QFile::exists(config.filePath("Default1.V618"))) << "no program came up";
    }
}

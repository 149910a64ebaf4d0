/*
 * Exercises the process and desktop helpers. It opens a forked child with QelOpenProcess and waits
 * on it with QelWindow_IsProcessExist, runs QelWait and QelWaitUntil against the Qt event loop,
 * checks QelIsKeyDown against simulated mouse presses, and calls the file helpers for folders,
 * sizes and versions.
 */
#include "platform/qel_files.h"
#include "platform/desktop/qel_window.h"
#include "platform/qel_process.h"
#include "platform/qel_tick.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(QelProcess, WaitTellsRunningFromEnded)
{
    // The child blocks in pause() until a signal arrives, so it is running when the first check is
    // made.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    auto handle = QelOpenProcess(child);
    ASSERT_NE(handle, nullptr);
    // The second argument bounds the wait: 20 is enough to see that the child is still running,
    // and 2000 leaves time for the killed child to end.
    EXPECT_TRUE(QelWindow_IsProcessExist(handle.get(), 20));
    kill(child, SIGKILL);
    EXPECT_FALSE(QelWindow_IsProcessExist(handle.get(), 2000));
    // Reaps the child, so the later QelOpenProcess(child) finds no such process.
    waitpid(child, nullptr, 0);

    EXPECT_FALSE(QelWindow_IsProcessExist(nullptr, 10));
    EXPECT_EQ(QelOpenProcess(0), nullptr);
    EXPECT_EQ(QelOpenProcess(child), nullptr); // reaped: gone
}

TEST(QelProcess, WaitKeepsEventsFlowing)
{
    bool fired = false;
    // The 5 ms timer can only fire if QelWait keeps handling events during its 40 ms.
    QTimer::singleShot(5, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    QelWait(40);
    EXPECT_TRUE(fired);
    EXPECT_GE(t.elapsed(), 35);
}

TEST(QelProcess, WaitSleepsUntilItsTimeOutWithoutPolling)
{
    // Nothing happens during the wait: the condition is looked at when the
    // wait starts and when its time-out wakes it, not once a millisecond.
    QCoreApplication::processEvents();
    int looks = 0;
    QElapsedTimer t;
    t.start();
    // The condition never turns true, so the call returns false after 60; the limit of 6 looks
    // rules out checking once a millisecond.
    EXPECT_FALSE(QelWaitUntil([&] { return ++looks < 0; }, 60));
    EXPECT_GE(t.elapsed(), 59);
    EXPECT_LE(looks, 6);
}

TEST(QelProcess, PrimaryButtonState)
{
    QWidget w;
    w.resize(50, 50);
    w.show();
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(QelIsKeyDown(VK_LBUTTON));
    EXPECT_FALSE(QelIsKeyDown(VK_RBUTTON));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(QelIsKeyDown(VK_LBUTTON));
    EXPECT_TRUE(QelAllowWindowMessage(1137, false));
}

TEST(QelFiles, FoldersSizesAndVersions)
{
    EXPECT_TRUE(QelGetAppFolder().endsWith('/'));
    EXPECT_TRUE(QelGetTempFolder().endsWith('/'));

    QByteArray data(1234, 'x');
    QBuffer buf(&data);
    // A device that is not open, or a null pointer, gives -1. An open one reports its full size
    // without moving the position.
    EXPECT_EQ(QelFileSize(&buf), -1); // not open
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    buf.seek(100);
    EXPECT_EQ(QelFileSize(&buf), 1234);
    EXPECT_EQ(buf.pos(), 100);
    EXPECT_EQ(QelFileSize(nullptr), -1);

    EXPECT_FALSE(QelGetFileVersion().isEmpty());
    EXPECT_EQ(QelGetFileVersion(QCoreApplication::applicationFilePath()), QelGetFileVersion());
    // A file that carries no version gives an empty string.
    EXPECT_EQ(QelGetFileVersion("/bin/sh"), "");
}

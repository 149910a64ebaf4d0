#include "platform/instance_lock.h"
#include "tests/support/disk_full.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <unistd.h>

// flock locks belong to an open file: two InstanceLock objects of one process
// contend like two processes.
TEST(InstanceLock, WaitsForTheHolderAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(".quorvex.lock");
    InstanceLock first, second;
    ASSERT_EQ(first.AcquireWithin(path, 0, "/home/me/config/"), InstanceLock::Wait::Taken);

    pid_t holder = 0;
    QString note;
    EXPECT_TRUE(InstanceLock::IsHeldElsewhere(path, &holder, &note));
    EXPECT_EQ(holder, getpid());
    EXPECT_EQ(note, "/home/me/config/");

    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(second.AcquireWithin(path, 100), InstanceLock::Wait::Busy);
    EXPECT_GE(waited.elapsed(), 100);
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_EQ(second.AcquireWithin(path, 100), InstanceLock::Wait::Taken);
    EXPECT_TRUE(InstanceLock::IsHeldElsewhere(path, &holder, &note));
    EXPECT_TRUE(note.isEmpty()) << "the new holder left no note";
}

TEST(InstanceLock, AFolderWithoutRoomForTheLockFile)
{
    QTemporaryDir dir;
    InstanceLock lock;
    EXPECT_EQ(lock.AcquireWithin(dir.filePath("no/such/folder/.lock"), 1000), InstanceLock::Wait::Unavailable);
}

// The lock is what counts; a disk too full to record our id does not undo it.
TEST(InstanceLock, IsTakenOnAFullDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(".lock");
    InstanceLock lock;
    {
        ScopedDiskFull full(0);
        ASSERT_TRUE(full.Active());
        EXPECT_TRUE(lock.TryAcquire(path, "note"));
    }
    pid_t holder = -1;
    EXPECT_TRUE(InstanceLock::IsHeldElsewhere(path, &holder));
    EXPECT_EQ(holder, 0) << "unknown, not a wrong one";
}

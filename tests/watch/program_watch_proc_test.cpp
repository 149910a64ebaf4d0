// The /proc source with real processes: copies of sleep under names of our
// own, so that other processes on the machine do not count.
#include "platform/program_watch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class ProcWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = QFileInfo(dir.path()).canonicalFilePath() + "/";
        watch = CreateProcProgramWatch();
        ASSERT_EQ(watch->SourceName(), "proc");
        watch->SetListener([this](const ProgramEvent& e) {
            if (e.executable.startsWith(folder))
                events.push_back(e);
        });
    }
    void TearDown() override
    {
        for (auto& p : processes) {
            p->kill();
            p->waitForFinished();
        }
    }
    // Starts a copy of sleep named `name`; its process id.
    pid_t Launch(const QString& name)
    {
        const QString program = folder + name;
        if (!QFile::exists(program)) {
            EXPECT_TRUE(QFile::copy("/bin/sleep", program));
        }
        auto p = std::make_unique<QProcess>();
        p->start(program, {"30"});
        EXPECT_TRUE(p->waitForStarted());
        const pid_t pid = static_cast<pid_t>(p->processId());
        processes.push_back(std::move(p));
        return pid;
    }
    int Reports(pid_t pid) const
    {
        int n = 0;
        for (const ProgramEvent& e : events)
            n += e.pid == pid ? 1 : 0;
        return n;
    }
    bool WaitForReport(pid_t pid) const
    {
        return QTest::qWaitFor([&] { return Reports(pid) > 0; }, 5000);
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProgramWatch> watch;
    std::vector<ProgramEvent> events;
    std::vector<std::unique_ptr<QProcess>> processes;
};

} // namespace

TEST_F(ProcWatch, NewProcessIsReportedOnceWithItsExecutable)
{
    watch->SetActive(true);
    const pid_t pid = Launch("frag");
    ASSERT_TRUE(WaitForReport(pid));
    EXPECT_EQ(events.front().kind, ProgramEventKind::Started);
    EXPECT_EQ(events.front().executable, folder + "frag");
    // Further scans leave it alone.
    QTest::qWait(2300);
    EXPECT_EQ(Reports(pid), 1);
}

TEST_F(ProcWatch, WhatRanBeforeOrDuringAPauseIsNeverReported)
{
    // Start times are kept in ticks of 10 ms; a process in the tick of a
    // switch may go either way, so the processes keep clear of them.
    const pid_t before = Launch("early");
    QTest::qWait(30);
    watch->SetActive(true);
    watch->SetActive(false);
    QTest::qWait(30);
    const pid_t during = Launch("paused");
    QTest::qWait(30);
    watch->SetActive(true);
    const pid_t after = Launch("late");
    ASSERT_TRUE(WaitForReport(after));
    EXPECT_EQ(Reports(before), 0);
    EXPECT_EQ(Reports(during), 0);
}

TEST_F(ProcWatch, ProcessStartedJustBeforeAPauseIsStillReported)
{
    watch->SetActive(true);
    const pid_t pid = Launch("quick");
    // Within the second, before any scan saw it.
    watch->SetActive(false);
    EXPECT_TRUE(WaitForReport(pid));
    QTest::qWait(30); // clear of the pause's tick
    const pid_t during = Launch("paused");
    QTest::qWait(1300);
    EXPECT_EQ(Reports(during), 0);
}

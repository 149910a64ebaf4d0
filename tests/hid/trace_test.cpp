#include "platform/hid/hid_trace.h"
#include "tests/support/trace_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList FileLines(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty())
            lines << QString::fromUtf8(l).section(' ', 1); // without the time
    return lines;
}

} // namespace

// A picture polling the same colours writes one line and a count, not one
// line per poll; the reader of the tests sees every poll again.
TEST(HidTrace, RunsOfIdenticalLinesAreWrittenOnceWithACount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trace.txt");
    HidTrace trace;
    ASSERT_TRUE(trace.Open(path));
    const uint8_t colours[] = {19, 0x10, 0x20};
    const uint8_t other[] = {19, 0x11, 0x20};
    for (int i = 0; i < 5; ++i)
        trace.Log("/dev/hidraw3", false, "feature", colours, sizeof colours);
    trace.Log("/dev/hidraw3", false, "feature", other, sizeof other);
    trace.Log("/dev/hidraw3", false, "feature", colours, sizeof colours);
    trace.Log("/dev/hidraw3", false, "feature", colours, sizeof colours);
    trace.Note("/dev/hidraw3", "removed");
    trace.Close();

    EXPECT_EQ(FileLines(path), (QStringList{"hidraw3 <- feature 19 10 20", "hidraw3 -- same line 4 more times",
                                            "hidraw3 <- feature 19 11 20", "hidraw3 <- feature 19 10 20",
                                            "hidraw3 -- same line 1 more times", "hidraw3 -- removed"}));
    const std::vector<TraceLine> lines = ReadTrace(path);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4].text, "hidraw3 <- feature 19 10 20");
    EXPECT_EQ(lines[5].text, "hidraw3 <- feature 19 11 20");
    EXPECT_EQ(lines[8].note, "removed");
}

// A long run is written out in pieces, so a trace that someone is watching
// does not fall silent while the program polls.
TEST(HidTrace, LongRunsAreWrittenOutInPieces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trace.txt");
    HidTrace trace;
    ASSERT_TRUE(trace.Open(path));
    const uint8_t report[] = {19, 1};
    for (int i = 0; i <= HidTrace::MAX_REPEATS_HELD; ++i)
        trace.Log("sim:keyboard", false, "feature", report, sizeof report);
    EXPECT_EQ(FileLines(path).size(), 2) << "the count is written without waiting for another line";
    EXPECT_EQ(ReadTrace(path).size(), size_t(HidTrace::MAX_REPEATS_HELD) + 1);
}

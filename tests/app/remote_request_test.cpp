/*
 * Runs a real SingleInstance and sends it remote requests through
 * SingleInstance::SendRemoteRequest. It also checks the framing and JSON decoding those requests
 * use. The fixture's handler echoes the request words and records each request it receives. This
 * lets a test see both the reply and whether the handler ran at all.
 */
#include "app/core/remote_request.h"
#include "app/core/single_instance.h"

#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// A running instance in this process and quorvexctl's side on a thread of
// its own, since the client waits while the instance answers on the event loop.
class RemoteRequests : public ::testing::Test {
protected:
    // The handler answers exit code 0 with the words joined by spaces, for example "profile select
    // 3". Each request it receives is kept in seen.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(instance.Start(dir.filePath("lock"), dir.filePath("sock")));
        instance.SetRemoteHandler([this](const RemoteRequest& request) {
            seen.push_back(request);
            RemoteReply reply;
            reply.ExitCode = 0;
            reply.Data = QJsonObject{{"words", request.Words.join(u' ')}};
            return reply;
        });
    }
    // The client blocks until it has a reply, so it runs on its own thread. This thread keeps
    // processing events so the instance can answer. The 15 second loop outlasts the client's 10
    // second timeout, so the client's own limit ends first. reply and error are read only after
    // join.
    std::optional<RemoteReply> Send(const RemoteRequest& request, QString* error)
    {
        std::optional<RemoteReply> reply;
        std::atomic<bool> done{false};
        const QString socket = dir.filePath("sock");
        std::thread client([&] {
            reply = SingleInstance::SendRemoteRequest(request, 10000, error, socket);
            done = true;
        });
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
        return reply;
    }

    QTemporaryDir dir;
    SingleInstance instance;
    std::vector<RemoteRequest> seen;
};

TEST_F(RemoteRequests, SameUserGetsTheProgramsAnswer)
{
    QString error;
    const auto reply = Send({{"profile", "select", "3"}, false}, &error);
    ASSERT_TRUE(reply) << error.toStdString();
    EXPECT_EQ(reply->ExitCode, 0);
    EXPECT_EQ(reply->Data.toObject().value("words").toString(), "profile select 3");
    // The handler ran exactly once, with the words exactly as sent.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Words, QStringList({"profile", "select", "3"}));
}

TEST_F(RemoteRequests, AnotherUserIsRefusedBeforeAnythingRuns)
{
    // Reporting the peer's user as our own plus one makes every connection look like another
    // user's. The request must fail before the handler runs.
    instance.SetPeerUidSource([](qintptr) { return static_cast<long>(geteuid()) + 1; });
    QString error;
    EXPECT_FALSE(Send({{"profile", "select", "3"}, false}, &error));
    EXPECT_TRUE(error.contains("refused")) << error.toStdString();
    EXPECT_TRUE(seen.empty());

    // A peer whose user cannot be told is no better.
    instance.SetPeerUidSource([](qintptr) { return -1L; });
    EXPECT_FALSE(Send({{"list"}, false}, &error));
    EXPECT_TRUE(seen.empty());
}

TEST(RemoteFrames, BodiesAndRepliesAreCheckedBeforeUse)
{
    bool bad = false;
    // Incomplete: wait for more.
    EXPECT_FALSE(Unframe(QByteArray::fromHex("0500000061"), &bad));
    EXPECT_FALSE(bad);
    EXPECT_FALSE(Unframe(QByteArray::fromHex("0500"), &bad));
    EXPECT_FALSE(bad);
    // A length past the bound is never buffered.
    EXPECT_FALSE(Unframe(QByteArray::fromHex("ffffff7f"), &bad));
    EXPECT_TRUE(bad);
    // Unframe undoes Frame exactly.
    EXPECT_EQ(Unframe(Frame("abc"), &bad).value_or(QByteArray()), QByteArray("abc"));

    // words must be an array of strings. An array of numbers, a bare string and text that is not
    // JSON are all rejected.
    EXPECT_FALSE(DecodeRemoteBody("{\"words\": [1, 2]}"));
    EXPECT_FALSE(DecodeRemoteBody("{\"words\": \"list\"}"));
    EXPECT_FALSE(DecodeRemoteBody("not json"));
    // Encoding and decoding keep both the words and the Preview flag.
    const auto request = DecodeRemoteBody(EncodeRemoteBody({{"keyboard", "set", "effect=wave"}, true}));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Words, QStringList({"keyboard", "set", "effect=wave"}));
    EXPECT_TRUE(request->Preview);

    // A reply without an exit code is rejected and marks the stream bad.
    EXPECT_FALSE(DecodeRemoteReply(Frame("{\"data\": {}}"), &bad)); // no exit code
    EXPECT_TRUE(bad);
}

} // namespace

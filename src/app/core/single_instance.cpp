#include "app/core/single_instance.h"

#include "platform/le_bytes.h"
#include "platform/qel_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int MESSAGE_BYTES = 8; // cookie (32), message number (16), command word (16)

QByteArray Message(int number, uint16_t word)
{
    std::vector<uint8_t> out;
    qv::LeWriter w(out);
    w.u32(GuardCookie);
    w.u16(static_cast<uint16_t>(number));
    w.u16(word);
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

constexpr char EXIT_NOW = 0;
constexpr char EXIT_DEFERRED = 1;

// With `deferred`, the running copy's answer to an exit request is read too.
bool Send(const QString& socketPath, const QByteArray& message, bool* deferred = nullptr)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(message);
    const bool ok = socket.waitForBytesWritten(2000);
    if (ok && deferred) {
        char answer = EXIT_NOW;
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(2000))
            socket.getChar(&answer);
        *deferred = answer == EXIT_DEFERRED;
    }
    socket.disconnectFromServer();
    return ok;
}

// The real user id of a process, from /proc; -1 when unreadable.
long ProcessUid(pid_t pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Uid:"))
            return line.mid(4).simplified().split(' ').value(0).toLong();
    return -1;
}

// The user id of the peer of a local socket, as the kernel knows it; -1 when unknown.
long KernelPeerUid(qintptr descriptor)
{
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0)
        return -1;
    return static_cast<long>(peer.uid);
}

const char* const DEADLINE_TIMER = "qv-deadline";
const char* const RECEIVED = "qv-received";
const char* const REQUEST_TAKEN = "qv-request-taken";

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

bool SingleInstance::Start(const QString& lockPath, const QString& socketPath, const QString& configFolder)
{
    if (!lock_.TryAcquire(lockPath, configFolder))
        return false;
    // We hold the lock, so nobody listens: a socket file is a crash's leftover.
    QLocalServer::removeServer(socketPath);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    if (!server_->listen(socketPath))
        qWarning("Cannot listen on %s: %s", qPrintable(socketPath), qPrintable(server_->errorString()));
    return true;
}

void SingleInstance::OnConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        const long uid = peerUid_ ? peerUid_(socket->socketDescriptor()) : KernelPeerUid(socket->socketDescriptor());
        if (uid < 0 || uid != static_cast<long>(geteuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never completes its message is dropped.
        auto* deadline = new QTimer(socket);
        deadline->setObjectName(QLatin1String(DEADLINE_TIMER));
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
        deadline->start(2000);
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void SingleInstance::OnReadable(QLocalSocket* socket)
{
    if (socket->property(REQUEST_TAKEN).toBool())
        return;
    // Parts of a message may arrive apart; what came so far waits on the socket.
    const QByteArray buffer = socket->property(RECEIVED).toByteArray() + socket->readAll();
    if (buffer.size() < MESSAGE_BYTES) {
        socket->setProperty(RECEIVED, buffer);
        return;
    }
    qv::LeReader r(reinterpret_cast<const uint8_t*>(buffer.constData()), MESSAGE_BYTES);
    const uint32_t cookie = r.u32();
    const uint16_t number = r.u16();
    const uint16_t word = r.u16();
    if (r.ok() && cookie == GuardCookie && number == MSG_CTL_REQUEST && word == CommandWordCtl) {
        if (!TakeRemoteRequest(socket, buffer))
            socket->setProperty(RECEIVED, buffer);
        return;
    }
    const bool exitRequest =
        r.ok() && cookie == GuardCookie && number == MSG_CLOSE_REQUEST &&
        (word == CommandWordClose || word == CommandWordCloseDelete);
    if (exitRequest) {
        // The requester ends a copy that does not leave in time, unless it
        // hears that the copy will leave once it may.
        socket->putChar(exitDeferred_ && exitDeferred_() ? EXIT_DEFERRED : EXIT_NOW);
        socket->flush();
        socket->disconnectFromServer();
    } else {
        socket->abort();
    }
    if (!r.ok() || cookie != GuardCookie)
        return;
    // Like posted messages: handled on the event loop, never inside the read.
    if (number == MSG_SHOW_WINDOW && word == CommandWordClose)
        QTimer::singleShot(0, this, [this] { emit ShowRequested(); });
    else if (number == MSG_CLOSE_REQUEST && (word == CommandWordClose || word == CommandWordCloseDelete))
        QTimer::singleShot(0, this, [this, word] { emit CloseRequested(word == CommandWordCloseDelete); });
}

bool SingleInstance::TakeRemoteRequest(QLocalSocket* socket, const QByteArray& buffer)
{
    bool bad = false;
    const std::optional<QByteArray> body = Unframe(buffer.mid(MESSAGE_BYTES), &bad);
    if (bad) {
        socket->abort();
        return true;
    }
    if (!body)
        return false;
    socket->setProperty(REQUEST_TAKEN, true);
    socket->setProperty(RECEIVED, QVariant());
    // A command may take longer than a message to carry out; the peer waits.
    if (auto* deadline = socket->findChild<QTimer*>(QLatin1String(DEADLINE_TIMER)))
        deadline->stop();
    const std::optional<RemoteRequest> request = DecodeRemoteBody(*body);
    QPointer<QLocalSocket> peer(socket);
    QTimer::singleShot(0, this, [this, peer, request] {
        RemoteReply reply;
        if (!request)
            reply.Errors << QStringLiteral("the program could not read the request");
        else if (!remoteHandler_)
            reply.Errors << QStringLiteral("the program does not take requests now");
        else
            reply = remoteHandler_(*request);
        // The peer may have given up meanwhile.
        if (!peer)
            return;
        peer->write(EncodeRemoteReply(reply));
        peer->flush();
        peer->disconnectFromServer();
    });
    return true;
}

std::optional<RemoteReply> SingleInstance::SendRemoteRequest(const RemoteRequest& request, int timeoutMs,
                                                            QString* error, const QString& socketPath)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000))
        return fail(QStringLiteral("the running program cannot be reached (%1)").arg(socket.errorString()));
    socket.write(Message(MSG_CTL_REQUEST, CommandWordCtl) + Frame(EncodeRemoteBody(request)));
    // A program that refuses the peer closes the connection at once, which
    // can come before the request is even written.
    if (!socket.waitForBytesWritten(2000))
        return fail(socket.state() != QLocalSocket::ConnectedState
                        ? QStringLiteral("the running program refused the request")
                        : QStringLiteral("the request could not be sent to the running program"));
    QElapsedTimer waited;
    waited.start();
    QByteArray received;
    for (;;) {
        received += socket.readAll();
        bool bad = false;
        if (std::optional<RemoteReply> reply = DecodeRemoteReply(received, &bad))
            return reply;
        if (bad)
            return fail(QStringLiteral("the running program's answer cannot be read"));
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            return fail(QStringLiteral("the running program refused the request"));
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0)
            return fail(QStringLiteral("the running program did not answer within %1 s").arg(timeoutMs / 1000));
        socket.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 500)));
    }
}

bool SingleInstance::IsProgramRunning(pid_t* pid, QString* configFolder, const QString& lockPath)
{
    return InstanceLock::IsHeldElsewhere(lockPath, pid, configFolder);
}

SingleInstance::Result SingleInstance::RequestShow(const QString& socketPath)
{
    return Send(socketPath, Message(MSG_SHOW_WINDOW, CommandWordClose)) ? Result::Delivered : Result::Failed;
}

bool SingleInstance::IsOurProgram(pid_t pid)
{
    if (pid <= 0 || ProcessUid(pid) != static_cast<long>(getuid()))
        return false;
    const QString exe = QFileInfo(QString("/proc/%1/exe").arg(pid)).canonicalFilePath();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !exe.isEmpty() && exe == self;
}

SingleInstance::Result SingleInstance::RequestExit(bool deleteSettings, int timeoutMs, const QString& lockPath,
                                                   const QString& socketPath)
{
    pid_t pid = 0;
    if (!InstanceLock::IsHeldElsewhere(lockPath, &pid))
        return Result::NobodyRunning;
    if (pid == getpid())
        return Result::Failed;
    // Holding the process by handle first: its id cannot be reused under us.
    std::unique_ptr<QelProcessHandle> process = QelOpenProcess(pid);
    const QByteArray request =
        Message(MSG_CLOSE_REQUEST, deleteSettings ? CommandWordCloseDelete : CommandWordClose);
    bool deferred = false;
    const bool sent = Send(socketPath, request, &deferred);
    if (!process)
        return sent ? Result::Delivered : Result::Failed;
    // Ending a copy while it writes a keyboard's firmware would leave the
    // keyboard without any: as long as it says it is still at it, it is
    // given another wait. A copy too stuck to answer is not.
    for (int waits = 0;; ++waits) {
        if (!QelWindow_IsProcessExist(process.get(), timeoutMs))
            return Result::Delivered;
        if (!deferred || waits >= MAX_DEFERRED_WAITS)
            break;
        deferred = false;
        Send(socketPath, request, &deferred);
    }
    if (!IsOurProgram(pid))
        return Result::Failed;
    syscall(SYS_pidfd_send_signal, process->Fd(), SIGKILL, nullptr, 0);
    QelWindow_IsProcessExist(process.get(), 2000);
    return Result::Terminated;
}

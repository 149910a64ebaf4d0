// One running copy per user. The first copy holds the instance lock and
// listens on a local socket in the user's private runtime folder; a later
// copy sends its request there (show the window, or exit) and ends. Requests
// carry the guard cookie and a command word, and are accepted only from a
// process of the same user.
#pragma once

#include "app/core/remote_request.h"
#include "platform/instance_lock.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// The private messages between instances and their guard words.
constexpr int MSG_CLOSE_REQUEST = 1135;
constexpr int MSG_SHOW_WINDOW = 1137;
constexpr uint32_t GuardCookie = 0x5156384Bu; // "K8VQ"
constexpr uint16_t CommandWordClose = 0xC105;
constexpr uint16_t CommandWordCloseDelete = 0xC1DE;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running instance: takes the lock, clears a socket left by
    // a crashed copy and listens. False when another copy holds the lock.
    // The configuration folder is left in the lock for the command-line tool,
    // which must not change the files of a running program.
    bool Start(const QString& lockPath = InstanceLock::LockPath(),
               const QString& socketPath = InstanceLock::SocketName(), const QString& configFolder = QString());
    // Whether the program runs, its process id and the configuration folder
    // it uses (empty when it did not say).
    static bool IsProgramRunning(pid_t* pid, QString* configFolder,
                                 const QString& lockPath = InstanceLock::LockPath());
    bool IsRunningInstance() const { return lock_.IsHeld(); }
    // While this holds, exit requests are answered "deferred": the running
    // copy will leave, but not now (it is writing a keyboard's firmware).
    void SetExitDeferred(std::function<bool()> deferred) { exitDeferred_ = std::move(deferred); }
    // Answers quorvexctl's requests (run on the event loop, like the other
    // messages). Without one, requests get a refusal.
    using RemoteHandler = std::function<RemoteReply(const RemoteRequest&)>;
    void SetRemoteHandler(RemoteHandler handler) { remoteHandler_ = std::move(handler); }
    // The user id of the process at the other end of a connection, -1 when
    // unknown. Replaceable for tests; by default the kernel's word (SO_PEERCRED).
    using PeerUidSource = std::function<long(qintptr socketDescriptor)>;
    void SetPeerUidSource(PeerUidSource source) { peerUid_ = std::move(source); }

    enum class Result { Delivered, NobodyRunning, Failed, Terminated };

    // Sent by a second copy. Show: the running copy brings its window up.
    static Result RequestShow(const QString& socketPath = InstanceLock::SocketName());
    // quorvexctl: asks the running copy to carry out a command and waits up
    // to timeoutMs for its reply. Nothing, with the reason in *error, when
    // nobody answers or the request was refused.
    static std::optional<RemoteReply> SendRemoteRequest(const RemoteRequest& request, int timeoutMs,
                                                        QString* error,
                                                        const QString& socketPath = InstanceLock::SocketName());
    // Exit (and maybe delete the settings): waits up to timeoutMs for the
    // running copy to end; a copy that does not is terminated, but only when
    // its process id comes from our lock file and it is this program run by
    // this user. A copy that answers the request as deferred is asked again
    // after each wait instead, for up to MAX_DEFERRED_WAITS waits.
    static Result RequestExit(bool deleteSettings, int timeoutMs = 10000,
                              const QString& lockPath = InstanceLock::LockPath(),
                              const QString& socketPath = InstanceLock::SocketName());

    // Whether a process is this program, run by this user (its executable
    // is ours and its real user id is ours).
    static bool IsOurProgram(pid_t pid);

    static constexpr int MAX_DEFERRED_WAITS = 30;

signals:
    void ShowRequested();
    void CloseRequested(bool deleteSettings);

private:
    void OnConnection();
    void OnReadable(QLocalSocket* socket);
    // Takes a complete request off the socket: false while more is to come.
    bool TakeRemoteRequest(QLocalSocket* socket, const QByteArray& buffer);

    InstanceLock lock_;
    QLocalServer* server_ = nullptr;
    std::function<bool()> exitDeferred_;
    RemoteHandler remoteHandler_;
    PeerUidSource peerUid_;
};

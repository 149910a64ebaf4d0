// quorvexctl's requests to the running program and the program's replies, as
// they travel over the single instance's local socket.
//
// A request is the usual 8-byte private message (guard cookie, message
// number MSG_CTL_REQUEST, command word CommandWordCtl) followed by a 32-bit
// length and that many bytes of JSON: {"words": [...], "preview": bool}.
// The reply is a 32-bit length and JSON: {"exit": n, "data": object or
// array, "empty": text, "errors": [...], "notes": [...]}. Lengths are
// little-endian and bounded, so a peer cannot make the other side buffer
// without end.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

constexpr int MSG_CTL_REQUEST = 1140;
constexpr uint16_t CommandWordCtl = 0xC7C1;
constexpr uint32_t MAX_REMOTE_PAYLOAD = 64 * 1024;

struct RemoteRequest {
    QStringList Words; // the command, e.g. {"profile", "select", "3"}
    bool Preview = false;
};

struct RemoteReply {
    int ExitCode = 1;
    QJsonValue Data;   // what the command prints: an object or an array
    QString EmptyText; // printed for an empty array
    QStringList Errors;
    QStringList Notes;
};

// The JSON body of a request (without the 8-byte message in front).
QByteArray EncodeRemoteBody(const RemoteRequest& request);
std::optional<RemoteRequest> DecodeRemoteBody(const QByteArray& json);

// A reply with its length in front.
QByteArray EncodeRemoteReply(const RemoteReply& reply);
// The reply from the bytes read so far: nothing while they are incomplete;
// *bad is set when they can never become a reply.
std::optional<RemoteReply> DecodeRemoteReply(const QByteArray& bytes, bool* bad);

// A length-prefixed frame: 32-bit length, then the bytes.
QByteArray Frame(const QByteArray& body);
// The frame's body once the bytes hold it all; *bad for a length over the bound.
std::optional<QByteArray> Unframe(const QByteArray& bytes, bool* bad);

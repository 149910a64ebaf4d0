/*
 * Encodes requests and replies between quorvexctl and the running program. EncodeRemoteBody gives
 * a request's bare compact JSON holding the words and the preview flag. Replies are framed by
 * Frame as a four-byte little-endian length followed by their JSON. Decoding returns nullopt for
 * anything of the wrong shape, and the bad flag tells a malformed or oversized reply apart from
 * one whose bytes are still incomplete.
 */
#include "app/core/remote_request.h"

#include "platform/le_bytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

QByteArray Frame(const QByteArray& body)
{
    // A 10-byte body gives the bytes 0a 00 00 00 followed by the body.
    std::vector<uint8_t> head;
    qv::LeWriter w(head);
    w.u32(static_cast<uint32_t>(body.size()));
    return QByteArray(reinterpret_cast<const char*>(head.data()), static_cast<qsizetype>(head.size())) + body;
}

std::optional<QByteArray> Unframe(const QByteArray& bytes, bool* bad)
{
    if (bad)
        *bad = false;
    qv::LeReader r(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    // Fewer than four bytes is not a fault: the result is nullopt and bad stays false.
    const uint32_t length = r.u32();
    if (!r.ok())
        return std::nullopt;
    // An oversized length sets bad at once, without waiting for the body.
    if (length > MAX_REMOTE_PAYLOAD) {
        if (bad)
            *bad = true;
        return std::nullopt;
    }
    // A body shorter than its length gives nullopt with bad false. Any bytes past the body are
    // left out by mid.
    if (bytes.size() - 4 < static_cast<qsizetype>(length))
        return std::nullopt;
    return bytes.mid(4, static_cast<qsizetype>(length));
}

QByteArray EncodeRemoteBody(const RemoteRequest& request)
{
    return QJsonDocument(QJsonObject{{"words", QJsonArray::fromStringList(request.Words)},
                                     {"preview", request.Preview}})
        .toJson(QJsonDocument::Compact);
}

std::optional<RemoteRequest> DecodeRemoteBody(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue words = doc.object().value("words");
    if (!words.isArray())
        return std::nullopt;
    RemoteRequest request;
    for (const QJsonValue& w : words.toArray()) {
        if (!w.isString())
            return std::nullopt;
        request.Words << w.toString();
    }
    // A missing or non-boolean preview reads as false.
    request.Preview = doc.object().value("preview").toBool();
    return request;
}

QByteArray EncodeRemoteReply(const RemoteReply& reply)
{
    return Frame(QJsonDocument(QJsonObject{{"exit", reply.ExitCode},
                                           {"data", reply.Data},
                                           {"empty", reply.EmptyText},
                                           {"errors", QJsonArray::fromStringList(reply.Errors)},
                                           {"notes", QJsonArray::fromStringList(reply.Notes)}})
                     .toJson(QJsonDocument::Compact));
}

std::optional<RemoteReply> DecodeRemoteReply(const QByteArray& bytes, bool* bad)
{
    const std::optional<QByteArray> body = Unframe(bytes, bad);
    if (!body)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &error);
    // A complete frame whose JSON is not an object with a numeric exit is marked bad, unlike a
    // frame that is still short.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value("exit").isDouble()) {
        if (bad)
            *bad = true;
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    RemoteReply reply;
    reply.ExitCode = o.value("exit").toInt();
    reply.Data = o.value("data");
    reply.EmptyText = o.value("empty").toString();
    // Missing errors or notes arrays give empty lists, and non-string entries become empty
    // strings.
    for (const QJsonValue& e : o.value("errors").toArray())
        reply.Errors << e.toString();
    for (const QJsonValue& n : o.value("notes").toArray())
        reply.Notes << n.toString();
    return reply;
}

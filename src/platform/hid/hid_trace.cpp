/*
 * Writes trace lines to the file opened by Open, with times counted from that Open. Log builds
 * each line and holds back repeats of the previous one by counting them. FlushRepeats writes that
 * count as a note before any other line and on Close.
 */
#include "platform/hid/hid_trace.h"

#include "platform/qel_tick.h"

#include <QFileInfo>

bool HidTrace::Open(const QString& path)
{
    // Closing first writes any held repeat count into the previous file.
    Close();
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    start_ = QelGetTickCount();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void HidTrace::Close()
{
    FlushRepeats();
    lastDevice_.clear();
    lastBody_.clear();
    file_.close();
}

void HidTrace::Log(const QString& device, bool toDevice, const char* type, const uint8_t* data, size_t length,
                   bool ok)
{
    if (!file_.isOpen())
        return;
    QByteArray body = QByteArray(toDevice ? "-> " : "<- ") + type + ' ';
    // The first byte, the report id, is written in decimal and the rest in hex; no data at all
    // gives "-".
    body += length > 0 ? QByteArray::number(data[0]) : QByteArray("-");
    if (!ok)
        body += " FAILED";
    for (size_t i = 1; i < length; ++i) {
        static const char hex[] = "0123456789abcdef";
        body += ' ';
        body += hex[data[i] >> 4];
        body += hex[data[i] & 15];
    }
    const QByteArray name = QFileInfo(device).fileName().toUtf8();
    if (name == lastDevice_ && body == lastBody_) {
        if (++repeats_ >= MAX_REPEATS_HELD)
            FlushRepeats();
        return;
    }
    FlushRepeats();
    Write(name, body);
    lastDevice_ = name;
    lastBody_ = body;
}

void HidTrace::Note(const QString& device, const QString& text)
{
    if (!file_.isOpen())
        return;
    FlushRepeats();
    Write(QFileInfo(device).fileName().toUtf8(), "-- " + text.toUtf8());
    // Cleared so the first report after a note is written in full rather than counted as a repeat.
    lastBody_.clear();
}

void HidTrace::Write(const QByteArray& device, const QByteArray& body)
{
    file_.write(QByteArray::number(QelTicksSince(start_)) + ' ' + device + ' ' + body + '\n');
    // Flushed after each line so the file stays current while tracing goes on.
    file_.flush();
}

void HidTrace::FlushRepeats()
{
    if (repeats_ == 0 || !file_.isOpen())
        return;
    Write(lastDevice_, "-- same line " + QByteArray::number(repeats_) + " more times");
    repeats_ = 0;
}

#include "platform/hid/hid_trace.h"

#include "platform/qel_tick.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The count is padded to this many digits so that rewriting it in place
// never changes the line's length.
constexpr int COUNT_WIDTH = 10;

} // namespace

bool HidTrace::Open(const QString& path)
{
    Close();
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    start_ = QelGetTickCount();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void HidTrace::Close()
{
    lastDevice_.clear();
    lastBody_.clear();
    repeats_ = 0;
    repeatLineAt_ = -1;
    file_.close();
}

void HidTrace::Log(const QString& device, bool toDevice, const char* type, const uint8_t* data, size_t length,
                   bool ok)
{
    if (!file_.isOpen())
        return;
    QByteArray body = QByteArray(toDevice ? "-> " : "<- ") + type + ' ';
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
        ++repeats_;
        WriteRepeatCount();
        return;
    }
    repeats_ = 0;
    repeatLineAt_ = -1;
    Write(name, body);
    lastDevice_ = name;
    lastBody_ = body;
}

void HidTrace::Note(const QString& device, const QString& text)
{
    if (!file_.isOpen())
        return;
    Write(QFileInfo(device).fileName().toUtf8(), "-- " + text.toUtf8());
    lastBody_.clear();
    repeats_ = 0;
    repeatLineAt_ = -1;
}

void HidTrace::Write(const QByteArray& device, const QByteArray& body)
{
    file_.write(QByteArray::number(QelTicksSince(start_)) + ' ' + device + ' ' + body + '\n');
    file_.flush();
}

void HidTrace::WriteRepeatCount()
{
    if (repeatLineAt_ < 0) {
        repeatLineAt_ = file_.size();
        repeatPrefix_ = QByteArray::number(QelTicksSince(start_)) + ' ' + lastDevice_;
    }
    const QByteArray count = QByteArray::number(repeats_);
    const QByteArray line = repeatPrefix_ + " -- same line " + count + " more times" +
                            QByteArray(std::max<qsizetype>(0, COUNT_WIDTH - count.size()), ' ') + '\n';
    file_.seek(repeatLineAt_);
    file_.write(line);
    file_.flush();
}

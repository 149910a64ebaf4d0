#include "platform/hid/hid_trace.h"

#include "platform/qel_tick.h"

#include <QFileInfo>

bool HidTrace::Open(const QString& path)
{
    file_.close();
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    start_ = QelGetTickCount();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void HidTrace::Log(const QString& device, bool toDevice, const char* type, const uint8_t* data, size_t length,
                   bool ok)
{
    if (!file_.isOpen())
        return;
    QByteArray line = QByteArray::number(QelTicksSince(start_)) + ' ' + QFileInfo(device).fileName().toUtf8() +
                      (toDevice ? " -> " : " <- ") + type + ' ';
    line += length > 0 ? QByteArray::number(data[0]) : QByteArray("-");
    if (!ok)
        line += " FAILED";
    for (size_t i = 1; i < length; ++i) {
        static const char hex[] = "0123456789abcdef";
        line += ' ';
        line += hex[data[i] >> 4];
        line += hex[data[i] & 15];
    }
    line += '\n';
    file_.write(line);
    file_.flush();
}

void HidTrace::Note(const QString& device, const QString& text)
{
    if (!file_.isOpen())
        return;
    file_.write(QByteArray::number(QelTicksSince(start_)) + ' ' + QFileInfo(device).fileName().toUtf8() + " -- " +
                text.toUtf8() + '\n');
    file_.flush();
}

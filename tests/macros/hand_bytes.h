// Record and file bytes written out by hand, offset by offset, so that the
// tests compare the program's readers and writers against the layouts
// themselves rather than against each other.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace hand {

inline void Put8(QByteArray& b, int offset, uint8_t v)
{
    b[offset] = static_cast<char>(v);
}

inline void Put16(QByteArray& b, int offset, uint16_t v)
{
    Put8(b, offset, static_cast<uint8_t>(v & 0xFF));
    Put8(b, offset + 1, static_cast<uint8_t>(v >> 8));
}

inline uint16_t Get16(const QByteArray& b, int offset)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[offset]) | (static_cast<uint8_t>(b[offset + 1]) << 8));
}

// The plain 16-bit byte sum from start, carry dropped.
inline uint16_t Sum(uint16_t start, const QByteArray& b, int from, int to)
{
    uint16_t sum = start;
    for (int i = from; i < to; ++i)
        sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(b[i]));
    return sum;
}

inline void PutName(QByteArray& b, int offset, const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        Put16(b, offset + 2 * static_cast<int>(i), name[i].unicode());
}

// A 300-byte macro record: the name, Times 1, delays recorded after,
// FixedDelay 20, played Times times, kind 8, function 7, repeat 1, and the
// steps given.
inline QByteArray MacroRecord(const QString& name, std::initializer_list<uint16_t> steps)
{
    QByteArray b(300, '\0');
    PutName(b, 0, name);
    Put8(b, 32, 1);
    Put8(b, 33, 0x05);
    Put8(b, 34, 20);
    Put8(b, 38, 1);
    Put8(b, 46, 8);
    Put8(b, 47, 7);
    Put8(b, 48, 1);
    Put8(b, 49, static_cast<uint8_t>(steps.size()));
    int at = 50;
    for (uint16_t w : steps) {
        Put16(b, at, w);
        at += 2;
    }
    return b;
}

// A ".macro" file: the record and its sum from 0x9999.
inline QByteArray MacroFile(const QByteArray& record)
{
    QByteArray b = record;
    b.resize(302);
    Put16(b, 300, Sum(0x9999, b, 0, 300));
    return b;
}

// "macro.qel": count, 100 slots, the sum from 0xDBDB.
inline QByteArray Library(std::initializer_list<QByteArray> records)
{
    QByteArray b(30004, '\0');
    Put16(b, 0, static_cast<uint16_t>(records.size()));
    int at = 2;
    for (const QByteArray& r : records) {
        b.replace(at, 300, r);
        at += 300;
    }
    Put16(b, 30002, Sum(0xDBDB, b, 0, 30002));
    return b;
}

inline void FixLibrarySum(QByteArray& b)
{
    Put16(b, 30002, Sum(0xDBDB, b, 0, 30002));
}

} // namespace hand

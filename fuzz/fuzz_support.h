// What the fuzz targets share: views of the input and checksum sealing, so
// that a mutated file also gets past its checksum and into the decoder.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace fuzz {

inline std::span<const uint8_t> Span(const uint8_t* data, size_t size)
{
    return {data, size};
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The file with its last two bytes replaced by the little-endian sum of the
// others, as every checksummed file of the program ends.
template <class SumFn> QByteArray Sealed(const uint8_t* data, size_t size, SumFn sum)
{
    QByteArray b = Bytes(data, size);
    if (b.size() >= 2) {
        auto* p = reinterpret_cast<uint8_t*>(b.data());
        const uint16_t s = sum(p, static_cast<size_t>(b.size() - 2));
        p[b.size() - 2] = static_cast<uint8_t>(s);
        p[b.size() - 1] = static_cast<uint8_t>(s >> 8);
    }
    return b;
}

inline std::span<const uint8_t> Span(const QByteArray& b)
{
    return {reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size())};
}

// A property the parser promised does not hold: a finding, like a crash.
[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz

#include "platform/le_bytes.h"

#include <cstring>

namespace qv {

uint64_t LeReader::take(size_t n)
{
    if (!ok_ || remaining() < n) {
        ok_ = false;
        pos_ = size_;
        return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
}

void LeReader::bytes(uint8_t* out, size_t n)
{
    if (!ok_ || remaining() < n) {
        ok_ = false;
        pos_ = size_;
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
}

std::u16string LeReader::utf16(size_t units)
{
    std::u16string s;
    bool ended = false;
    for (size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(u16());
        if (c == 0)
            ended = true;
        if (!ended)
            s.push_back(c);
    }
    // Without a terminator inside the field the last unit is dropped, so the
    // text always fits back into the same field with its terminator.
    if (!ended && units > 0 && s.size() == units)
        s.pop_back();
    return s;
}

void LeWriter::utf16(const std::u16string& text, size_t units)
{
    if (units == 0)
        return;
    const size_t n = std::min(text.size(), units - 1);
    for (size_t i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(text[i]));
    zeros(2 * (units - n));
}

} // namespace qv

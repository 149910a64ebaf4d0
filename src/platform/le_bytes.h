// Little-endian readers and writers over byte buffers. Every read is bounds
// checked: a reader that runs past its buffer turns "failed" and yields zeros,
// so a parser checks ok() once at the end instead of after every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

class LeReader {
public:
    LeReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit LeReader(std::span<const uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    size_t remaining() const { return pos_ <= size_ ? size_ - pos_ : 0; }

    // Moves to an absolute offset; an offset past the end fails the reader.
    void seek(size_t offset)
    {
        if (offset > size_) {
            ok_ = false;
            pos_ = size_;
        } else {
            pos_ = offset;
        }
    }
    void skip(size_t n) { seek(n > remaining() ? size_ + 1 : pos_ + n); }

    uint8_t u8() { return static_cast<uint8_t>(take(1)); }
    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    // Copies n bytes into out; on a short buffer out is zero-filled and the
    // reader fails.
    void bytes(uint8_t* out, size_t n);

    // A fixed-width UTF-16 field of `units` code units. The result stops at the
    // first terminator and never reaches past the field, whatever the file holds.
    std::u16string utf16(size_t units);

private:
    uint64_t take(size_t n);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

class LeWriter {
public:
    explicit LeWriter(std::vector<uint8_t>& out) : out_(out) {}

    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void bytes(const uint8_t* data, size_t n) { out_.insert(out_.end(), data, data + n); }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }

    // Writes a fixed-width UTF-16 field: the text cut to units - 1 code units,
    // then zeros up to the width, so the stored field always holds a terminator.
    void utf16(const std::u16string& text, size_t units);

private:
    void put(uint64_t v, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

// In-place accessors for fixed offsets of a byte array already known to be
// large enough (records whose size is checked once on load).
inline uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace qv

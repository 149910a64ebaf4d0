// The byte sums that guard the program's files and device memory. Each is a
// plain sum of unsigned bytes from its own start value, carry dropped.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t SUM16_START = 0x8B81;          // keyboard block and profile files
constexpr uint16_t DONGLE_SUM16_START = 0x3EF6;   // dongle memory and profile files
constexpr uint16_t LIGHT_SYNC_SUM16_START = 0x5678;
constexpr uint16_t MACRO_LIBRARY_SUM16_START = 0xDBDB;
constexpr uint16_t MACRO_FILE_SUM16_START = 0x9999;

uint16_t ByteSum16(uint16_t start, const uint8_t* data, size_t length);

inline uint16_t Sum16(const uint8_t* data, size_t length) { return ByteSum16(SUM16_START, data, length); }
inline uint16_t DongleSum16(const uint8_t* data, size_t length) { return ByteSum16(DONGLE_SUM16_START, data, length); }
inline uint16_t LightSyncSum16(const uint8_t* data, size_t length)
{
    return ByteSum16(LIGHT_SYNC_SUM16_START, data, length);
}
inline uint16_t MacroLibrarySum16(const uint8_t* data, size_t length)
{
    return ByteSum16(MACRO_LIBRARY_SUM16_START, data, length);
}
inline uint16_t MacroFileSum16(const uint8_t* data, size_t length)
{
    return ByteSum16(MACRO_FILE_SUM16_START, data, length);
}

// The firmware loader's sum: bytes modulo 256.
uint8_t Sum8(const uint8_t* data, size_t length);

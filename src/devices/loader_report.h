// What the keyboard's firmware loader speaks: the opening handshake on its
// 8-byte feature report and the 135-byte loader report that carries erase,
// write, verify and run. The same layout goes both ways; the loader answers a
// request in the same feature report. The program and the simulated loader
// both take their bytes from here.
#pragma once

#include "platform/checksums.h"
#include "platform/le_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t LOADER_REPORT_SIZE = 135;
constexpr size_t LOADER_DATA_MAX = 128;
constexpr size_t LOADER_HANDSHAKE_BLOCK_SIZE = 8;
constexpr size_t LOADER_HANDSHAKE_BLOCKS = 9;

// Byte offsets in a loader report.
constexpr size_t LR_ID = 0;
constexpr size_t LR_COMMAND = 1;
constexpr size_t LR_STATUS = 2; // request: 0, or LDR_RUN_MARK; answer: 0 = success
constexpr size_t LR_ADDRESS = 3;
constexpr size_t LR_LENGTH = 5;
constexpr size_t LR_DATA = 6;
constexpr size_t LR_SUM = 134;

enum LoaderCommand : uint8_t {
    LDR_START = 0x80,
    LDR_ERASE = 0x81,
    LDR_WRITE = 0x82,
    LDR_VERIFY = 0x83,
    LDR_RUN = 0x84,
};
// Byte 2 of an LDR_RUN request.
constexpr uint8_t LDR_RUN_MARK = 50;

// Flash is erased and counted in blocks of this size.
constexpr uint32_t LOADER_ERASE_BLOCK = 128;

using LoaderReport = std::array<uint8_t, LOADER_REPORT_SIZE>;

// The nine blocks that wake the loader, in order. Byte 0 of each is replaced
// by the loader report id before it is sent, so only bytes 1..7 reach the
// keyboard; the loader takes them as a sequence and starts over on anything else.
inline constexpr std::array<std::array<uint8_t, LOADER_HANDSHAKE_BLOCK_SIZE>, LOADER_HANDSHAKE_BLOCKS>
    LoaderHandshakeTable = {{
        {0x00, 0x51, 0x56, 0x4C, 0x44, 0x52, 0x00, 0xA5},
        {0x00, 0x5A, 0x01, 0x8E, 0x37, 0xC4, 0x19, 0x62},
        {0x00, 0x5A, 0x02, 0x3B, 0xD0, 0x76, 0xE1, 0x08},
        {0x00, 0x5A, 0x03, 0x94, 0x2F, 0xAB, 0x50, 0xC7},
        {0x00, 0x5A, 0x04, 0x61, 0xF8, 0x15, 0x9C, 0x33},
        {0x00, 0x5A, 0x05, 0xDE, 0x40, 0x87, 0x2A, 0xB9},
        {0x00, 0x5A, 0x06, 0x07, 0x93, 0xEC, 0x7D, 0x14},
        {0x00, 0x5A, 0x07, 0xB2, 0x6E, 0x39, 0xC5, 0x80},
        {0x00, 0x51, 0x56, 0x4C, 0x44, 0x52, 0xFF, 0x5A},
    }};

inline uint16_t LoaderReportAddress(const LoaderReport& r)
{
    return qv::GetLe16(r.data() + LR_ADDRESS);
}

// A request with its command, address and data; the id and the sum are
// filled in when it is sent.
inline LoaderReport MakeLoaderRequest(uint8_t command, uint16_t address, const uint8_t* data, size_t length)
{
    LoaderReport r{};
    r[LR_COMMAND] = command;
    qv::PutLe16(r.data() + LR_ADDRESS, address);
    if (length > LOADER_DATA_MAX)
        length = LOADER_DATA_MAX;
    r[LR_LENGTH] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length && data; ++i)
        r[LR_DATA + i] = data[i];
    return r;
}

inline void SealLoaderReport(LoaderReport& r)
{
    r[LR_SUM] = Sum8(r.data(), LR_SUM);
}

inline bool LoaderReportSealed(const LoaderReport& r)
{
    return r[LR_SUM] == Sum8(r.data(), LR_SUM);
}

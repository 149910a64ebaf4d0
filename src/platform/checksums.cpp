/*
 * Adds bytes into a 16-bit or 8-bit total that wraps on each addition, so only the low bits of the
 * true sum remain.
 */
#include "platform/checksums.h"

uint16_t ByteSum16(uint16_t start, const uint8_t* data, size_t length)
{
    uint16_t sum = start;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint16_t>(sum + data[i]);
    return sum;
}

uint8_t Sum8(const uint8_t* data, size_t length)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + data[i]);
    return sum;
}

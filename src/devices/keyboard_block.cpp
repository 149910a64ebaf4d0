/*
 * Builds the default keyboard settings block. Sealing and checking keep Sum16 of bytes 0..12 in
 * bytes 13 and 14, low byte first.
 */
#include "devices/keyboard_block.h"

#include "platform/checksums.h"

SettingsBlock DefaultSettingsBlock()
{
    // The two trailing zeros are placeholders for the checksum that sealing writes.
    SettingsBlock b{0x00, 0x00, 0x05, 0x01, 0x00, 0x02, 0x00, 0x05, 0x00, 0x02, 0x01, 0x02, 0x00, 0, 0};
    SealSettingsBlock(b);
    return b;
}

void SealSettingsBlock(SettingsBlock& block)
{
    const uint16_t sum = Sum16(block.data(), 13);
    block[13] = static_cast<uint8_t>(sum);
    block[14] = static_cast<uint8_t>(sum >> 8);
}

bool SettingsBlockSealed(const SettingsBlock& block)
{
    const uint16_t sum = Sum16(block.data(), 13);
    return block[13] == static_cast<uint8_t>(sum) && block[14] == static_cast<uint8_t>(sum >> 8);
}

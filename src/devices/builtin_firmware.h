// The keyboard's firmware as the program carries it. The bytes are drawn at
// build time by tools/fwgen from what this header says (family, version and
// checksum come from the name) and checked there against every rule a
// firmware file has to pass, so a build never ships an image it would refuse.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char BUILTIN_FIRMWARE_NAME[] = "XF-5126-QB4410C-200521-1.00-0007-4FA1.hex";
// Meant for addresses 0x0000 up to BUILTIN_FIRMWARE_SIZE - 1, where the firmware ends.
inline constexpr size_t BUILTIN_FIRMWARE_SIZE = 59776;

extern const uint8_t BUILTIN_FIRMWARE_IMAGE[BUILTIN_FIRMWARE_SIZE];

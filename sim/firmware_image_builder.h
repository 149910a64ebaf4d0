// Firmware images made to order: a header that passes every check, code
// bytes that differ from seed to seed, and, when asked, a chosen 64 KiB sum.
// The simulated keyboard's flash starts from one, the build draws the
// program's built-in image with it, and tests make their firmware files with it.
#pragma once

#include "devices/firmware_image.h"

#include <QString>

#include <cstdint>
#include <optional>

struct FirmwareImageOrder {
    QString FamilyId;
    uint16_t Version = 0;
    uint16_t EndAddress = 0; // the firmware's last byte
    uint32_t Seed = 1;
    // Also fill 0x0000..0x7FFF (the loader's part), as a whole-flash image has it.
    bool FillLoaderRegion = false;
    // The FirmwareImageSum to reach; bytes at the top of the loader's part are
    // chosen to make it so (and that part is filled).
    std::optional<uint16_t> Sum;
};

FirmwareImage BuildFirmwareImage(const FirmwareImageOrder& order);

// Recomputes ImageSum32 for the EndAddress the image holds, after an edit.
void SealFirmwareImage(FirmwareImage& image);

// "<family>-<date>-<release>-<VVVV>-<SSSS>.hex", version and sum in upper-case hex.
QString FirmwareFileNameFor(const QString& familyId, const QString& date, const QString& release, uint16_t version,
                            uint16_t sum);

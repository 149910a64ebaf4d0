// One R27QD dongle profile and its 43,373-byte file form, the 256-byte blocks
// of the dongle's button memory, and the mode byte that carries the DPI level
// and the report-rate position.
#pragma once

#include "devices/key_action.h"
#include "devices/keyboard_profile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr int DONGLE_PROFILE_SIZE = 43373;
constexpr int DONGLE_BUTTON_COUNT = 16;
constexpr int DONGLE_BLOCK_SIZE = 256;
constexpr int DONGLE_MEMORY_SIZE = DONGLE_BUTTON_COUNT * DONGLE_BLOCK_SIZE;

// A block of the button memory: an action block and its DongleSum16.
using DongleBlock = std::array<uint8_t, DONGLE_BLOCK_SIZE>;
using DongleBlocks = std::array<DongleBlock, DONGLE_BUTTON_COUNT>;

DongleBlock MakeDongleBlock(const KeyActionBlock& action);
bool DongleBlockSealed(const DongleBlock& block);
void SealDongleBlock(DongleBlock& block);
// The action block of a memory block (step count bounded to 125).
KeyActionBlock DongleBlockAction(const DongleBlock& block);

// --- The mode byte ----------------------------------------------------------
// Bits 0-2: DPI level, bit 3: report-rate position, bits 4-7: the dongle's own.
constexpr uint8_t MODE_DPI_MASK = 0x07;
constexpr uint8_t MODE_REPORT_RATE = 0x08;
constexpr int DPI_LEVEL_COUNT = 6;
constexpr std::array<int, DPI_LEVEL_COUNT> DpiLevels = {800, 1200, 2000, 3000, 4000, 8000};

inline int ModeDpiLevel(uint8_t mode) { return mode & MODE_DPI_MASK; }
// The DPI of a level; 0 for the levels 6 and 7 that a dongle can report but
// the table does not hold.
int DpiOfLevel(int level);
inline int ModeReportRate(uint8_t mode) { return (mode & MODE_REPORT_RATE) ? 1 : 0; }
// The other bits stay.
uint8_t WithDpiLevel(uint8_t mode, int level);
uint8_t WithReportRate(uint8_t mode, int position);

// --- Profiles ----------------------------------------------------------------
constexpr int CURSOR_SPEED_MIN = 1;
constexpr int CURSOR_SPEED_MAX = 20;
constexpr int DOUBLE_CLICK_MIN_MS = 200;
constexpr int DOUBLE_CLICK_MAX_MS = 900;

struct DongleProfile {
    QString Name;
    QString ProgramPath;
    std::array<KeyAssignmentRecord, DONGLE_BUTTON_COUNT> Buttons{};
    std::array<QString, DONGLE_BUTTON_COUNT> LaunchEntries;
    std::array<QString, DONGLE_BUTTON_COUNT> TextEntries;
    DongleBlocks ButtonBlocks{};
    uint8_t Mode = 0;
    int32_t CursorSpeed = 0;       // desktop pointer speed 1..20
    uint8_t PointerPrecision = 0;  // 1 = pointer acceleration on
    int32_t DoubleClickTime = 0;   // ms, 200..900
    // Kept as read and written back unchanged; nothing interprets them.
    int32_t Reserved32 = 0;
    uint8_t Reserved8 = 0;
    std::array<uint8_t, 32> ReservedTail{};
    uint16_t FileChecksum = 0; // as last read or written

    bool operator==(const DongleProfile&) const = default;
};

// What a new profile gives button 0..15: left, right and middle click,
// browser back and forward, DPI up, down and cycle, fire button, Alt, Ctrl,
// Shift, browser home, then "Button off".
const KeyActionBlock& DongleDefaultButton(int button);

// The defaults of the profile with index 0..4: "PROFILE<n+1>", the default
// buttons and their blocks, 1200 DPI with the report-rate bit set, cursor
// speed 10, no acceleration, 550 ms double-click time.
DongleProfile DefaultDongleProfile(int index);

// The file bytes; FileChecksum is computed over them and stored in the record.
QByteArray SerializeDongleProfile(DongleProfile& profile);

// Accepts exactly 43,373 bytes whose checksum matches. Text fields end at
// their first terminator and never beyond their width, and step counts are
// bounded, whatever the file holds.
std::optional<DongleProfile> ParseDongleProfile(std::span<const uint8_t> bytes,
                                                ProfileFileProblem* problem = nullptr);

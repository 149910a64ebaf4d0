/*
 * Builds, checks and converts dongle profile data. A button memory block is an action block's
 * serialized bytes, then a little-endian DongleSum16 over them. A profile file is its fields
 * written in a fixed order, ending with a checksum over every byte before it.
 * SerializeDongleProfile and ParseDongleProfile must use the same fields, order and widths, with a
 * total of DONGLE_PROFILE_SIZE, so any change to one needs the same change to the other. The
 * default buttons are looked up by name once and then cached.
 */
#include "devices/dongle_profile.h"

#include "devices/key_function_table.h"
#include "platform/checksums.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <string_view>

namespace {

// The checksum sits immediately after the action bytes. The rest of the block beyond it stays
// zero.
constexpr int DONGLE_SUM_OFFSET = KEY_ACTION_BLOCK_SIZE;

const std::array<KeyActionBlock, DONGLE_BUTTON_COUNT>& DefaultButtons()
{
    // A function-local static, so the name lookups run once, on first use.
    static const auto buttons = [] {
        constexpr std::string_view names[DONGLE_BUTTON_COUNT] = {
            "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B", "MouseBtn5F",  "DpiInc",
            "DpiDec",       "DpiCycle",      "FireButton",  "AltKey",     "CtrlKey",     "ShiftKey",
            "ACHome",       "KeyDisabled",   "KeyDisabled", "KeyDisabled"};
        std::array<KeyActionBlock, DONGLE_BUTTON_COUNT> out{};
        for (size_t j = 0; j < out.size(); ++j)
            if (const KeyActionBlock* t = FindKeyFunction(names[j]))
                out[j] = *t;
        return out;
    }();
    return buttons;
}

} // namespace

DongleBlock MakeDongleBlock(const KeyActionBlock& action)
{
    DongleBlock block{};
    const KeyActionBlockBytes bytes = SerializeKeyActionBlock(action);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    // Sealing happens after the copy, so the sum covers the action bytes exactly as stored.
    SealDongleBlock(block);
    return block;
}

bool DongleBlockSealed(const DongleBlock& block)
{
    // Only the first KEY_ACTION_BLOCK_SIZE bytes count. A change past the checksum does not unseal
    // a block.
    return DongleSum16(block.data(), DONGLE_SUM_OFFSET) == qv::GetLe16(block.data() + DONGLE_SUM_OFFSET);
}

void SealDongleBlock(DongleBlock& block)
{
    qv::PutLe16(block.data() + DONGLE_SUM_OFFSET, DongleSum16(block.data(), DONGLE_SUM_OFFSET));
}

KeyActionBlock DongleBlockAction(const DongleBlock& block)
{
    KeyActionBlock action;
    // The checksum is not checked here; DongleBlockSealed is the test for that.
    ParseKeyActionBlock(std::span<const uint8_t>(block).first(KEY_ACTION_BLOCK_SIZE), &action);
    return action;
}

int DpiOfLevel(int level)
{
    return level >= 0 && level < DPI_LEVEL_COUNT ? DpiLevels[static_cast<size_t>(level)] : 0;
}

uint8_t WithDpiLevel(uint8_t mode, int level)
{
    // The level is masked to three bits. Example: WithDpiLevel(0x09, 3) = (0x09 & 0xF8) | 3 =
    // 0x0B, keeping the report-rate bit.
    return static_cast<uint8_t>((mode & ~MODE_DPI_MASK) | (level & MODE_DPI_MASK));
}

uint8_t WithReportRate(uint8_t mode, int position)
{
    // Only the low bit of position counts, so position 2 clears the report-rate bit.
    return static_cast<uint8_t>((mode & ~MODE_REPORT_RATE) | ((position & 1) ? MODE_REPORT_RATE : 0));
}

const KeyActionBlock& DongleDefaultButton(int button)
{
    // Out-of-range buttons take the nearest end's default: -1 gives button 0, 20 gives button 15.
    return DefaultButtons()[static_cast<size_t>(std::clamp(button, 0, DONGLE_BUTTON_COUNT - 1))];
}

DongleProfile DefaultDongleProfile(int index)
{
    DongleProfile p;
    // Index 0 gives "PROFILE1".
    p.Name = QStringLiteral("PROFILE%1").arg(index + 1).left(PROFILE_NAME_CHARS);
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j) {
        const size_t i = static_cast<size_t>(j);
        p.Buttons[i].Action = DongleDefaultButton(j);
        // Each block is built from its action, so blocks and buttons agree and every block is
        // sealed.
        p.ButtonBlocks[i] = MakeDongleBlock(p.Buttons[i].Action);
    }
    // 0x09 is DPI level 1 (1200) with the report-rate bit set.
    p.Mode = 0x09;
    p.CursorSpeed = 10;
    p.PointerPrecision = 0;
    p.DoubleClickTime = 550;
    p.Reserved32 = 3;
    SerializeDongleProfile(p); // fills in FileChecksum
    return p;
}

QByteArray SerializeDongleProfile(DongleProfile& p)
{
    std::vector<uint8_t> out;
    out.reserve(DONGLE_PROFILE_SIZE);
    qv::LeWriter w(out);
    w.utf16(ProfileTextToUtf16(p.Name), PROFILE_NAME_UNITS);
    w.utf16(ProfileTextToUtf16(p.ProgramPath), ENTRY_UNITS);
    for (const KeyAssignmentRecord& r : p.Buttons) {
        const KeyAssignmentRecordBytes bytes = SerializeKeyAssignmentRecord(r);
        w.bytes(bytes.data(), bytes.size());
    }
    for (const QString& e : p.LaunchEntries)
        w.utf16(ProfileTextToUtf16(e), ENTRY_UNITS);
    for (const QString& e : p.TextEntries)
        w.utf16(ProfileTextToUtf16(e), ENTRY_UNITS);
    for (const DongleBlock& b : p.ButtonBlocks)
        w.bytes(b.data(), b.size());
    w.u8(p.Mode);
    w.i32(p.CursorSpeed);
    w.u8(p.PointerPrecision);
    w.i32(p.DoubleClickTime);
    w.i32(p.Reserved32);
    w.u8(p.Reserved8);
    w.bytes(p.ReservedTail.data(), p.ReservedTail.size());
    // The sum covers everything written so far. ParseDongleProfile checks the first
    // DONGLE_PROFILE_SIZE - 2 bytes, so the two agree only while the fields total exactly that.
    p.FileChecksum = DongleSum16(out.data(), out.size());
    w.u16(p.FileChecksum);
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

std::optional<DongleProfile> ParseDongleProfile(std::span<const uint8_t> bytes, ProfileFileProblem* problem)
{
    const auto set = [problem](ProfileFileProblem p) {
        if (problem)
            *problem = p;
    };
    // Wrong sizes are rejected before any field is read.
    if (bytes.size() != DONGLE_PROFILE_SIZE) {
        set(ProfileFileProblem::WrongSize);
        return std::nullopt;
    }
    qv::LeReader r(bytes);
    DongleProfile p;
    p.Name = ProfileTextFromUtf16(r.utf16(PROFILE_NAME_UNITS));
    p.ProgramPath = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    for (KeyAssignmentRecord& rec : p.Buttons) {
        KeyAssignmentRecordBytes raw{};
        r.bytes(raw.data(), raw.size());
        ParseKeyAssignmentRecord(raw, &rec);
    }
    for (QString& e : p.LaunchEntries)
        e = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    for (QString& e : p.TextEntries)
        e = ProfileTextFromUtf16(r.utf16(ENTRY_UNITS));
    for (DongleBlock& b : p.ButtonBlocks)
        r.bytes(b.data(), b.size());
    p.Mode = r.u8();
    p.CursorSpeed = r.i32();
    p.PointerPrecision = r.u8();
    p.DoubleClickTime = r.i32();
    p.Reserved32 = r.i32();
    p.Reserved8 = r.u8();
    r.bytes(p.ReservedTail.data(), p.ReservedTail.size());
    p.FileChecksum = r.u16();
    // A reader failure and a checksum mismatch are both reported as BadChecksum. Either way no
    // partial profile is returned.
    if (!r.ok() || DongleSum16(bytes.data(), DONGLE_PROFILE_SIZE - 2) != p.FileChecksum) {
        set(ProfileFileProblem::BadChecksum);
        return std::nullopt;
    }
    set(ProfileFileProblem::None);
    return p;
}

// The dongle's feature-report protocol on the simulated dongle: attach,
// apply and reset as the dongle sees them, damaged and odd memory, busy
// polls, and the faults a command must survive.
#include "devices/key_function_table.h"
#include "devices/macro_library.h"
#include "tests/dongle/dongle_fixture.h"

#include <QTimer>

namespace {

using DongleProtocol = DongleFixture;

// Looks a key function up by its menu name. A missing name is reported but does not end the test,
// which goes on with an empty block.
const KeyActionBlock& Template(const char* name)
{
    const KeyActionBlock* t = FindKeyFunction(name);
    EXPECT_NE(t, nullptr) << name;
    // Returned in place of a null pointer, so a failed lookup never dereferences null. It is
    // static so the returned reference stays valid.
    static const KeyActionBlock none;
    return t ? *t : none;
}

int Count(const QStringList& list, const QString& item)
{
    // The list's count is a qsizetype. It is cast so it compares directly with the int
    // expectations.
    return static_cast<int>(list.count(item));
}

} // namespace

TEST_F(DongleProtocol, AttachReadsStatusAndMemoryAndWritesNothingWhenAllBlocksMatch)
{
    ASSERT_EQ(dongle->Poll(), 1);
    // Attaching takes one status read ("get 32") and then the read of all 32 memory pieces.
    // Nothing is written because every block matches.
    EXPECT_EQ(Exchanges(), Concat({{"get 32"}, ReadPieces(0, 32)}));
    EXPECT_TRUE(dongle->DeviceReady);
    EXPECT_FALSE(dongle->HardwareError);
    EXPECT_TRUE(dongle->DongleMemoryKnown);
    EXPECT_EQ(dongle->Profile(0), DefaultDongleProfile(0));
}

TEST_F(DongleProtocol, ApplyWithNothingChangedSendsOnlyTheMode)
{
    Attach();
    dongle->Apply(true);
    // The mode goes out even when nothing changed, followed by one busy poll. The default mode
    // 0x09 travels as 89 here, as 0x0D travels as 8d in the next test.
    EXPECT_EQ(Exchanges(), (QStringList{"set 17 89", "get 33"}));
    // Whatever the apply raised on the host has been lowered again by the time it returns.
    EXPECT_EQ(host.readyDepth, 0);
}

TEST_F(DongleProtocol, ApplySendsTheChangedBlocksAndStoresThem)
{
    Attach();
    dongle->CurrentRecord().Buttons[1].Action = Template("Mute");
    dongle->CurrentRecord().Buttons[12].Action = Template("Copy");
    dongle->CurrentRecord().Mode = 0x0D;
    dongle->Apply(true);
    // The order is mode, write enable, the changed blocks in ascending block order, then write
    // disable. Each command is followed by a busy poll ("get 33"); the write pieces carry their
    // own polls.
    EXPECT_EQ(Exchanges(), Concat({{"set 17 8d", "get 33", "set 16 01", "get 33"}, WritePieces(1), WritePieces(12),
                                   {"set 16 00", "get 33"}}));
    EXPECT_EQ(sim->MemoryBlock(1), BlockOf(Template("Mute")));
    EXPECT_EQ(sim->MemoryBlock(12), BlockOf(Template("Copy")));
    EXPECT_EQ(sim->Mode(), 0x0D);
    EXPECT_FALSE(sim->WriteEnabled());
    // The profile file holds what the dongle holds.
    auto file = ParseDongleProfile(ByteSpan(FileBytes(ConfigFile("Default1.R27QD"))));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Buttons[1].Action, Template("Mute"));
    // The file keeps the raw block form next to the decoded action.
    EXPECT_EQ(file->ButtonBlocks[1], MakeDongleBlock(Template("Mute")));
    EXPECT_EQ(file->Mode, 0x0D);
}

TEST_F(DongleProtocol, ResetWritesTheWholeMemory)
{
    Attach();
    dongle->CurrentRecord().Buttons[0].Action = Template("Mute");
    dongle->ResetToDefaults();
    QStringList expected{"set 17 89", "get 33", "set 16 01", "get 33"};
    // A reset writes all 16 blocks, not just those that differ.
    for (int block = 0; block < 16; ++block)
        expected += WritePieces(block);
    expected += QStringList{"set 16 00", "get 33"};
    EXPECT_EQ(Exchanges(), expected);
    // The Mute set on button 0 before the reset is discarded.
    EXPECT_EQ(dongle->CurrentRecord(), DefaultDongleProfile(0));
    EXPECT_EQ(sim->MemoryBytes(), SimDongle::FactoryMemory());
}

TEST_F(DongleProtocol, ABlockWithAWrongChecksumKeepsTheProfileAndIsWrittenBackAlone)
{
    sim->DamageBlockChecksum(5);
    // Block 5's checksum is wrong. The profile is kept and pushed back, and only block 5 is
    // rewritten.
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_EQ(Exchanges(), Concat({{"get 32"}, ReadPieces(0, 32), {"set 17 89", "get 33", "set 16 01", "get 33"},
                                   WritePieces(5), {"set 16 00", "get 33"}}));
    EXPECT_EQ(dongle->Profile(0), DefaultDongleProfile(0));
    EXPECT_EQ(sim->MemoryBytes(), SimDongle::FactoryMemory());
}

TEST_F(DongleProtocol, AWrongByteInTheReadIsTreatedAsDamage)
{
    // Corrupting one read byte must be handled like a checksum failure on that block.
    sim->Faults().dongleWrongReadData = 1; // the first piece: block 0
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_EQ(Exchanges(), Concat({{"get 32"}, ReadPieces(0, 32), {"set 17 89", "get 33", "set 16 01", "get 33"},
                                   WritePieces(0), {"set 16 00", "get 33"}}));
    EXPECT_EQ(dongle->Profile(0), DefaultDongleProfile(0));
    EXPECT_EQ(sim->MemoryBytes(), SimDongle::FactoryMemory());
}

TEST_F(DongleProtocol, DamagedMemoryIsNotAdoptedEvenWhereOtherBlocksAreSound)
{
    sim->SetMemoryBlock(2, BlockOf(Template("Mute")));
    // One damaged block makes the whole read untrusted. Block 2's sound Mute is not adopted, and
    // the rewrite restores it to factory along with block 9.
    sim->DamageBlockChecksum(9);
    Attach();
    EXPECT_EQ(dongle->Profile(0).Buttons[2].Action, DongleDefaultButton(2));
    EXPECT_EQ(sim->MemoryBytes(), SimDongle::FactoryMemory());
}

TEST_F(DongleProtocol, SoundMemoryHandsItsButtonsToTheActiveProfile)
{
    sim->SetMemoryBlock(1, BlockOf(Template("Mute")));
    sim->SetMode(0x0B);
    // With every block sound, the dongle's contents win over the profile's defaults. Both the
    // button and the mode are adopted and saved to the file.
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_EQ(Exchanges(), Concat({{"get 32"}, ReadPieces(0, 32)})); // nothing to write back
    EXPECT_EQ(dongle->Profile(0).Buttons[1].Action, Template("Mute"));
    EXPECT_EQ(dongle->Profile(0).Mode, 0x0B);
    auto file = ParseDongleProfile(ByteSpan(FileBytes(ConfigFile("Default1.R27QD"))));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Buttons[1].Action, Template("Mute"));
    EXPECT_EQ(file->Mode, 0x0B);
}

TEST_F(DongleProtocol, BlocksReadBackAreNamedAfterTheMenuAndWrittenBack)
{
    // A Kind of 6 with the steps of Ctrl+C but no function id. It must be recognised as the "Copy"
    // menu entry.
    KeyActionBlock ctrlC; // what another tool leaves: the steps of Ctrl+C without a function id
    ctrlC.Kind = 6;
    ctrlC.StepCount = 2;
    ctrlC.Steps[0] = 0x0100;
    ctrlC.Steps[1] = 0x0006;
    KeyActionBlock unknown = ctrlC;
    // Changing the second step gives steps that match no menu entry. This block must come back as
    // the disabled template.
    unknown.Steps[1] = 0x0070;
    KeyActionBlock tooLong = Template("Mute");
    // 200 steps is more than a block may carry. The read must bound it to 125.
    tooLong.StepCount = 200;
    DongleBlock tooLongBlock = MakeDongleBlock(tooLong);
    // MakeDongleBlock is bypassed by patching the count byte directly and resealing. This builds a
    // block that only a dongle could hold.
    tooLongBlock[3] = 200; // as the dongle could hold it
    SealDongleBlock(tooLongBlock);

    sim->SetMemoryBlock(3, BlockOf(ctrlC));
    sim->SetMemoryBlock(7, BlockOf(unknown));
    // SetMemoryBlock takes the simulator's block type, so the bytes are copied across.
    SimDongle::Block raw{};
    std::copy(tooLongBlock.begin(), tooLongBlock.end(), raw.begin());
    sim->SetMemoryBlock(10, raw);
    ASSERT_EQ(dongle->Poll(), 1);

    KeyActionBlock bounded = Template("Mute");
    bounded.StepCount = 125;
    EXPECT_EQ(dongle->Profile(0).Buttons[3].Action, Template("Copy"));
    EXPECT_EQ(dongle->Profile(0).Buttons[7].Action, KeyDisabledTemplate());
    EXPECT_EQ(dongle->Profile(0).Buttons[10].Action, bounded);
    const QStringList ex = Exchanges();
    // The slice skips the status read and the 96 read exchanges. Exactly blocks 3, 7 and 10, the
    // ones renamed or bounded, are written back.
    EXPECT_EQ(ex.mid(1 + 96), Concat({{"set 17 89", "get 33", "set 16 01", "get 33"}, WritePieces(3), WritePieces(7),
                                      WritePieces(10), {"set 16 00", "get 33"}}));
    EXPECT_EQ(sim->MemoryBlock(3), BlockOf(Template("Copy")));
    EXPECT_EQ(sim->MemoryBlock(7), BlockOf(KeyDisabledTemplate()));
    EXPECT_EQ(sim->MemoryBlock(10), BlockOf(bounded));
}

TEST_F(DongleProtocol, MacrosAndShortcutsReadBackGetTheirEditorStateAgain)
{
    // A macro of three steps and an eight-step shortcut, placed in blocks 4 and 5.
    KeyActionBlock macro = MacroTemplate();
    macro.StepCount = 3;
    macro.Steps[0] = 0x0004;
    macro.Steps[1] = 0xC014;
    macro.Steps[2] = 0x4004;
    KeyActionBlock shortcut;
    shortcut.Kind = KIND_SHORTCUT;
    shortcut.FunctionId = FUNCTION_SHORTCUT;
    shortcut.StepCount = 8;
    const uint16_t words[8] = {0x0100, 0x0000, 0x0400, 0x0000, 0x0005, 0x4005, 0x4400, 0x4100};
    std::copy(std::begin(words), std::end(words), shortcut.Steps.begin());
    sim->SetMemoryBlock(4, BlockOf(macro));
    sim->SetMemoryBlock(5, BlockOf(shortcut));
    Attach();

    const KeyAssignmentRecord& m = dongle->Profile(0).Buttons[4];
    EXPECT_EQ(m.Action, macro);
    // A macro read back gets a generated name and is added to the macro library. The library in
    // the config folder then holds exactly that one entry.
    EXPECT_EQ(m.NameText(), "[00000]");
    MacroLibrary library(host.ConfigFolder());
    library.Load();
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.At(0)->NameText(), "[00000]");

    const KeyAssignmentRecord& s = dongle->Profile(0).Buttons[5];
    // The shortcut's steps are turned back into the editor's modifier flags.
    EXPECT_EQ(s.Modifiers, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_TRUE(dongle->DongleMemoryKnown);
}

TEST_F(DongleProtocol, AttachWritesTheActiveProfileNotTheShownOne)
{
    // Profile index 2 gets Mute and mode 0x0C and is saved. It is then shown while profile 0 stays
    // active.
    dongle->LoadDongleProfiles(-1);
    dongle->Profile(2).Buttons[0].Action = Template("Mute");
    dongle->Profile(2).Mode = 0x0C;
    dongle->SaveDongleProfiles(-1);
    dongle->SelectProfile(2); // looking at profile 3 while profile 1 is active
    sim->DamageBlockChecksum(0);
    sim->SetMemoryBlock(6, BlockOf(Template("Stop")));
    sim->DamageBlockChecksum(6);
    ASSERT_EQ(dongle->Poll(), 1);
    // Blocks 0 and 6 are damaged, so memory is rewritten. It must come from the active profile:
    // factory memory and mode 0x09, not profile 2's Mute and 0x0C.
    EXPECT_EQ(sim->MemoryBytes(), SimDongle::FactoryMemory());
    EXPECT_EQ(sim->Mode(), 0x09);
    EXPECT_EQ(dongle->ActiveProfile, 0);
    EXPECT_EQ(dongle->CurrentProfile, 2);
}

TEST_F(DongleProtocol, BusyPollsEndAtTheHundredth)
{
    ScopedFastClock fast(4);
    Attach();
    const struct {
        int busy;
        bool done;
    } cases[] = {{0, true}, {1, true}, {99, true}, {100, false}, {150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busy);
        sim->Faults().dongleBusyPolls = c.busy;
        EXPECT_EQ(dongle->SetDongleMode(0x09), c.done);
        const QStringList ex = Exchanges();
        EXPECT_EQ(ex.first(), "set 17 89");
        // For busy = 5 this is 6 polls; for busy = 150 it is capped at 100.
        EXPECT_EQ(Count(ex, "get 33"), std::min(c.busy + 1, 100));
        // The busy flag is cleared whether the wait succeeded or timed out.
        EXPECT_FALSE(dongle->DongleBusy);
    }
}

TEST_F(DongleProtocol, AStuckCommandSkipsTheBlocksAndKeepsTheMemoryCopy)
{
    ScopedFastClock fast(4);
    Attach();
    const DongleBlocks before = dongle->DongleMemory;
    dongle->CurrentRecord().Buttons[1].Action = Template("Mute");
    sim->Faults().dongleStuckBusy = true;
    // The mode command never gets a ready answer, so write enable and the blocks are never sent.
    EXPECT_FALSE(dongle->WriteDongleProfile(true, false));
    const QStringList ex = Exchanges();
    EXPECT_EQ(ex.first(), "set 17 89");
    EXPECT_EQ(Count(ex, "get 33"), 100);
    // The 101 exchanges are the mode command plus its 100 polls.
    EXPECT_EQ(ex.size(), 101); // no block went out
    // Nothing was written, so the memory copy is left as it was and is still trusted.
    EXPECT_EQ(dongle->DongleMemory, before);
    EXPECT_TRUE(dongle->DongleMemoryKnown);
    EXPECT_EQ(host.readyDepth, 0);

    // Once the dongle answers again, the change goes out.
    sim->Faults().dongleStuckBusy = false;
    // The change is still pending in the profile, so the next Apply sends it.
    dongle->Apply(true);
    EXPECT_EQ(sim->MemoryBlock(1), BlockOf(Template("Mute")));
}

TEST_F(DongleProtocol, AFailedBlockWriteLeavesTheMemoryUnknownUntilEverythingIsWritten)
{
    Attach();
    dongle->CurrentRecord().Buttons[3].Action = Template("Mute");
    dongle->CurrentRecord().Buttons[7].Action = Template("Stop");
    // Fails the first block piece, report 18. Block 7 is never attempted, but write disable is
    // still sent.
    sim->Faults().failSetFeature = {18};
    EXPECT_FALSE(dongle->WriteDongleProfile(true, false));
    EXPECT_EQ(Exchanges(), (QStringList{"set 17 89", "get 33", "set 16 01", "get 33", "set 18 00 03 80 FAILED",
                                        "set 16 00", "get 33"}));
    EXPECT_FALSE(dongle->DongleMemoryKnown);
    // The memory copy is updated only for confirmed writes, so block 3 keeps its default.
    EXPECT_EQ(dongle->DongleMemory[3], MakeDongleBlock(DongleDefaultButton(3))); // not confirmed: not taken

    // Nothing changed since, yet the dongle's memory is not known: every block goes out.
    sim->Faults().failSetFeature.clear();
    EXPECT_TRUE(dongle->WriteDongleProfile(true, false));
    // Unknown memory forces a full write. That is 2 polls for mode and write enable, 2 for each of
    // the 16 blocks, and 1 for write disable.
    EXPECT_EQ(Count(Exchanges(), "get 33"), 2 + 32 + 1);
    EXPECT_TRUE(dongle->DongleMemoryKnown);
    EXPECT_EQ(sim->MemoryBlock(3), BlockOf(Template("Mute")));
    EXPECT_EQ(sim->MemoryBlock(7), BlockOf(Template("Stop")));

    dongle->Apply(true);
    // Memory is known again and matches the profile, so only the mode goes out.
    EXPECT_EQ(Exchanges(), (QStringList{"set 17 89", "get 33"}));
}

TEST_F(DongleProtocol, ACommandStartedInsideAnotherOnesWaitFailsAtOnce)
{
    Attach();
    sim->Faults().dongleBusyPolls = 5;
    bool innerRan = false;
    bool innerResult = true;
    // The zero-delay timer fires inside the outer command's busy wait. The second command
    // therefore starts while the first is in progress.
    QTimer::singleShot(0, [&] {
        innerResult = dongle->SetDongleWriteEnable(true);
        innerRan = true;
    });
    EXPECT_TRUE(dongle->SetDongleMode(0x09));
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(innerResult);
    // The inner command was refused before sending anything.
    EXPECT_EQ(Count(Exchanges(), "set 16 01"), 0);
    EXPECT_FALSE(sim->WriteEnabled());
    // Once the first is done, commands work again.
    EXPECT_TRUE(dongle->SetDongleWriteEnable(false));
}

TEST_F(DongleProtocol, StatusReportsCarryTheModeIntoTheActiveProfile)
{
    Attach();
    sim->ChangeModeOnMouse(0x0A);
    // A mode change made on the mouse arrives as a status report. It updates the active profile
    // without any exchange from the host.
    ASSERT_TRUE(QelWaitUntil([&] { return dongle->Profile(0).Mode == 0x0A; }, 2000));
    EXPECT_EQ(dongle->DongleMode, 0x0A);
    EXPECT_EQ(dongle->DongleStatus[1], 0x81);

    // A status without the mode changes only the status record.
    sim->Faults().dongleStatusWithoutMode = true;
    sim->SetHardwareOk(false);
    sim->ChangeModeOnMouse(0x0C);
    ASSERT_TRUE(QelWaitUntil([&] { return dongle->DongleStatus[1] == 0x00; }, 2000));
    EXPECT_EQ(dongle->Profile(0).Mode, 0x0A);
    EXPECT_EQ(dongle->DongleMode, 0x0A);
    EXPECT_TRUE(Exchanges().isEmpty()); // reports only come in
}

TEST_F(DongleProtocol, LaunchAndTextButtonsPostKeyEvents)
{
    KeyActionBlock launch = Template("AssignLaunch");
    // WithEntrySlot puts a slot number into the first step, giving slots 4 and 9 here.
    launch.Steps[0] = WithEntrySlot(launch.Steps[0], 4);
    KeyActionBlock text = Template("AssignString");
    text.Steps[0] = WithEntrySlot(text.Steps[0], 9);
    sim->SetMemoryBlock(4, BlockOf(launch));
    sim->SetMemoryBlock(9, BlockOf(text));
    Attach();
    // Returns false: no key event is posted for button 0.
    EXPECT_FALSE(sim->PressButton(0)); // a left click is the dongle's own business
    EXPECT_TRUE(sim->PressButton(4));
    EXPECT_TRUE(sim->PressButton(9));
    ASSERT_TRUE(QelWaitUntil([&] { return host.keyEvents.size() == 2; }, 2000));
    // The events are checked in press order, button 4's before button 9's.
    EXPECT_EQ(host.keyEvents, (std::vector<int>{0x84, 0xC9}));
}

TEST_F(DongleProtocol, AttachFlagsAHardwareErrorAndAStatusWithoutMode)
{
    sim->SetHardwareOk(false);
    sim->Faults().dongleStatusWithoutMode = true;
    sim->SetMode(0x0D);
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_TRUE(dongle->HardwareError);
    EXPECT_FALSE(dongle->DongleModeKnown);
    // DongleModeKnown is false, so the profile keeps the default mode 0x09 rather than the sim's
    // 0x0D.
    EXPECT_EQ(dongle->Profile(0).Mode, 0x09); // the profile's, since the dongle did not say
}

TEST_F(DongleProtocol, ADongleWithFirmwareZeroGetsNoCommands)
{
    sim->SetVersion(0);
    // Replugging makes the new version visible. Pump and Enumerate let the host see the device
    // again before polling.
    host.Sim().Replug(sim);
    Pump(10);
    host.Hid()->Enumerate();
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_FALSE(dongle->FirmwareAccepted);
    EXPECT_TRUE(dongle->DeviceReady);
    dongle->Apply(true);
    dongle->ResetToDefaults();
    EXPECT_FALSE(dongle->SetDongleWriteEnable(true));
    // With the firmware not accepted, Apply, reset and write enable send nothing. No settings are
    // changed either.
    EXPECT_TRUE(Exchanges().isEmpty());
    EXPECT_EQ(settings->changes, 0);
}

TEST_F(DongleProtocol, UnpluggedDuringTheReadNothingIsWritten)
{
    sim->DamageBlockChecksum(3);
    // The unplug comes in the middle of the memory read. The damaged block 3 is never written back
    // and the memory stays unknown.
    sim->Faults().unplugOnFeature = 20;
    ASSERT_EQ(dongle->Poll(), 1);
    EXPECT_FALSE(dongle->DongleMemoryKnown);
    const QStringList ex = Exchanges();
    EXPECT_TRUE(ex.filter("set 17").isEmpty());
    EXPECT_TRUE(ex.filter("set 18").isEmpty());
    EXPECT_TRUE(dongle->DeviceReady);
}

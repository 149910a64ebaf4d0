// The update window against the simulated keyboard: the list run, the
// internal start, a chosen file, loader faults, and the window and the
// program staying put while the keyboard is written.
#include "update_fixture.h"

#include "devices/device_5126.h"
#include "dialogs/dialog_depth.h"
#include "devices/firmware_image.h"
#include "sim/firmware_image_builder.h"

#include <QFile>
#include <QKeyEvent>

namespace mw = skin_names::main_window;

namespace {

const QString IMAGE_NAME = QStringLiteral("XF-5126-QB4410C-200521-1.00-0007-4FA1.hex");

class UpdateWindow : public UpdateWindowTest {
protected:
    // A firmware file of the keyboard's family, named as the program expects
    // unless a name is given.
    QString WriteFirmwareFile(uint16_t version, QString name = QString())
    {
        FirmwareImageOrder order;
        order.FamilyId = SimKeyboard::FirmwareFamilyId();
        order.Version = version;
        order.EndAddress = 0x9000;
        order.Seed = 5;
        const FirmwareImage image = BuildFirmwareImage(order);
        if (name.isEmpty())
            name = FirmwareFileNameFor(order.FamilyId, "200601", "1.01", version, image.Sum());
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteIntelHex(image, FIRMWARE_REGION_START, order.EndAddress));
        return f.fileName();
    }
    // Every state of a full transfer, in order.
    QStringList FullTransferStates() const
    {
        QStringList states;
        for (int id : {222, 224, 226, 228, 230})
            states << form->Text(id);
        return states;
    }

    QTemporaryDir files;
};

} // namespace

TEST_F(UpdateWindow, TheListRunsTheSelectedKeyboardWithoutAsking)
{
    Start();
    ProgressPageWatch watch(update.get());
    WithUpdateWindow(mw::UPDATE_TOOL, [&] {
        TSkin* list = update->ListPage();
        ASSERT_EQ(update->CurrentPage(), list);
        TSkinButton* entry = list->FindButton(uh::DEVICESEL1);
        EXPECT_TRUE(entry->Visible);
        EXPECT_EQ(entry->Caption, "V618(0.06, V: 0.07)");
        EXPECT_FALSE(entry->Down); // entries start unselected
        EXPECT_EQ(update->EntryDevice(0), 0);
        EXPECT_FALSE(list->FindButton(uh::DEVICESEL2)->Visible);
        EXPECT_EQ(update->EntryDevice(1), -1);
        EXPECT_FALSE(list->IsButtonEnabled(uh::UPDATE));
        EXPECT_FALSE(list->IsButtonEnabled(uh::DOWNLOAD));

        MouseClick(list, uh::DEVICESEL1);
        EXPECT_TRUE(entry->Down);
        EXPECT_FALSE(Keyboard()->UpdateDeselected);
        ASSERT_TRUE(list->IsButtonEnabled(uh::UPDATE));
        MouseClick(list, uh::UPDATE); // the whole run happens inside
        watch.Look();

        EXPECT_EQ(update->CurrentPage(), update->ProgressPage());
        EXPECT_EQ(State(), form->Text(230));
        EXPECT_EQ(Progress(ue::CAPTION_DOWNLOAD_FILENAME)->Caption, "V618(0.06, V: 0.07)");
        EXPECT_EQ(update->LocalFileEdit()->text(), IMAGE_NAME);
        EXPECT_TRUE(Progress(ue::CLOSE)->IsUsable());
        EXPECT_FALSE(FirmwareUpdate().RunBusy);
    });
    EXPECT_TRUE(answers->messages.isEmpty());
    EXPECT_EQ(watch.states, FullTransferStates());
    EXPECT_TRUE(std::any_of(watch.progress.begin(), watch.progress.end(), [](int v) { return v > 0 && v < 100; }));
    EXPECT_EQ(watch.progress.back(), 100);

    EXPECT_EQ(Keyboard()->FirmwareVersion, 7);
    EXPECT_EQ(Main()->FindButton(mw::HW_VERSION)->Caption, "FW: 0.07");
    EXPECT_EQ(form->NewVersionCount, 0);
    EXPECT_EQ(Main()->FindButton(mw::UPDATE_TOOL)->Caption, "");
    EXPECT_FALSE(Main()->IsButtonEnabled(mw::UPDATE_BUTTON));
}

TEST_F(UpdateWindow, TheInternalStartAsksThenWritesAndStaysOpenOnTheOutcome)
{
    Start();
    bool stayedOpen = false;
    WithUpdateWindow(mw::UPDATE_BUTTON, [&] {
        EXPECT_EQ(update->CurrentPage(), update->ProgressPage());
        ASSERT_TRUE(WaitForRunEnd());
        stayedOpen = update->isVisible();
        EXPECT_EQ(State(), form->Text(230));
        EXPECT_EQ(update->LocalFileEdit()->text(), "V618(V: 0.07)");
        EXPECT_EQ(Progress(ue::CAPTION_DOWNLOAD_FILENAME)->Caption, "V618(V: 0.07)");
        EXPECT_TRUE(Progress(ue::CLOSE)->IsUsable());
        EXPECT_FALSE(Progress(ue::BORWSE)->IsUsable()); // nothing to choose in an internal start
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answers->messages, QStringList{form->Text(221) + "\n\n(FW: 0.07)"});
    EXPECT_EQ(answers->titles, QStringList{"V618"});
    EXPECT_EQ(Keyboard()->FirmwareVersion, 7);
    EXPECT_EQ(form->NewVersionCount, 0);
}

TEST_F(UpdateWindow, DecliningTheInternalStartClosesTheWindowWithNothingWritten)
{
    Start();
    answers->answer = QStringLiteral("Cancel");
    const FirmwareImage flash = kb->Loader().Flash();
    WithUpdateWindow(mw::UPDATE_BUTTON, [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !update->isVisible(); })); });
    EXPECT_EQ(answers->messages.size(), 1);
    EXPECT_FALSE(kb->InLoader());
    EXPECT_TRUE(kb->Loader().Flash() == flash);
    EXPECT_EQ(Keyboard()->FirmwareVersion, 6);
    EXPECT_EQ(form->NewVersionCount, 1);
}

TEST_F(UpdateWindow, UpdateToolWithNothingPendingWritesAChosenFile)
{
    Start(0x0007);
    EXPECT_EQ(form->NewVersionCount, 0);
    ASSERT_TRUE(Main()->IsButtonEnabled(mw::UPDATE_TOOL)); // the active keyboard is open
    ProgressPageWatch watch(update.get());
    WithUpdateWindow(mw::UPDATE_TOOL, [&] {
        ASSERT_EQ(update->CurrentPage(), update->ProgressPage());
        ASSERT_TRUE(Progress(ue::BORWSE)->IsUsable());

        // Cancelled: nothing asked, nothing shown.
        MouseClick(update->ProgressPage(), ue::BORWSE);
        EXPECT_EQ(fileChoices, 1);
        EXPECT_EQ(update->LocalFileEdit()->text(), "");
        EXPECT_TRUE(answers->messages.isEmpty());
        EXPECT_EQ(State(), "");
        ASSERT_EQ(offeredFilters.size(), 2);
        EXPECT_EQ(offeredFilters[0],
                  "V618 F/W file (XF-5126-QB4410C-??????-*.??-????-????.hex XF-5126-QB4410C-??????-*.??-????-????.HEX)");
        EXPECT_EQ(offeredFilters[1], "Hex file (*.hex *.HEX)");

        // A file whose name does not carry its checksum: refused, with the reason.
        chosenFile = WriteFirmwareFile(0x0008, "XF-5126-QB4410C-200601-1.01-0008-0000.hex");
        MouseClick(update->ProgressPage(), ue::BORWSE);
        ASSERT_EQ(answers->messages.size(), 1);
        EXPECT_EQ(answers->messages[0], form->Text(220));
        EXPECT_TRUE(answers->thirdLines[0].contains("checksum")) << answers->thirdLines[0].toStdString();
        EXPECT_EQ(update->LocalFileEdit()->text(), chosenFile);
        EXPECT_EQ(State(), "");

        chosenFile = WriteFirmwareFile(0x0008);
        MouseClick(update->ProgressPage(), ue::BORWSE);
        watch.Look();
        ASSERT_EQ(answers->messages.size(), 2);
        EXPECT_EQ(answers->messages[1], form->Text(221) + "\n\n(FW: 0.08)");
        EXPECT_EQ(State(), form->Text(230));
        EXPECT_TRUE(Progress(ue::BORWSE)->IsUsable());
    });
    EXPECT_EQ(watch.states, FullTransferStates());
    EXPECT_EQ(Keyboard()->FirmwareVersion, 8);
}

TEST_F(UpdateWindow, AtMostTenEntries)
{
    Start();
    // Eleven more keyboards, none of them plugged in, all offered an update.
    for (int n = 0; n < 11; ++n) {
        auto* extra = new TClassDevice5126();
        extra->UpdateAvailable = true;
        DeviceTable[static_cast<size_t>(DeviceCount++)] = extra;
    }
    WithUpdateWindow([this] { update->RunDialog(true, false); }, [&] {
        TSkin* list = update->ListPage();
        ASSERT_EQ(update->CurrentPage(), list);
        for (int slot = 0; slot < TFormUpdate::ENTRY_COUNT; ++slot) {
            const QString name = QStringLiteral("DeviceSel%1").arg(slot + 1);
            EXPECT_TRUE(list->FindButton(name)->Visible) << slot;
            // The keyboard first, then the extras in table order (the dongle is not offered one).
            EXPECT_EQ(update->EntryDevice(slot), slot == 0 ? 0 : slot + 1);
        }
    });
}

namespace {

struct LoaderFaultCase {
    const char* name;
    std::function<void(SimFaults&)> inject;
    int stateText;
    bool keyboardGone = false;
};

void PrintTo(const LoaderFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoaderFault : public UpdateWindow, public ::testing::WithParamInterface<LoaderFaultCase> {};

} // namespace

TEST_P(LoaderFault, ShowsItsStateAndLeavesTheWindowClosable)
{
    Start();
    GetParam().inject(kb->Faults());
    WithUpdateWindow(mw::UPDATE_BUTTON, [&] {
        ASSERT_TRUE(WaitForRunEnd(40000));
        ASSERT_TRUE(update->isVisible());
        EXPECT_EQ(State(), form->Text(GetParam().stateText));
        EXPECT_TRUE(Progress(ue::CLOSE)->IsUsable());
        EXPECT_FALSE(update->Writing());
        const FirmwareUpdateState& u = FirmwareUpdate();
        EXPECT_FALSE(u.FirmwareUpdating || u.TransferActive || u.RunBusy || u.UpdateDevice);
    });
    // A keyboard being written counts as present even while it is away; once
    // the window is closed, the main window catches up with where it is.
    EXPECT_EQ(form->ConfigAction()->isEnabled(), !GetParam().keyboardGone);
    EXPECT_EQ(form->isVisible(), !GetParam().keyboardGone);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LoaderFault,
    ::testing::Values(
        LoaderFaultCase{"VerifyMismatch", [](SimFaults& f) { f.loaderVerifyMismatch = 1000; }, 227},
        // Handshake, start and erase are a dozen reports; the keyboard goes
        // in the middle of the writes.
        LoaderFaultCase{"UnplugWhileWriting", [](SimFaults& f) { f.unplugOnFeature = 60; }, 225, true},
        LoaderFaultCase{"NoReturn", [](SimFaults& f) { f.loaderNoReenumeration = true; }, 229}),
    [](const ::testing::TestParamInfo<LoaderFaultCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateWindow, NothingClosesTheWindowWhileItWrites)
{
    Start();
    ProgressPageWatch watch(update.get());
    bool openWhileWriting = false;
    watch.onStateText = form->Text(224);
    watch.onState = [&] {
        update->reject();
        update->done(2);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(update.get(), &escape);
        update->ProgressPage()->ClickButton(ue::CLOSE);
        update->close();
        form->CloseSecondaryWindows(false);
        openWhileWriting = update->isVisible() && update->Writing();
    };
    WithUpdateWindow(mw::UPDATE_BUTTON, [&] {
        ASSERT_TRUE(WaitForRunEnd());
        EXPECT_EQ(State(), form->Text(230));
    });
    EXPECT_TRUE(openWhileWriting);
    EXPECT_EQ(Keyboard()->FirmwareVersion, 7);
}

TEST_F(UpdateWindow, ExitRequestsWaitForTheTransfer)
{
    Start();
    ProgressPageWatch watch(update.get());
    bool pendingWhileWriting = false;
    watch.onStateText = form->Text(224);
    watch.onState = [&] {
        form->TrayMenu()->actions().constLast()->trigger(); // the tray's "Exit"
        form->HandleExitRequest(false);                     // a second start's request
        pendingWhileWriting = form->ExitPending() && !QelIsTerminating();
    };
    WithUpdateWindow(mw::UPDATE_BUTTON, [&] {
        ASSERT_TRUE(WaitForRunEnd());
        EXPECT_TRUE(QTest::qWaitFor([] { return QelIsTerminating(); }, 3000));
    });
    EXPECT_TRUE(pendingWhileWriting);
    EXPECT_EQ(watch.states.mid(watch.states.size() - 2), (QStringList{form->Text(228), form->Text(230)}));
    EXPECT_EQ(Keyboard()->FirmwareVersion, 7);
    EXPECT_FALSE(form->ExitPending());
}

TEST(UpdateWindowAlone, WithoutItsPagesItDoesNotOpenAndReleasesWhatItRaised)
{
    // No main window: no skins folder, so neither page can be built.
    TFormUpdate window;
    EXPECT_EQ(window.RunDialog(false, false), 2);
    EXPECT_EQ(window.RunDialog(false, true), 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(DialogDepth(), 0);
    EXPECT_EQ(window.CurrentPage(), nullptr);
}

// The dongle's two pages on the generated skins, with a stand-in for the
// main window: what they show of the current profile, what their clicks
// change, and the assignment page's path to the key assignment menu.
#include "devices/key_describe.h"
#include "devices/key_function_table.h"
#include "pages/dongle/dongle_pages.h"
#include "pages/page_host.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"
#include "tests/dongle/dongle_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <map>

namespace perf = skin_names::r27qd_performance;
namespace assign = skin_names::r27qd_assignment;

namespace {

// The main window's part: texts from a small table (by language), and the
// key assignment menu replaced by a chosen function.
class FakePageHost : public PageHost {
public:
    QString Text(int id) override
    {
        static const std::map<int, QString> english = {
            {13, "Left Click"}, {14, "Right Click"}, {27, "Mute"}, {77, "Button off"}, {98, "slow"}, {99, "fast"},
            {116, "Key Setting"}, {240, "AT LEAST ONE BUTTON MUST BE \"CLICK\""}, {241, "DPI"},
            {243, "Double click"}, {244, "Cursor speed"}, {245, "Mouse acceleration"}, {250, "Report rate"}};
        static const std::map<int, QString> chinese = {
            {13, QString::fromUtf8("左键")}, {27, QString::fromUtf8("静音")}, {116, QString::fromUtf8("按键设置")},
            {243, QString::fromUtf8("双击速度")}};
        const auto& table = chineseTexts ? chinese : english;
        const auto it = table.find(id);
        // Ids missing from the chosen table come back as "#" and the id, e.g. "#241" in Chinese,
        // so an untranslated caption shows in a test.
        return it != table.end() ? it->second : QStringLiteral("#%1").arg(id);
    }
    void PopupAtElement(QMenu*, TSkin*, const QString&, PopupCallback, bool) override {}
    bool PlaceControlOnElement(TSkin*, const QString&, QWidget*, bool, QelColor, QelColor) override { return false; }
    bool PlaceControlOnElementBackground(TSkin*, const QString&, QWidget*, int, int, bool) override { return false; }
    bool CreatePooledColorPicker(QPointer<ColorPicker>*, ColorCallback, QWidget*, NumberCallback) override
    {
        return false;
    }
    // Records each opening with its element and key index; only when a function is chosen and the
    // device is set does it overwrite that key's record and call changed, so with chosen null the
    // menu opens and changes nothing.
    void PopupKeyAssignmentMenu(TSkin*, const QString& element, int key, std::function<void()> changed) override
    {
        menuOpened.push_back({element, key});
        // What the menu does for an item without a dialog: the key's record
        // takes the item's template.
        if (chosen && device)
            if (KeyAssignmentRecord* rec = device->GetKeyAssignment(key, -1)) {
                rec->Action = *chosen;
                changed();
            }
    }
    bool IsActiveDevice(const TClassDevice*) override { return true; }
    bool QuietForeground() override { return false; }

    bool chineseTexts = false;
    TClassDevice* device = nullptr;
    // The template the menu applies; null means the menu opens but nothing is picked.
    const KeyActionBlock* chosen = nullptr;
    // Element name and key index of each menu opening, in order.
    std::vector<std::pair<QString, int>> menuOpened;
};

class DonglePagesTest : public DongleFixture {
protected:
    void SetUp() override
    {
        DongleFixture::SetUp();
        // The device is set before the pages are built, so the menu can reach the dongle's key
        // records.
        pageHost.device = dongle.get();
        auto view = std::make_unique<DonglePages>(*dongle, pageHost, &window);
        pages = view.get();
        // The dongle takes ownership of the view; pages stays a raw pointer into it for the test's
        // life.
        dongle->SetPageView(std::move(view));
        ASSERT_TRUE(dongle->BuildPages(QStringLiteral(QV_SKINS_DIR "/"), 0, 0));
        dongle->RefreshTexts();
        // The pages start on the active profile, as the main window would show it.
        dongle->SelectProfile(dongle->ActiveProfile);
    }

    // Pages are built when first shown; a test may look at one before.
    TSkin* Performance() { return pages->EnsurePage(DonglePages::PERFORMANCE); }
    TSkin* Assignment() { return pages->EnsurePage(DonglePages::ASSIGNMENT); }
    QString Caption(TSkin* s, const char* name) { return s->FindButton(name)->Caption; }
    // Goes through Performance(), so reading a track builds the page first if needed.
    int Track(const char* name) { return Performance()->FindButton(name)->Slider.Position; }
    // Names of the DPI buttons shown down, in order; an empty list means the mode's level has no
    // button.
    QStringList MarkedDpi()
    {
        QStringList marked;
        for (const char* name : {perf::DPI1_MODE, perf::DPI2_MODE, perf::DPI3_MODE, perf::DPI4_MODE, perf::DPI5_MODE,
                                 perf::DPI6_MODE})
            if (Performance()->IsButtonDown(name))
                marked << name;
        return marked;
    }
    // The user moves a track bar or sets a check button: the element's state
    // changes, then the page hears the click.
    void MoveTrack(const char* name, int position)
    {
        Performance()->SetTrackPosition(name, position);
        Performance()->ClickButton(name);
    }
    void Press(TSkin* s, const char* name, bool down = true)
    {
        // The state is set before the click, so the page reads the new state in its click handler.
        s->SetButtonDown(name, down);
        s->ClickButton(name);
    }

    QWidget window;
    FakePageHost pageHost;
    DonglePages* pages = nullptr;
};

} // namespace

TEST_F(DonglePagesTest, BuildShowsTheAssignmentPageFirstWithTheDefaultButtons)
{
    ASSERT_NE(Performance(), nullptr);
    ASSERT_NE(Assignment(), nullptr);
    // After the build the assignment page, index 1, is current; an index past the two pages has id
    // -1.
    EXPECT_EQ(dongle->CurrentPage, 1);
    EXPECT_EQ(dongle->GetPageId(0), 87);
    EXPECT_EQ(dongle->GetPageId(1), 89);
    EXPECT_EQ(dongle->GetPageId(2), -1);
    EXPECT_EQ(Caption(Assignment(), assign::KEY_CAPTION), "Key Setting");
    EXPECT_EQ(Caption(Assignment(), assign::BTN1), "Left Click");
    EXPECT_EQ(Caption(Assignment(), assign::BTN2), "Right Click");
    EXPECT_EQ(Caption(Assignment(), assign::BTN16), "Button off");
    const char* dpi[] = {perf::DPI1_MODE, perf::DPI2_MODE, perf::DPI3_MODE, perf::DPI4_MODE, perf::DPI5_MODE,
                         perf::DPI6_MODE};
    const char* values[] = {"800", "1200", "2000", "3000", "4000", "8000"};
    // DPI captions are the DPI numbers, not texts from the host.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Caption(Performance(), dpi[k]), values[k]);
    EXPECT_EQ(Caption(Performance(), perf::REPORT_RATE_1000_CAPTION), "1000");
    EXPECT_EQ(Caption(Performance(), perf::CURSOR_ACCELERATION), "Mouse acceleration");

    // A new profile: 1200 DPI, report-rate bit set, 550 ms, speed 10, no acceleration.
    EXPECT_EQ(MarkedDpi(), QStringList{perf::DPI2_MODE});
    // By the track mappings 550 ms is click position 5 and speed 10 speed position 0; the set bit
    // 0x08 puts the rate track at 1.
    EXPECT_EQ(Track(perf::REPORT_RATE_TRACKBAR), 1);
    EXPECT_EQ(Track(perf::CLICK_TRACKBAR), 5);
    EXPECT_EQ(Track(perf::CURSOR_SPEED_TRACKBAR), 0);
    EXPECT_FALSE(Performance()->IsButtonDown(perf::CURSOR_ACCELERATION));
}

TEST_F(DonglePagesTest, PerformanceClicksEditTheCurrentProfileOnly)
{
    Attach();
    Press(Performance(), perf::DPI6_MODE);
    // The default mode 0x09 with level 5 gives 0x0D; moving the rate track to 0 then clears bit
    // 0x08, giving 0x05.
    EXPECT_EQ(dongle->CurrentRecord().Mode, 0x0D);
    MoveTrack(perf::REPORT_RATE_TRACKBAR, 0);
    EXPECT_EQ(dongle->CurrentRecord().Mode, 0x05);
    MoveTrack(perf::CLICK_TRACKBAR, 3);
    EXPECT_EQ(dongle->CurrentRecord().DoubleClickTime, 410);
    MoveTrack(perf::CLICK_TRACKBAR, 0);
    // Position 0 is the shortest time, 200 ms.
    EXPECT_EQ(dongle->CurrentRecord().DoubleClickTime, 200);
    MoveTrack(perf::CURSOR_SPEED_TRACKBAR, -5);
    EXPECT_EQ(dongle->CurrentRecord().CursorSpeed, 1);
    MoveTrack(perf::CURSOR_SPEED_TRACKBAR, 5);
    EXPECT_EQ(dongle->CurrentRecord().CursorSpeed, 20);
    Press(Performance(), perf::CURSOR_ACCELERATION);
    EXPECT_EQ(dongle->CurrentRecord().PointerPrecision, 1);
    // Nothing went to the dongle, the desktop or the files.
    EXPECT_TRUE(Exchanges().isEmpty());
    EXPECT_EQ(settings->doubleClick, 550);
    // The profile file still holds the default mode 0x09.
    EXPECT_EQ(ParseDongleProfile(ByteSpan(FileBytes(ConfigFile("Default1.R27QD"))))->Mode, 0x09);

    // Cancel drops the edits and the pages show the stored profile again.
    dongle->Deactivate(false);
    // Back to mode 0x09, level 1, so the second DPI button and 550 ms at position 5.
    EXPECT_EQ(MarkedDpi(), QStringList{perf::DPI2_MODE});
    EXPECT_EQ(Track(perf::CLICK_TRACKBAR), 5);
}

TEST_F(DonglePagesTest, PagesFollowTheProfileTheyShow)
{
    const struct {
        uint8_t mode;
        int doubleClick, speed;
        QStringList dpi;
        int rate, clickPosition, speedPosition;
    } cases[] = {
        {0x0A, 250, 11, {perf::DPI3_MODE}, 1, 0, 0},
        {0x05, 900, 9, {perf::DPI6_MODE}, 0, 10, 0},
        {0x0E, 150, 1, {}, 1, 0, -5},
        {0x07, 1000, 25, {}, 0, 10, 5},
    };
    // Each case writes profile 2 and selects it: the mode's low three bits choose the button (0x0A
    // is level 2, third button; 0x0E and 0x07 are levels 6 and 7, no button), bit 0x08 the rate
    // position, and out-of-range times and speeds show clamped, e.g. 150 ms at 0, 1000 ms at 10,
    // speed 25 at 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dongle->Profile(2).Mode = c.mode;
        dongle->Profile(2).DoubleClickTime = c.doubleClick;
        dongle->Profile(2).CursorSpeed = c.speed;
        dongle->SelectProfile(2);
        EXPECT_EQ(MarkedDpi(), c.dpi);
        EXPECT_EQ(Track(perf::REPORT_RATE_TRACKBAR), c.rate);
        EXPECT_EQ(Track(perf::CLICK_TRACKBAR), c.clickPosition);
        EXPECT_EQ(Track(perf::CURSOR_SPEED_TRACKBAR), c.speedPosition);
    }
}

TEST_F(DonglePagesTest, AStatusReportReMarksTheModeOfTheShownActiveProfile)
{
    Attach();
    const uint8_t status[8] = {1, 0x81, 0x0A, 0, 0, 0, 0, 0};
    // Report 6 with these eight bytes sets the active profile's mode to 0x0A; since that profile
    // is shown, the third DPI button is marked and the rate track stays at 1 as 0x0A has bit 0x08.
    ASSERT_TRUE(dongle->HandleInputReport(6, status, 8));
    EXPECT_EQ(dongle->CurrentRecord().Mode, 0x0A);
    EXPECT_EQ(MarkedDpi(), QStringList{perf::DPI3_MODE});
    EXPECT_EQ(Track(perf::REPORT_RATE_TRACKBAR), 1);

    // Another profile shown: its page stays as it is.
    dongle->SelectProfile(1);
    const uint8_t other[8] = {1, 0x81, 0x04, 0, 0, 0, 0, 0};
    ASSERT_TRUE(dongle->HandleInputReport(6, other, 8));
    // The report still changes profile 0, the active one, but the page shows profile 1 and keeps
    // its second DPI button.
    EXPECT_EQ(dongle->Profile(0).Mode, 0x04);
    EXPECT_EQ(MarkedDpi(), QStringList{perf::DPI2_MODE});
}

TEST_F(DonglePagesTest, TheLastLeftClickCannotBeReassigned)
{
    pageHost.chosen = FindKeyFunction("MouseBtnLeft");
    // BTN1 holds the profile's only left click, so the click gives text 240 as a message and opens
    // no menu.
    Assignment()->ClickButton(assign::BTN1);
    EXPECT_TRUE(pageHost.menuOpened.empty());
    EXPECT_EQ(host.messages, QStringList{"AT LEAST ONE BUTTON MUST BE \"CLICK\""});

    Assignment()->ClickButton(assign::BTN2);
    ASSERT_EQ(pageHost.menuOpened.size(), 1u);
    // BTN2 is key index 1; the menu gives it the left-click template, and its caption follows
    // through the changed callback.
    EXPECT_EQ(pageHost.menuOpened[0], (std::pair<QString, int>{assign::BTN2, 1}));
    EXPECT_EQ(Caption(Assignment(), assign::BTN2), "Left Click");

    // With a second left click, the first one can be changed.
    pageHost.chosen = FindKeyFunction("Mute");
    Assignment()->ClickButton(assign::BTN1);
    // Two buttons now hold left click, so BTN1 opens the menu and takes Mute with no new message.
    EXPECT_EQ(pageHost.menuOpened.size(), 2u);
    EXPECT_EQ(Caption(Assignment(), assign::BTN1), "Mute");
    EXPECT_EQ(host.messages.size(), 1);

    // A profile without any left click (an imported one) opens the menu for no button.
    for (KeyAssignmentRecord& rec : dongle->CurrentRecord().Buttons)
        rec.Action = *FindKeyFunction("Stop");
    // With no left click anywhere, BTN5 is refused like the last left click: no menu, and a second
    // message.
    Assignment()->ClickButton(assign::BTN5);
    EXPECT_EQ(pageHost.menuOpened.size(), 2u);
    EXPECT_EQ(host.messages.size(), 2);
}

TEST_F(DonglePagesTest, MuteOnButtonTwoReachesTheDongleAndTheProfileFileOnApply)
{
    Attach();
    pageHost.chosen = FindKeyFunction("Mute");
    Assignment()->ClickButton(assign::BTN2);
    EXPECT_EQ(Caption(Assignment(), assign::BTN2), "Mute");
    // The assignment edit sends nothing until Apply.
    EXPECT_TRUE(Exchanges().isEmpty());

    dongle->Apply(true);
    // Apply sends these reports in this order, with the write of block 1 (addresses 256 and 384)
    // between "set 16 01" and "set 16 00"; button 2 lives in block 1 of the dongle's memory.
    EXPECT_EQ(Exchanges(), Concat({{"set 17 89", "get 33", "set 16 01", "get 33"}, WritePieces(1),
                                   {"set 16 00", "get 33"}}));
    EXPECT_EQ(sim->MemoryBlock(1), BlockOf(*FindKeyFunction("Mute")));
    // The same Apply also stores Mute in Buttons[1] of the first profile file.
    auto file = ParseDongleProfile(ByteSpan(FileBytes(ConfigFile("Default1.R27QD"))));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Buttons[1].Action, *FindKeyFunction("Mute"));
}

TEST_F(DonglePagesTest, SwitchingTheLanguageRelabelsEveryCaption)
{
    pageHost.chosen = FindKeyFunction("Mute");
    Assignment()->ClickButton(assign::BTN3);
    pageHost.chineseTexts = true;
    // RefreshTexts re-captions the built pages from the host's current table; BTN3 shows the
    // Chinese text of its assigned Mute.
    dongle->RefreshTexts();
    EXPECT_EQ(Caption(Assignment(), assign::KEY_CAPTION), QString::fromUtf8("按键设置"));
    EXPECT_EQ(Caption(Assignment(), assign::BTN1), QString::fromUtf8("左键"));
    EXPECT_EQ(Caption(Assignment(), assign::BTN3), QString::fromUtf8("静音"));
    EXPECT_EQ(Caption(Performance(), perf::DOUBLE_CLICK_CAPTION), QString::fromUtf8("双击速度"));
    // DPI captions are numbers and stay the same in any language.
    EXPECT_EQ(Caption(Performance(), perf::DPI6_MODE), "8000");
}

// A page is built when it is first shown. What happened before (another
// profile, other texts, another font, the dongle's pages hidden) is on it
// from its first frame.
TEST_F(DonglePagesTest, APageBuiltLateShowsWhatChangedBeforeIt)
{
    // Page returns only pages already built, while HasPage tells whether the index names a page at
    // all.
    EXPECT_EQ(pages->Page(DonglePages::PERFORMANCE), nullptr);
    EXPECT_EQ(pages->Page(DonglePages::ASSIGNMENT), nullptr);
    EXPECT_TRUE(pages->HasPage(DonglePages::PERFORMANCE));
    EXPECT_FALSE(pages->HasPage(2));

    dongle->Profile(2).Mode = 0x0A; // the third DPI level
    dongle->Profile(2).DoubleClickTime = 250;
    dongle->SelectProfile(2);
    pageHost.chineseTexts = true;
    dongle->RefreshTexts();
    dongle->SetPageFont(QStringLiteral("Serif"), 134);
    // All of these happen before the performance page exists.
    dongle->SetPagesVisible(false);

    // ShowPage builds only the requested page, and the build takes on the selected profile, texts,
    // font and visibility.
    dongle->ShowPage(DonglePages::PERFORMANCE);
    TSkin* page = pages->Page(DonglePages::PERFORMANCE);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dongle->CurrentPage, DonglePages::PERFORMANCE);
    EXPECT_EQ(MarkedDpi(), QStringList{perf::DPI3_MODE});
    EXPECT_EQ(Track(perf::CLICK_TRACKBAR), 0);
    EXPECT_EQ(Caption(page, perf::DOUBLE_CLICK_CAPTION), QString::fromUtf8("双击速度"));
    EXPECT_EQ(page->FontName(), "Serif");
    // Not visible, as the pages were hidden before the build.
    EXPECT_FALSE(page->Image()->isVisibleTo(&window));
    EXPECT_EQ(pages->Page(DonglePages::ASSIGNMENT), nullptr) << "only the page shown is built";

    dongle->SetPagesVisible(true);
    dongle->ShowPage(DonglePages::ASSIGNMENT);
    ASSERT_NE(pages->Page(DonglePages::ASSIGNMENT), nullptr);
    EXPECT_EQ(Caption(Assignment(), assign::BTN1), QString::fromUtf8("左键"));
    EXPECT_TRUE(Assignment()->Image()->isVisibleTo(&window));
}

// The pages' files are looked for when the view is built, so a broken
// installation is named at start-up and not the first time a page is shown.
TEST_F(DonglePagesTest, BuildFailsWhenAPagesFilesAreMissing)
{
    const QString skins = QStringLiteral(QV_SKINS_DIR "/");
    const QStringList files = {"R27QD/skin_performance.ini", "R27QD/performance_normal.bmp",
                               "R27QD/skin_assignment.ini", "R27QD/assignment_normal.bmp"};
    // missing = -1 is the run with all four files; every other run leaves out one file from a
    // fresh folder.
    for (int missing = -1; missing < files.size(); ++missing) {
        SCOPED_TRACE(missing < 0 ? std::string("none missing") : files[missing].toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("R27QD"));
        for (int i = 0; i < files.size(); ++i) {
            if (i != missing) {
                ASSERT_TRUE(QFile::copy(skins + files[i], folder.filePath(files[i])));
            }
        }
        // BuildPages succeeds, and the performance page is known, only when no file is missing; a
        // failed build leaves HasPage false.
        EXPECT_EQ(dongle->BuildPages(folder.path() + "/", 0, 0), missing < 0);
        EXPECT_EQ(pages->HasPage(DonglePages::PERFORMANCE), missing < 0);
    }
}

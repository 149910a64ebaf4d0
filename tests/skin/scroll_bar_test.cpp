// Skinned scroll bars: where the parts lie, what a press, a held button and a
// thumb drag do to the list, which cells are drawn, and which pictures are
// taken at all.
#include "skin_fixture.h"

#include "platform/qel_tick.h"
#include "skin/skin_scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>

using namespace skinfix;

namespace {

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

TEST(ScrollGeometry, ThumbLengthAndOffset)
{
    // Each case pairs a track length in pixels and a range with the thumb length and offset
    // expected. In "minimum not 0" the rows are 25 - 5 plus a page of 5, 25 in all, so a track of
    // 100 gives a thumb of 100 x 5 / 25 = 20, and position 15 lies 10 of the 20 steps in, giving
    // an offset of 10 x (100 - 20) / 20 = 40.
    struct Case {
        const char* what;
        int track;
        ScrollRange range; // minimum, maximum, page, position
        int thumb;
        int offset;
    };
    const Case cases[] = {
        {"top of a long list", 100, {0, 90, 10, 0}, 10, 0},
        {"middle", 100, {0, 90, 10, 45}, 10, 45},
        {"end", 100, {0, 90, 10, 90}, 10, 90},
        {"minimum not 0", 100, {5, 25, 5, 15}, 20, 40},
        {"multiply before divide", 7, {0, 2, 1, 1}, 2, 2},
        {"every row fits: the thumb fills the track", 100, {0, 0, 10, 0}, 100, 0},
        {"no rows and no page", 100, {0, 0, 0, 0}, 100, 0},
        {"page larger than the rows", 100, {0, 0, 500, 0}, 100, 0},
        {"no track left between the arrows", 0, {0, 90, 10, 45}, 0, 0},
        {"position past the end stays in the track", 100, {0, 90, 10, 200}, 10, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int thumb = ScrollThumbLength(c.track, c.range);
        EXPECT_EQ(thumb, c.thumb);
        // The offset is asked for with the length just returned, so a wrong length shows up in
        // both checks.
        EXPECT_EQ(ScrollThumbOffset(c.track, thumb, c.range), c.offset);
    }
}

TEST(ScrollGeometry, PartsAlongTheBarAndHitTesting)
{
    // 136 long, arrows of 18: track 18..118, thumb 10 long at offset 45.
    const ScrollLayout l = LayOutScrollBar(136, 18, {0, 90, 10, 45});
    EXPECT_EQ(l.trackLength, 100);
    // Each pair of hits is the first and last pixel of one part: the track before the thumb is
    // 18..62, the thumb 18 + 45 = 63..72, the track after it 73..117, and the second arrow runs
    // from 18 + 100 = 118 to 135; -1 and 136 fall outside.
    const std::pair<int, int> hits[] = {
        {0, SCROLL_PART_FIRST_ARROW},   {17, SCROLL_PART_FIRST_ARROW}, {18, SCROLL_PART_TRACK_BEFORE},
        {62, SCROLL_PART_TRACK_BEFORE}, {63, SCROLL_PART_THUMB},       {72, SCROLL_PART_THUMB},
        {73, SCROLL_PART_TRACK_AFTER},  {117, SCROLL_PART_TRACK_AFTER}, {118, SCROLL_PART_SECOND_ARROW},
        {135, SCROLL_PART_SECOND_ARROW}, {136, SCROLL_PART_OUTSIDE},   {-1, SCROLL_PART_OUTSIDE},
    };
    for (const auto& [along, part] : hits)
        EXPECT_EQ(HitTestScrollBar(l, along), part) << "at " << along;

    // A bar shorter than two arrows shares its length between them.
    const ScrollLayout tiny = LayOutScrollBar(20, 18, {0, 90, 10, 0});
    // 20 is less than two arrows of 18, so each arrow gets 10 and no track is left; pixel 9 is the
    // last of the first arrow and 10 the first of the second.
    EXPECT_EQ(tiny.arrow, 10);
    EXPECT_EQ(tiny.trackLength, 0);
    EXPECT_EQ(HitTestScrollBar(tiny, 9), SCROLL_PART_FIRST_ARROW);
    EXPECT_EQ(HitTestScrollBar(tiny, 10), SCROLL_PART_SECOND_ARROW);
}

TEST(ScrollGeometry, DragPositions)
{
    // start is the list position when the drag began and delta the mouse movement in pixels; an
    // empty expected value means the drag moves nothing.
    struct Case {
        const char* what;
        ScrollRange range;
        int track;
        int start;
        int delta;
        std::optional<int> expected;
    };
    // The expected numbers follow rows of range per pixel of free track, track minus thumb: with
    // range 0..180 and a page of 20 the thumb is 100 x 20 / 200 = 10 and the free track 90, so 10
    // pixels move 10 x 180 / 90 = 20 rows; results stop at minimum and maximum.
    const Case cases[] = {
        {"one pixel is one row here", {0, 90, 10, 0}, 100, 45, 10, 55},
        {"upwards", {0, 90, 10, 0}, 100, 45, -20, 25},
        {"two rows a pixel", {0, 180, 20, 0}, 100, 0, 10, 20},
        {"multiply before divide", {0, 100, 10, 0}, 100, 0, 50, 54}, // thumb 9: 50 x 100 / 91
        {"held at the top", {0, 90, 10, 0}, 100, 45, -100, 0},
        {"held at the end", {0, 90, 10, 0}, 100, 45, 1000, 90},
        {"minimum not 0", {5, 25, 5, 0}, 100, 5, 80, 25},
        {"the thumb fills the track: ignored", {0, 0, 10, 0}, 100, 0, 30, std::nullopt},
        {"no rows at all: ignored", {0, 0, 0, 0}, 100, 0, 30, std::nullopt},
        {"no track: ignored", {0, 90, 10, 0}, 0, 10, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Adding 36 leaves room for two arrows of 18, so the layout's track is exactly c.track.
        const ScrollLayout l = LayOutScrollBar(c.track + 36, 18, c.range);
        EXPECT_EQ(ScrollDragPosition(c.start, c.delta, l, c.range), c.expected);
    }
}

// ---------------------------------------------------------------------------
// The widget
// ---------------------------------------------------------------------------

// Cell (column, row) is one colour; the vertical thumb's cells have ends of
// their own colour so that three-slice drawing shows.
QelColor CellColor(int column, int row)
{
    // Green changes by row and red by column, so each of the 8 x 3 cells has a colour of its own.
    // The tests below read column 0 as the first arrow, 1 as the second, 2 as the thumb and 3 as
    // the track, and rows 0, 1, 2 as the normal, hover and pressed looks.
    return QelRgb(20 + column * 25, 40 + row * 70, 200);
}
// The thumb ends are pure red and pure green, which no cell colour, with its blue of 200, can
// match.
constexpr QelColor THUMB_TOP = QelRgb(250, 0, 0);
constexpr QelColor THUMB_BOTTOM = QelRgb(0, 250, 0);

// Draws 8 columns by 3 rows of 18-pixel cells, 144 x 54 by default; a smaller size leaves the last
// column or row a pixel short, which is how the loading test makes pictures that are too narrow or
// too short.
std::unique_ptr<QelBitmap> CellsPicture(int w = 144, int h = 54)
{
    auto bmp = QelBitmap::Create(w, h);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            bmp->FillRect(QRect(column * 18, row * 18, 18, 18), CellColor(column, row));
    for (int row = 0; row < 3; ++row) {
        // In the thumb column the top 4 and bottom 4 pixel rows of each cell take the end colours,
        // leaving 10 rows of the cell's own colour between them.
        bmp->FillRect(QRect(2 * 18, row * 18, 18, 4), THUMB_TOP);
        bmp->FillRect(QRect(2 * 18, row * 18 + 14, 18, 4), THUMB_BOTTOM);
    }
    return bmp;
}

QelColor PixelOf(const QImage& image, int x, int y)
{
    // Rebuilt from red, green and blue only, so the grabbed image's alpha cannot spoil a
    // comparison with a QelColor.
    const QRgb c = image.pixel(x, y);
    return QelRgb(qRed(c), qGreen(c), qBlue(c));
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // Move events carry NoButton as their button, as in Qt, and only buttons tells whether the
    // left button is held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A program clock the test moves by hand.
class ManualClock {
public:
    // Points the program's tick source at now while the clock exists and clears it on destruction,
    // since the installed function refers to this object.
    ManualClock() { QelSetTickSource([this] { return now; }); }
    ~ManualClock() { QelSetTickSource(nullptr); }
    // Tests add milliseconds to this start value to place the clock after a press.
    uint32_t now = 100000;
};

class SkinScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary folder with the full 144 x 54 picture; a failed load
        // stops the test in SetUp before any bar is made.
        folder.Bmp(QStringLiteral("ScrollBar.bmp"), *CellsPicture());
        cells = LoadScrollBarCells(folder.Path(QStringLiteral("ScrollBar.bmp")));
        ASSERT_TRUE(cells);
        // 136 long: arrows of 18 and a track of 100; rows 0..99, 10 shown.
        bar = std::make_unique<SkinScrollBar>(Qt::Vertical, cells);
        // Range 0..90 with a page of 10 matches the geometry cases, so the thumb is 10 long and
        // the position equals its offset in the track.
        bar->setRange(0, 90);
        bar->setPageStep(10);
        bar->setSingleStep(1);
        bar->resize(18, 136);
        bar->show();
    }
    void Press(QPoint p) { SendMouse(bar.get(), QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Move(QPoint p, bool held = true)
    {
        SendMouse(bar.get(), QEvent::MouseMove, p, held ? Qt::LeftButton : Qt::NoButton);
    }
    // Release reports no buttons held, as the left button is up after it.
    void Release(QPoint p) { SendMouse(bar.get(), QEvent::MouseButtonRelease, p, Qt::NoButton); }
    QImage Shot() const { return bar->grab().toImage(); }

    SkinFolder folder;
    std::shared_ptr<const QImage> cells;
    std::unique_ptr<SkinScrollBar> bar;
};

TEST_F(SkinScrollBarTest, HoldingTheDownArrowStepsAtOnceThenEveryFiftyMilliseconds)
{
    ManualClock clock;
    QSignalSpy codes(bar.get(), &SkinScrollBar::Scrolled);
    // The down arrow covers 118..135 along the bar. The press steps at once; ticks then count from
    // the press and step each time another 50 ms have passed, so 49 ms adds nothing, 50 and 100
    // add one each, and 150 brings the fourth step.
    const QPoint downArrow(9, 128);
    Press(downArrow);
    EXPECT_EQ(bar->value(), 1) << "one line at once";
    struct Tick {
        uint32_t after;
        int value;
    };
    for (const Tick& t : {Tick{49, 1}, Tick{50, 2}, Tick{99, 2}, Tick{100, 3}, Tick{150, 4}}) {
        clock.now = 100000 + t.after;
        bar->RepeatTick();
        EXPECT_EQ(bar->value(), t.value) << t.after << " ms after the press";
    }
    Release(downArrow);
    // 500 ms more would be ten steps if the repeat were still running.
    clock.now += 500;
    bar->RepeatTick();
    EXPECT_EQ(bar->value(), 4) << "nothing more once released";

    // Four steps plus the end code sent on release: the first three are line-down codes, and the
    // fourth is checked by the position it carries as its second argument.
    ASSERT_EQ(codes.size(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(codes[i][0].toInt(), SCROLL_LINE_DOWN);
    EXPECT_EQ(codes[3][1].toInt(), 4);
    EXPECT_EQ(codes[4][0].toInt(), SCROLL_END);
}

TEST_F(SkinScrollBarTest, HeldStepsStopAtTheEndAndWhereTheThumbMeetsTheMouse)
{
    ManualClock clock;
    bar->setValue(89);
    Press(QPoint(9, 128));
    EXPECT_EQ(bar->value(), 90);
    // The spy starts after the press, so only what the tick sends is counted.
    QSignalSpy codes(bar.get(), &SkinScrollBar::Scrolled);
    clock.now += 50;
    bar->RepeatTick();
    EXPECT_EQ(bar->value(), 90);
    EXPECT_EQ(codes.size(), 0) << "no step is sent when the list cannot move";
    Release(QPoint(9, 128));

    // Paging down from the top towards y = 60 (track offset 42): the thumb
    // comes under the mouse after four pages.
    bar->setValue(0);
    // At value 0 the thumb covers offsets 0..9 and y 60 is offset 42, so the press lands in the
    // track after the thumb and pages down at once.
    Press(QPoint(9, 60));
    EXPECT_EQ(bar->value(), 10);
    // Six ticks are more than the three pages still needed, so ending at 40, with the thumb over
    // offsets 40..49, shows the steps stopped under the mouse rather than running out.
    for (int i = 0; i < 6; ++i) {
        clock.now += 50;
        bar->RepeatTick();
    }
    EXPECT_EQ(bar->value(), 40);
    Release(QPoint(9, 60));
}

TEST_F(SkinScrollBarTest, ThumbDragFollowsTheMouseAndReturnsWhenDraggedFarSideways)
{
    QSignalSpy codes(bar.get(), &SkinScrollBar::Scrolled);
    bar->setValue(20);
    const QPoint thumb(9, 18 + 20 + 5); // the thumb lies at 38..47
    Press(thumb);
    // The press itself sends no code; the first code expected below comes from the first move.
    EXPECT_EQ(bar->PressedPart(), SCROLL_PART_THUMB);
    // One pixel is one row here, so 30 pixels down moves the value from 20 to 50.
    Move(thumb + QPoint(0, 30));
    EXPECT_EQ(bar->value(), 50);
    // The bar covers x 0..17 and y 0..135; the drag holds 120 beside it and
    // 30 beyond its ends.
    Move(QPoint(137, 73));
    EXPECT_EQ(bar->value(), 50);
    Move(QPoint(138, 73)); // past it: back where the drag began
    EXPECT_EQ(bar->value(), 20);
    // y 165 is 30 past the bottom at 135 and still a drag; 165 - 43 = 122 rows would pass the end,
    // so the value stops at 90.
    Move(QPoint(9, 165));
    EXPECT_EQ(bar->value(), 90);
    Move(QPoint(9, 166));
    EXPECT_EQ(bar->value(), 20);
    // 53 - 43 = 10 pixels from the press gives 20 + 10 = 30: the drag measures from where it
    // began, not from where it last was.
    Move(QPoint(4, 53)); // back over the bar: the drag resumes
    EXPECT_EQ(bar->value(), 30);
    Release(QPoint(4, 53));
    EXPECT_EQ(bar->value(), 30);
    EXPECT_FALSE(bar->isSliderDown());

    std::vector<std::pair<int, int>> seen;
    for (const QList<QVariant>& c : codes)
        seen.emplace_back(c[0].toInt(), c[1].toInt());
    // No code appears for the move that kept 50; release adds a thumb-position code and then an
    // end code, both at the final value.
    const std::vector<std::pair<int, int>> expected = {
        {SCROLL_THUMB_TRACK, 50}, {SCROLL_THUMB_TRACK, 20}, {SCROLL_THUMB_TRACK, 90}, {SCROLL_THUMB_TRACK, 20},
        {SCROLL_THUMB_TRACK, 30}, {SCROLL_THUMB_POSITION, 30}, {SCROLL_END, 30},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SkinScrollBarTest, AThumbThatFillsItsTrackIgnoresADrag)
{
    // With no range left the thumb is the whole track, 100 long, so any point of the track presses
    // it.
    bar->setRange(0, 0); // every row fits
    QSignalSpy codes(bar.get(), &SkinScrollBar::Scrolled);
    EXPECT_EQ(bar->Layout().thumbLength, 100);
    Press(QPoint(9, 60));
    EXPECT_EQ(bar->PressedPart(), SCROLL_PART_THUMB);
    Move(QPoint(9, 90));
    Release(QPoint(9, 90));
    EXPECT_EQ(bar->value(), 0);
    // The move is ignored, so release brings only the thumb-position and end codes, with no track
    // codes before them.
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0][0].toInt(), SCROLL_THUMB_POSITION);
    EXPECT_EQ(codes[1][0].toInt(), SCROLL_END);
}

TEST_F(SkinScrollBarTest, PartsAreDrawnFromTheirCellsInTheirState)
{
    bar->setValue(45); // thumb at 63..72 is too short to slice
    QImage shot = Shot();
    // The column picks the part and row 0 gives the normal look; both sides of the track use the
    // same cell.
    EXPECT_EQ(PixelOf(shot, 9, 5), CellColor(0, 0));    // up arrow
    EXPECT_EQ(PixelOf(shot, 9, 130), CellColor(1, 0));  // down arrow
    EXPECT_EQ(PixelOf(shot, 9, 30), CellColor(3, 0));   // track before
    EXPECT_EQ(PixelOf(shot, 9, 100), CellColor(3, 0));  // track after

    // A move with no button held is a hover over the down arrow.
    Move(QPoint(9, 130), false);
    EXPECT_EQ(bar->HotState(), SCROLL_STATE_HOVER);
    shot = Shot();
    EXPECT_EQ(PixelOf(shot, 9, 130), CellColor(1, 1)) << "hover row";
    EXPECT_EQ(PixelOf(shot, 9, 5), CellColor(0, 0)) << "only the part under the mouse";
    // The press also steps the value, but only the drawing of the pressed arrow is checked.
    Press(QPoint(9, 130));
    EXPECT_EQ(PixelOf(Shot(), 9, 130), CellColor(1, 2)) << "pressed row";
    // Moving onto the up arrow while the down arrow is pressed gives no hover look, so the up
    // arrow stays normal.
    Move(QPoint(9, 5));
    EXPECT_EQ(bar->HotState(), SCROLL_STATE_NONE) << "another part is pressed";
    EXPECT_EQ(PixelOf(Shot(), 9, 5), CellColor(0, 0));
    Release(QPoint(9, 5));
    // A Leave event clears the hot part.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar.get(), &leave);
    EXPECT_EQ(bar->HotPart(), SCROLL_PART_OUTSIDE);
}

TEST_F(SkinScrollBarTest, ALongThumbKeepsItsEndsAndStretchesItsMiddle)
{
    bar->setRange(0, 10); // thumb 100 x 10 / 20 = 50 long at offset 0
    const QImage shot = Shot();
    // With the thumb at y 18..67 the ends keep their 4 pixels, 18..21 and 64..67, and the cell's
    // middle 10 rows stretch over the 42 rows 22..63; 68 is the first pixel of the track after it.
    EXPECT_EQ(PixelOf(shot, 9, 18), THUMB_TOP);
    EXPECT_EQ(PixelOf(shot, 9, 21), THUMB_TOP);
    EXPECT_EQ(PixelOf(shot, 9, 23), CellColor(2, 0));
    EXPECT_EQ(PixelOf(shot, 9, 40), CellColor(2, 0));
    EXPECT_EQ(PixelOf(shot, 9, 60), CellColor(2, 0));
    EXPECT_EQ(PixelOf(shot, 9, 64), THUMB_BOTTOM);
    EXPECT_EQ(PixelOf(shot, 9, 67), THUMB_BOTTOM);
    EXPECT_EQ(PixelOf(shot, 9, 68), CellColor(3, 0)) << "track after the thumb";
}

// ---------------------------------------------------------------------------
// Lists and pictures
// ---------------------------------------------------------------------------

TEST(SkinScrollBars, ListsGetSkinnedBarsOnlyFromAUsableBmp)
{
    // Each bad picture is one pixel short of 144 x 54 in a single direction, so the size check
    // must be exact both ways.
    SkinFolder good, narrow, short_, jpeg;
    good.Bmp(QStringLiteral("ScrollBar.bmp"), *CellsPicture());
    narrow.Bmp(QStringLiteral("ScrollBar.bmp"), *CellsPicture(143, 54));
    short_.Bmp(QStringLiteral("ScrollBar.bmp"), *CellsPicture(144, 53));
    const auto cells = LoadScrollBarCells(good.Path(QStringLiteral("ScrollBar.bmp")));
    ASSERT_TRUE(cells);
    // Loading the same path again returns the same shared pointer.
    EXPECT_EQ(LoadScrollBarCells(good.Path(QStringLiteral("ScrollBar.bmp"))), cells) << "one picture for all bars";
    EXPECT_FALSE(LoadScrollBarCells(narrow.Path(QStringLiteral("ScrollBar.bmp"))));
    EXPECT_FALSE(LoadScrollBarCells(short_.Path(QStringLiteral("ScrollBar.bmp"))));
    // Good bytes under another extension are not taken either.
    jpeg.Bmp(QStringLiteral("ScrollBar.png"), *CellsPicture());
    EXPECT_FALSE(LoadScrollBarCells(jpeg.Path(QStringLiteral("ScrollBar.png"))));
    EXPECT_FALSE(LoadScrollBarCells(good.Path(QStringLiteral("Missing.bmp"))));

    QListWidget plain, skinned;
    QScrollBar* own = plain.verticalScrollBar();
    // short_'s picture is one row short, so the call fails and the list keeps its own bars; a null
    // list fails as well.
    EXPECT_FALSE(UseSkinScrollBars(&plain, short_.Root()));
    EXPECT_EQ(plain.verticalScrollBar(), own) << "an unusable picture leaves the list's own bars";
    EXPECT_FALSE(UseSkinScrollBars(nullptr, good.Root()));

    // A usable picture replaces both bars with skinned ones; repeating the call succeeds and keeps
    // the same bars.
    EXPECT_TRUE(UseSkinScrollBars(&skinned, good.Root()));
    auto* vertical = qobject_cast<SkinScrollBar*>(skinned.verticalScrollBar());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(qobject_cast<SkinScrollBar*>(skinned.horizontalScrollBar()), nullptr);
    EXPECT_TRUE(UseSkinScrollBars(&skinned, good.Root()));
    EXPECT_EQ(skinned.verticalScrollBar(), vertical) << "a second call changes nothing";
}

TEST(SkinScrollBars, TheListScrollsWithItsSkinnedBar)
{
    SkinFolder folder;
    folder.Bmp(QStringLiteral("ScrollBar.bmp"), *CellsPicture());
    QListWidget list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QStringLiteral("Macro %1").arg(i));
    list.resize(160, 150);
    ASSERT_TRUE(UseSkinScrollBars(&list, folder.Root()));
    list.show();
    // Letting events run lets the list lay out its 100 rows and give the bar a range before the
    // bar is read.
    QApplication::processEvents();
    auto* bar = qobject_cast<SkinScrollBar*>(list.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), SCROLL_CELL_SIZE);
    EXPECT_GT(bar->maximum(), 0);

    // 5 pixels above the bottom lies in the second arrow, so a press and release there scrolls one
    // line.
    const QPoint downArrow(9, bar->height() - 5);
    SendMouse(bar, QEvent::MouseButtonPress, downArrow, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, downArrow, Qt::NoButton);
    EXPECT_EQ(bar->value(), 1);
    // indexAt near the viewport's top-left corner gives the first row shown.
    EXPECT_EQ(list.indexAt(QPoint(5, 5)).row(), 1) << "the list shows from its second row";
}

} // namespace

// The mouse handler driven with event sequences: clicks, capture, one-shot
// elements, window drag, rubber band, hover timer, hints and the real view.
#include "skin/skin_balloon.h"
#include "skin/skin_event_depth.h"
#include "skin_fixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

using namespace skinfix;

namespace {

// Each test gets a fresh skin folder and harness: a 160 x 80 skin with the plain element Btn and
// the element Apply, which carries the ONCE flag and is the one the one-shot tests use.
class SkinMouse : public testing::Test {
protected:
    void SetUp() override
    {
        // Btn covers x 10..39 and y 10..29, so (20,20) lies on it. Apply covers x 50..79, so
        // (60,20) lies on it. (100,60) is on neither and counts as empty space.
        folder.StateSkin(160, 80, {QStringLiteral("Btn,10,10,30,20"), QStringLiteral("Apply,ONCE,50,10,30,20")});
        // A fatal failure here skips the test body, so no test runs against a skin that failed to
        // open.
        ASSERT_TRUE(h.Open(folder));
    }
    // Declared before the harness, so it is built before it and destroyed after it.
    SkinFolder folder;
    Harness h;
};

TEST_F(SkinMouse, ReleaseOffTheElementIsNoClickComingBackIsOne)
{
    // A press on an element captures it, so later moves and the release are judged against that
    // element wherever the mouse goes.
    h.Press(20, 20);
    EXPECT_EQ(h.skin->CapturedButton(), h.Button(QStringLiteral("Btn")));
    h.Move(100, 60);
    // Releasing off the captured element drops the capture without a click, and starts no window
    // drag, because the press landed on an element.
    h.Release(100, 60);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(h.skin->CapturedButton(), nullptr);
    EXPECT_FALSE(h.skin->Dragging());

    // Moving back first puts the harness cursor and hover on Btn before the second press.
    h.Move(20, 20);
    h.Press(20, 20);
    h.Move(100, 60);
    // While it is captured, leaving the area shows the element's normal look, not its pressed one.
    EXPECT_EQ(h.Pixel(20, 20), NORMAL) << "off the element: not pressed";
    h.Move(21, 21);
    EXPECT_EQ(h.Pixel(20, 20), DOWN) << "back on it: pressed again";
    h.Release(21, 21);
    // Only the release over the element counts, and it counts once.
    ASSERT_EQ(h.clicks, 1);
    EXPECT_EQ(h.clicked[0], QStringLiteral("Btn"));
    // After the click the mouse is still over Btn, so it shows the hover look.
    EXPECT_EQ(h.Pixel(20, 20), OVER);
}

TEST_F(SkinMouse, ButtonHeldOntoAnElementPressesIt)
{
    // Without window dragging, a press on empty space does not hold the
    // mouse: the element under the held button is pressed and its release clicks.
    h.skin->DragWindow = false;
    h.Press(100, 60);
    EXPECT_EQ(h.skin->CapturedButton(), nullptr);
    h.Move(20, 20);
    EXPECT_EQ(h.Pixel(20, 20), DOWN);
    h.Release(20, 20);
    EXPECT_EQ(h.clicks, 1);
}

TEST_F(SkinMouse, InactiveWindowHiddenOrDisabledElementsDoNotClick)
{
    // With the owner window inactive the element takes neither a press nor a hover look.
    h.active = false;
    h.Click(20, 20);
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
    h.active = true;
    // Disabled, then hidden: clicks are counted only after both attempts, so neither may produce
    // one.
    h.skin->SetButtonEnabled(QStringLiteral("Btn"), false);
    h.Click(20, 20);
    h.skin->SetButtonEnabled(QStringLiteral("Btn"), true);
    h.skin->SetButtonVisible(QStringLiteral("Btn"), false);
    h.Click(20, 20);
    EXPECT_EQ(h.clicks, 0);
    h.skin->SetButtonVisible(QStringLiteral("Btn"), true);
    // Restoring visibility makes it clickable again, which shows that none of the earlier states
    // stuck.
    h.Click(20, 20);
    EXPECT_EQ(h.clicks, 1);
}

TEST_F(SkinMouse, PressRightAfterAClickCountsOnlyAfterTheButtonWasSeenUp)
{
    h.Click(20, 20);
    ASSERT_EQ(h.clicks, 1);
    // No event with the button up in between: the press is the one that
    // closed whatever the click opened.
    h.Press(20, 20);
    // The press is not taken as a new press, so the element keeps its hover look, and the release
    // after it adds no click.
    EXPECT_EQ(h.Pixel(20, 20), OVER);
    h.Release(20, 20);
    EXPECT_EQ(h.clicks, 1);
    // Once a release has been seen, the next press and release make an ordinary click.
    h.Press(20, 20);
    h.Release(20, 20);
    EXPECT_EQ(h.clicks, 2);
}

TEST_F(SkinMouse, OneShotElementIgnoresAReentrantClick)
{
    const QString apply = QStringLiteral("Apply");
    // A value of -1 means the probe below has not run yet.
    int depthInside = -1;
    QelColor lookInside = 0;
    bool usableInside = true;
    h.onClick = [&](TSkin* skin, TSkinButton* b) {
        // The guard limits the probe to the outermost call, and would also stop recursion if a
        // nested click reached the handler.
        if (!b || b->Name != apply || depthInside >= 0)
            return;
        // A depth of 1 inside the handler means exactly one skin event is being handled. After it
        // returns, the depth is 0 again.
        depthInside = SkinEventDepth();
        // Captures the look and the enabled state while the click is in progress, for the checks
        // after the outer click.
        lookInside = h.Pixel(60, 20);
        usableInside = skin->IsButtonEnabled(apply);
        // Events processed while the handler waits: another click on it.
        h.Click(60, 20);
        h.Click(60, 20);
    };
    h.Click(60, 20);
    // The two nested clicks are not counted, so only the outer one reached the handler.
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(SkinEventDepth(), 0);
    EXPECT_EQ(lookInside, DISABLE) << "drawn busy while its click is handled";
    EXPECT_FALSE(usableInside);
    // After the handler returns, the element is enabled again and no longer drawn with the
    // disabled look.
    EXPECT_TRUE(h.skin->IsButtonEnabled(apply));
    EXPECT_NE(h.Pixel(60, 20), DISABLE);
    h.Click(60, 20);
    EXPECT_EQ(h.clicks, 2) << "ready again afterwards";
}

TEST_F(SkinMouse, ClickHandlerMayDeleteTheSkin)
{
    // The handler destroys the skin from inside its own click. The test then expects the click to
    // be counted and the skin pointer to stay null.
    h.onClick = [&](TSkin*, TSkinButton*) { h.skin.reset(); };
    h.Click(60, 20); // a one-shot element: the handler's return path touches it
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(h.skin, nullptr);
}

TEST_F(SkinMouse, ClickButtonCallsTheHandlerWithoutStateChange)
{
    int depth = -1;
    h.onClick = [&](TSkin*, TSkinButton*) { depth = SkinEventDepth(); };
    // ClickButton looks the element up by name. An unknown name calls no handler, so the count
    // stays at 1.
    h.skin->ClickButton(QStringLiteral("Btn"));
    h.skin->ClickButton(QStringLiteral("Nope"));
    ASSERT_EQ(h.clicks, 1);
    EXPECT_EQ(h.clicked[0], QStringLiteral("Btn"));
    EXPECT_EQ(depth, 1);
    // ClickButton sets no pressed or hover state, so the element still shows its normal look.
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
}

TEST_F(SkinMouse, DraggingEmptySpaceMovesTheOwnerAndQueuesMovedPerMove)
{
    // A known start position lets the offsets be checked: 200 + 10 = 210 and 150 + 5 = 155.
    h.owner->move(200, 150);
    int moved = 0;
    h.skin->OnMoved = [&](TSkin* s) {
        EXPECT_EQ(s, h.skin.get());
        ++moved;
    };
    h.Press(100, 60);
    ASSERT_TRUE(h.skin->Dragging());
    // The window drag follows h.cursor relative to where the press began. The coordinates passed
    // to HandleMouse are 0,0 each time.
    const QPoint start = h.cursor;
    h.cursor = start + QPoint(10, 5);
    // The third argument true means the button is still held, so the drag goes on.
    h.skin->HandleMouse(0, 0, true, true);
    EXPECT_EQ(h.owner->pos(), QPoint(210, 155));
    EXPECT_EQ(moved, 0) << "queued, not sent";
    // Processing the event queue delivers the queued OnMoved notice.
    QCoreApplication::processEvents();
    EXPECT_EQ(moved, 1);
    h.cursor = start + QPoint(10, 5); // no movement: no notice
    h.skin->HandleMouse(0, 0, true, true);
    h.cursor = start + QPoint(-20, 0);
    // From the start, -20 on x and 0 on y gives 200 - 20 = 180 and 150. Only this move changed
    // anything, so one more notice arrives and the total is 2.
    h.skin->HandleMouse(0, 0, true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(h.owner->pos(), QPoint(180, 150));
    // A call with the button up ends the drag.
    h.skin->HandleMouse(0, 0, false, true);
    EXPECT_FALSE(h.skin->Dragging());
    h.cursor = start;
    h.skin->HandleMouse(0, 0, false, true);
    // Once the drag is over, cursor movement no longer moves the owner. A drag never counts as a
    // click.
    EXPECT_EQ(h.owner->pos(), QPoint(180, 150));
    EXPECT_EQ(h.clicks, 0);

    // A queued notice does not outlive its skin.
    h.Press(100, 60);
    h.cursor += QPoint(1, 1);
    h.skin->HandleMouse(0, 0, true, true);
    // The skin is destroyed while its notice is still queued. The count staying at 2 shows the
    // notice was dropped with it.
    h.skin.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(moved, 2);
}

TEST_F(SkinMouse, NoDragWhenSwitchedOffOrInactive)
{
    h.skin->DragWindow = false;
    h.Press(100, 60);
    EXPECT_FALSE(h.skin->Dragging());
    // Releasing here clears the press before drag is switched back on, so the inactive case starts
    // from a clean state.
    h.Release(100, 60);
    h.skin->DragWindow = true;
    h.active = false;
    h.Press(100, 60);
    EXPECT_FALSE(h.skin->Dragging());
}

// Four 20 x 20 elements in a row, with rubber band selection switched on for each test.
class SkinRubberBand : public testing::Test {
protected:
    void SetUp() override
    {
        // Four elements in a row, centres at x = 20, 50, 80, 110 and y = 20.
        folder.StateSkin(160, 80,
                         {QStringLiteral("E1,10,10,20,20"), QStringLiteral("E2,40,10,20,20"),
                          QStringLiteral("E3,70,10,20,20"), QStringLiteral("E4,100,10,20,20")});
        ASSERT_TRUE(h.Open(folder));
        // Both flags are set. A later test clears RubberBandEnabled alone to show that the mode by
        // itself does nothing.
        h.skin->RubberBandMode = true;
        h.skin->RubberBandEnabled = true;
    }
    // Returns the check state of each element in Buttons() order. The tests expect E1..E4 in that
    // order.
    std::vector<bool> Downs() const
    {
        std::vector<bool> d;
        for (const auto& b : h.skin->Buttons())
            d.push_back(b->Down);
        return d;
    }
    // Moves to the start first so the press begins there. The press on empty space must start a
    // drag, which the selection is built on, and a midpoint move is sent before the end point.
    void Select(int x0, int y0, int x1, int y1)
    {
        h.Move(x0, y0);
        h.Press(x0, y0);
        ASSERT_TRUE(h.skin->Dragging());
        h.Move((x0 + x1) / 2, (y0 + y1) / 2);
        h.Move(x1, y1);
        h.Release(x1, y1);
    }
    SkinFolder folder;
    Harness h;
};

TEST_F(SkinRubberBand, ChecksExactlyTheElementsWhoseCentresItCovers)
{
    // E4 is checked beforehand, and the band does not reach its centre at 110. Its check is
    // cleared, so a selection without Ctrl replaces the earlier checks.
    h.skin->SetButtonDown(QStringLiteral("E4"), true);
    const QPoint ownerBefore = h.owner->pos();
    // From empty space below E1 to just past E3's centre.
    Select(15, 60, 80, 15);
    EXPECT_EQ(Downs(), (std::vector<bool>{true, true, true, false}));
    ASSERT_EQ(h.clicks, 1);
    // The selection sends one click notice, and the element's name is null.
    EXPECT_EQ(h.clicked[0], QString()) << "a selection ends with a null element";
    EXPECT_EQ(h.owner->pos(), ownerBefore) << "rubber band mode does not move the window";
    EXPECT_EQ(h.Pixel(20, 20), DOWN);
    EXPECT_EQ(h.Pixel(110, 20), NORMAL);

    // One pixel short of E3's centre leaves it out.
    Select(15, 60, 79, 15);
    EXPECT_EQ(Downs(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SkinRubberBand, CtrlTogglesTheSelectedAndKeepsTheOthers)
{
    h.skin->SetButtonDown(QStringLiteral("E1"), true);
    h.skin->SetButtonDown(QStringLiteral("E4"), true);
    // E1 and E4 start checked, and the band from x 15 to 85 covers E1, E2 and E3. With Ctrl held
    // those three flip (E1 off, E2 and E3 on) and E4, outside the band, keeps its check.
    h.ctrl = true;
    Select(15, 60, 85, 15);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(h.clicks, 1);
}

TEST_F(SkinRubberBand, DrawsAFrameOnTheViewAndPreviewsWithoutChecking)
{
    h.skin->SetButtonDown(QStringLiteral("E1"), true);
    h.Move(15, 60);
    h.Press(15, 60);
    h.Move(55, 15);
    const auto frame = h.skin->Image()->RubberBand();
    ASSERT_TRUE(frame.has_value());
    // The frame's corners are ordered smaller-first, whatever the drag direction: the drag ran
    // from (15,60) up to (55,15).
    EXPECT_EQ(SkinRect::FromQRect(*frame), (SkinRect{15, 15, 55, 60}));
    EXPECT_EQ(Downs(), (std::vector<bool>{true, false, false, false})) << "checks change on release only";
    // A checked element inside shows unchecked and hovered, an unchecked one hovered.
    EXPECT_EQ(h.Pixel(20, 20), OVER);
    EXPECT_EQ(h.Pixel(50, 20), OVER);
    // E3's centre at 80 is outside the band (x 15..55), so it keeps its normal look.
    EXPECT_EQ(h.Pixel(80, 20), NORMAL);
    // The frame is not part of the work bitmap.
    EXPECT_EQ(h.Pixel(15, 40), NORMAL);
    // Far outside the image it stays one pixel inside the edges.
    h.Move(500, -40);
    // Far outside the image, the band is clamped: the top to 1 and the right to 159 on the
    // 160-wide image.
    EXPECT_EQ(SkinRect::FromQRect(*h.skin->Image()->RubberBand()), (SkinRect{15, 1, 159, 60}));
    h.Release(500, -40);
    EXPECT_FALSE(h.skin->Image()->RubberBand().has_value()) << "gone with the next present";
}

TEST_F(SkinRubberBand, NothingHappensWhenNotEnabled)
{
    // The mode is still on, so the press still starts a drag (Select asserts it), but the release
    // checks nothing and sends no notice.
    h.skin->RubberBandEnabled = false;
    Select(15, 60, 85, 15);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(h.clicks, 0);
}

TEST_F(SkinMouse, HoverEndsWhenTheTimerSeesTheMouseGone)
{
    h.Move(20, 20);
    ASSERT_EQ(h.Pixel(20, 20), OVER);
    // Hovering an element starts the hover timer.
    EXPECT_TRUE(h.skin->HoverTimerRunning());
    h.skin->HoverTimerTick();
    EXPECT_EQ(h.Pixel(20, 20), OVER) << "still over the image";

    // The harness now reports the mouse as off the image but with the primary button held. A tick
    // then keeps the hover.
    h.over = false;
    h.primary = true;
    h.skin->HoverTimerTick();
    EXPECT_EQ(h.Pixel(20, 20), OVER) << "a held button keeps it";
    h.primary = false;

    // The real timer notices within one period.
    QElapsedTimer clock;
    clock.start();
    // The real timer must clear the hover within 250 ms; the wait gives up after 1000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Pixel(20, 20) == NORMAL; }, 1000));
    EXPECT_LT(clock.elapsed(), 100 + 150); // one period and scheduling slack
    EXPECT_FALSE(h.Button(QStringLiteral("Btn"))->MainPart.hovered);
    // The timer stops once the hover has ended.
    EXPECT_FALSE(h.skin->HoverTimerRunning());
}

TEST_F(SkinMouse, HoverEndsWhenTheOwnerIsNoLongerActive)
{
    h.Move(20, 20);
    h.active = false;
    // A tick while the owner is inactive ends the hover and stops the timer, even with the mouse
    // still over the element.
    h.skin->HoverTimerTick();
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
    EXPECT_FALSE(h.skin->HoverTimerRunning());
}

TEST_F(SkinMouse, ResetMouseEndsHoverPressAndCapture)
{
    h.Press(20, 20);
    ASSERT_NE(h.skin->CapturedButton(), nullptr);
    // ResetMouse drops the capture, the pressed look and the element's active state, so the later
    // release is not a click.
    h.skin->ResetMouse();
    EXPECT_EQ(h.skin->CapturedButton(), nullptr);
    EXPECT_EQ(h.Pixel(20, 20), NORMAL);
    EXPECT_FALSE(h.skin->IsButtonActive(QStringLiteral("Btn")));
    h.Release(20, 20);
    EXPECT_EQ(h.clicks, 0);
}

TEST_F(SkinMouse, CursorPointsOverUsableElements)
{
    QWidget* view = h.skin->Image();
    h.Move(20, 20);
    // Over a usable element the view shows the pointing-hand cursor.
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(h.skin->IsButtonActive(QStringLiteral("Btn")));
    h.Move(100, 60);
    // Over empty space the view has no cursor set of its own.
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
}

TEST_F(SkinMouse, BalloonShowsHintsAndTruncatedCaptions)
{
    // The balloon is shared by the whole program, so it is closed first to start from a known
    // state.
    SkinBalloonHint* balloon = SkinBalloonHint::Shared();
    balloon->CloseHint();
    h.skin->SetButtonHint(QStringLiteral("Btn"), QStringLiteral("Does things"), true, false);
    h.Move(20, 20);
    ASSERT_TRUE(balloon->IsOpen());
    EXPECT_EQ(balloon->Text(), QStringLiteral("Does things"));
    // The owner sits at the top of the screen: the balloon hangs below the element.
    EXPECT_EQ(balloon->CurrentDirection(), SkinBalloonHint::Direction::RightDown);
    h.Press(20, 20);
    // Pressing the element closes its hint, and it stays closed after the release and a move away.
    EXPECT_FALSE(balloon->IsOpen()) << "pressed: no hint";
    h.Release(20, 20);
    h.Move(100, 60);
    EXPECT_FALSE(balloon->IsOpen());

    // A caption too long for its element shows itself, lower on the screen
    // above the element.
    h.owner->move(0, 400);
    h.skin->SetCaption(QStringLiteral("Apply"), QStringLiteral("A caption far too long for thirty pixels"), 0, 8,
                       0xFFFFFF, 0, false, false, false);
    // The caption does not fit the 30-pixel element, so it is marked truncated. That is the
    // condition for the balloon to show it.
    ASSERT_TRUE(h.Button(QStringLiteral("Apply"))->Truncated);
    h.Move(60, 20);
    ASSERT_TRUE(balloon->IsOpen());
    EXPECT_EQ(balloon->Text(), QStringLiteral("A caption far too long for thirty pixels"));
    EXPECT_EQ(balloon->CurrentDirection(), SkinBalloonHint::Direction::RightUp);
    h.Move(100, 60);
    EXPECT_FALSE(balloon->IsOpen());
}

TEST_F(SkinMouse, RealMouseEventsReachTheSkinThroughItsView)
{
    h.owner->show();
    // The window must be exposed before synthetic QTest mouse events are sent to the view.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.owner.get()));
    QWidget* view = h.skin->Image();
    // Moving first sets the hover, as the harness does before a press.
    QTest::mouseMove(view, QPoint(20, 20));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(h.Pixel(20, 20), DOWN);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(h.clicks, 1);
    // The right button is not the one that clicks.
    QTest::mouseMove(view, QPoint(21, 20));
    // A right-button click on the element leaves the count at 1.
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(21, 20));
    EXPECT_EQ(h.clicks, 1);
}

} // namespace

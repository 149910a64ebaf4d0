// Element kinds: check buttons and radio groups, spin numbers, sliders,
// progress bars, picture boxes and per-element replacement images.
#include "skin_fixture.h"

#include <gtest/gtest.h>

using namespace skinfix;

namespace {

class SkinKinds : public testing::Test {
protected:
    // Writes a state skin of w × h whose element lines read name, left, top, width, height, then
    // opens it in the harness.
    void Open(const QStringList& buttons, int w = 160, int h = 120)
    {
        folder.StateSkin(w, h, buttons);
        ASSERT_TRUE(harness.Open(folder));
    }
    TSkin& skin() { return *harness.skin; }
    SkinFolder folder;
    Harness harness;
};

TEST_F(SkinKinds, RadioGroupKeepsOneDownAndReportsOnlyChanges)
{
    Open({QStringLiteral("R1,10,10,20,20"), QStringLiteral("R2,40,10,20,20"), QStringLiteral("R3,70,10,20,20"),
          QStringLiteral("Other,100,10,20,20")});
    // R1 to R3 form group 0. Other is alone in group 1, and its third argument, false, keeps its
    // hover look.
    skin().MakeCheckButtons({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}, 0);
    skin().MakeCheckButton(QStringLiteral("Other"), 1, false);
    skin().SetButtonDown(QStringLiteral("R1"), true);
    skin().SetButtonDown(QStringLiteral("Other"), true);

    // (50,20) lies inside R2 (40..60). One click is reported, R2 goes down, R1 comes up, and Other
    // in group 1 stays down.
    harness.Click(50, 20);
    EXPECT_EQ(harness.clicks, 1);
    EXPECT_TRUE(skin().IsButtonDown(QStringLiteral("R2")));
    EXPECT_FALSE(skin().IsButtonDown(QStringLiteral("R1")));
    EXPECT_TRUE(skin().IsButtonDown(QStringLiteral("Other"))) << "another group";
    EXPECT_EQ(harness.Pixel(20, 20), NORMAL);
    EXPECT_EQ(harness.Pixel(50, 20), DOWN);
    harness.Click(50, 20);
    EXPECT_EQ(harness.clicks, 1) << "already down: nothing";

    // Setting a group member down from code clears the others in its group.
    skin().SetButtonDown(QStringLiteral("R3"), true);
    EXPECT_FALSE(skin().IsButtonDown(QStringLiteral("R2")));
    skin().SetButtonDown(QStringLiteral("R3"), false);
    for (const char* n : {"R1", "R2", "R3"})
        EXPECT_FALSE(skin().IsButtonDown(QString::fromLatin1(n))) << n << ": setting one up checks no other";
}

TEST_F(SkinKinds, IndependentCheckButtonToggles)
{
    Open({QStringLiteral("C,10,10,20,20"), QStringLiteral("Quiet,40,10,20,20")});
    // Group −1 makes an independent toggle. The third argument true, given to Quiet, suppresses
    // its over look, as the hover checks below show.
    skin().MakeCheckButton(QStringLiteral("C"), -1, false);
    skin().MakeCheckButton(QStringLiteral("Quiet"), -1, true);
    harness.Click(20, 20);
    EXPECT_TRUE(skin().IsButtonDown(QStringLiteral("C")));
    harness.Click(20, 20);
    EXPECT_FALSE(skin().IsButtonDown(QStringLiteral("C")));
    EXPECT_EQ(harness.clicks, 2);
    harness.Move(50, 20);
    EXPECT_EQ(harness.Pixel(50, 20), NORMAL) << "no hover look";
    harness.Move(20, 20);
    EXPECT_EQ(harness.Pixel(20, 20), OVER);
}

TEST_F(SkinKinds, SpinNumberStepsWithinItsRange)
{
    // (10,10)-(60,30): text part up to 44, arrows from 44, split at y = 20.
    Open({QStringLiteral("Spin,10,10,50,20")});
    // The arguments are the range 1..5, the value 5, and true to show the value as the caption.
    // The 16-pixel arrow column takes 44..60, and the arrows split the height at its middle.
    skin().MakeSpinButton(QStringLiteral("Spin"), 1, 5, 5, true, QString());
    const TSkinButton* b = harness.Button(QStringLiteral("Spin"));
    EXPECT_EQ(b->Spin.TextPart.rect, (SkinRect{10, 10, 44, 30}));
    EXPECT_EQ(b->CaptionRect, (SkinRect{10, 10, 44, 30}));
    EXPECT_EQ(b->Spin.UpPart.rect, (SkinRect{44, 10, 60, 20}));
    EXPECT_EQ(b->Spin.DownPart.rect, (SkinRect{44, 20, 60, 30}));
    EXPECT_EQ(b->Caption, QStringLiteral("5"));

    // (50,15) is on the up arrow, and the value is already at the maximum of 5, so nothing changes
    // and no click is reported.
    harness.Click(50, 15);
    EXPECT_EQ(harness.clicks, 0) << "at the maximum";
    harness.Click(50, 25);
    EXPECT_EQ(harness.clicks, 1);
    EXPECT_EQ(b->Spin.Value, 4);
    EXPECT_EQ(b->Caption, QStringLiteral("4"));
    EXPECT_FALSE(b->TextClicked);
    // A click on the text part is reported and sets TextClicked without changing the value.
    harness.Click(20, 20);
    EXPECT_EQ(harness.clicks, 2);
    EXPECT_TRUE(b->TextClicked);
    harness.Click(50, 15);
    EXPECT_FALSE(b->TextClicked) << "cleared at every handled click";
    EXPECT_EQ(b->Spin.Value, 5);

    // Only the hovered arrow takes the over look; the text part stays normal.
    harness.Move(50, 25);
    EXPECT_EQ(harness.Pixel(50, 25), OVER);
    EXPECT_EQ(harness.Pixel(50, 15), NORMAL);
    EXPECT_EQ(harness.Pixel(12, 12), NORMAL);

    // A value above the maximum leaves Value at 5.
    skin().SetSpinValue(QStringLiteral("Spin"), 99, QString());
    EXPECT_EQ(b->Spin.Value, 5);
}

TEST_F(SkinKinds, SpinWithoutNumberShowsTheGivenTextUntilAnArrowClick)
{
    // The four extra numbers give a caption rectangle at (12,12), 20 wide and 16 high. Its right
    // edge, 32, becomes where the text part ends and the arrows start.
    Open({QStringLiteral("Spin,10,10,50,20,12,12,20,16")});
    skin().MakeSpinButton(QStringLiteral("Spin"), 0, 9, 3, false, QStringLiteral("three"));
    const TSkinButton* b = harness.Button(QStringLiteral("Spin"));
    EXPECT_EQ(b->Spin.TextPart.rect.right, 32) << "ends at the caption rectangle";
    EXPECT_EQ(b->Spin.UpPart.rect.left, 32);
    EXPECT_EQ(b->Caption, QStringLiteral("three"));
    // (40,15) is on the up arrow, so the value steps from 3 to 4, and the given text is dropped
    // because the number is not shown as a caption.
    harness.Click(40, 15);
    EXPECT_EQ(b->Spin.Value, 4);
    EXPECT_TRUE(b->Caption.isEmpty());
}

TEST_F(SkinKinds, SliderWithoutThumbPictureJumpsToTheClickedPlace)
{
    // Track (10,10)-(110,20): 100 pixels for 0..3.
    Open({QStringLiteral("Track,10,10,100,10")});
    // The range is 0..3 with position 0. The fifth argument, false, puts the minimum at the left.
    // The last argument, false, draws no thumb while the element is disabled.
    skin().MakeTrackBar(QStringLiteral("Track"), 0, 3, 0, false, true, false, SkinRect{}, false);
    const TSkinButton* b = harness.Button(QStringLiteral("Track"));
    EXPECT_FALSE(b->Slider.Vertical);
    EXPECT_FALSE(b->Slider.ThumbImage) << "the skin has no thumb pictures";
    // The click is 50 pixels into the 100-pixel track, and 50 × 3 / 100 + 0.5 truncates to 2.
    harness.Click(60, 15);
    EXPECT_EQ(b->Slider.Position, 2); // trunc(50 x 0.03 + 0.5)
    EXPECT_EQ(harness.clicks, 1);
    // The indicator (from the down look) reaches the thumb point 10 + 67.
    EXPECT_EQ(b->Slider.ThumbPoint, QPoint(77, 10));
    EXPECT_EQ(harness.Pixel(10, 15), DOWN);
    EXPECT_EQ(harness.Pixel(76, 15), DOWN);
    EXPECT_EQ(harness.Pixel(77, 15), NORMAL);
    // 51 × 0.03 + 0.5 = 2.03, which truncates to 2, the same position as before.
    harness.Click(61, 15);
    EXPECT_EQ(harness.clicks, 1) << "same position: no click";

    // A position beyond the maximum ends at 3, and a change made from code is not counted as a
    // click.
    skin().SetTrackPosition(QStringLiteral("Track"), 7);
    EXPECT_EQ(b->Slider.Position, 3);
    EXPECT_EQ(harness.clicks, 1);
    EXPECT_EQ(harness.Pixel(109, 15), DOWN);

    skin().SetButtonEnabled(QStringLiteral("Track"), false);
    EXPECT_EQ(harness.Pixel(50, 15), NORMAL) << "disabled: no indicator";
}

TEST_F(SkinKinds, VerticalSliderHasItsMinimumAtTheBottom)
{
    // Pixel (5,0) carries the colour that marks see-through thumb pixels.
    auto thumb = Solid(10, 8, QelRgb(200, 0, 0));
    thumb->SetPixel(5, 0, QelRgb(255, 0, 255)); // the see-through colour's probe
    folder.Bmp(QStringLiteral("scroll_arrow_left.bmp"), *thumb); // vertical, variant 0
    Open({QStringLiteral("V,10,10,10,100"), QStringLiteral("R,40,10,10,100")});
    skin().MakeTrackBar(QStringLiteral("V"), 0, 10, 0, false, true, false, SkinRect{}, false);
    // The fifth argument, true, reverses R so that its minimum is at the top.
    skin().MakeTrackBar(QStringLiteral("R"), 0, 10, 0, true, true, false, SkinRect{}, false);
    const TSkinButton* v = harness.Button(QStringLiteral("V"));
    const TSkinButton* r = harness.Button(QStringLiteral("R"));
    // V is taller than it is wide, so it is vertical; it takes its thumb from the vertical
    // picture, stored at index 2.
    ASSERT_TRUE(v->Slider.Vertical);
    ASSERT_TRUE(v->Slider.ThumbImage);
    EXPECT_EQ(v->Slider.ThumbIndex, 2);
    // At position 0 the 8-pixel thumb sits at the bottom of the 10..110 track, from 102 to 110.
    EXPECT_EQ(v->Slider.ThumbPart.rect, (SkinRect{10, 102, 20, 110}));
    EXPECT_EQ(r->Slider.ThumbPart.rect, (SkinRect{40, 10, 50, 18}));
    skin().SetTrackPosition(QStringLiteral("V"), 10);
    EXPECT_EQ(v->Slider.ThumbPart.rect, (SkinRect{10, 10, 20, 18}));
    skin().SetTrackPosition(QStringLiteral("V"), 5);
    // The thumb travels 100 − 8 = 92 pixels, so position 5 raises it 46 from the bottom: 110 − 8 −
    // 46 = 56.
    EXPECT_EQ(v->Slider.ThumbPart.rect, (SkinRect{10, 56, 20, 64})); // 110 - 8 - 46
    EXPECT_EQ(harness.Pixel(15, 60), QelRgb(200, 0, 0));

    // A click near the top sets the maximum of V and the minimum of R.
    harness.Click(15, 12);
    EXPECT_EQ(v->Slider.Position, 10);
    // Only V's change from 5 to 10 counts; R was already at 0.
    harness.Click(45, 12);
    EXPECT_EQ(r->Slider.Position, 0);
    EXPECT_EQ(harness.clicks, 1) << "R was at 0 already";
}

class SkinSliderDrag : public SkinKinds {
protected:
    void SetUp() override
    {
        // A 10 x 10 thumb whose corner pixel (the probe (0, 5) colour) is see-through.
        auto thumb = Solid(10, 10, QelRgb(0, 200, 0));
        // The 2 × 2 square at (0,4) covers the probe pixel (0,5), so those four thumb pixels are
        // see-through.
        thumb->FillRect(QRect(0, 4, 2, 2), QelRgb(255, 0, 255));
        folder.Bmp(QStringLiteral("scroll_arrow_up.bmp"), *thumb);
        // Track (10,10)-(120,20); the thumb's centre travels 15..115 for 0..10.
        Open({QStringLiteral("S,10,10,110,10")});
        skin().MakeTrackBar(QStringLiteral("S"), 0, 10, 0, false, true, false, SkinRect{}, false);
        skin().Redraw();
        b = harness.Button(QStringLiteral("S"));
    }
    const TSkinButton* b = nullptr;
};

TEST_F(SkinSliderDrag, DraggingTheThumbReportsEachNewValueAndSnapsOnRelease)
{
    ASSERT_TRUE(b->Slider.ThumbImage);
    EXPECT_EQ(b->Slider.ThumbPart.rect, (SkinRect{10, 10, 20, 20}));
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(0, 200, 0));
    EXPECT_EQ(harness.Pixel(10, 14), DOWN) << "see-through thumb pixel over the indicator";

    harness.Move(15, 15);
    // The press lands on the thumb. Drag offsets of 10, 20, 21 and 32 pixels map to 1, 2, 2 and 3,
    // which gives three reported changes.
    harness.Press(15, 15);
    harness.Move(25, 15);
    harness.Move(35, 15);
    harness.Move(36, 15);
    harness.Move(47, 15);
    EXPECT_EQ(harness.clicks, 3);
    EXPECT_EQ(b->Slider.Position, 3);
    // While dragging, the thumb's left edge follows the mouse: 10 + 32.
    EXPECT_EQ(b->Slider.ThumbPart.rect.left, 42) << "follows the mouse while dragged";
    EXPECT_EQ(harness.Pixel(46, 15), QelRgb(0, 200, 0));
    // Off the track sideways the drag goes on.
    harness.Move(57, 60);
    EXPECT_EQ(b->Slider.Position, 4);
    harness.Move(46, 60);
    // An offset of 31 maps back to 3, which is the fifth change; the release adds no click and
    // frees the capture.
    harness.Release(46, 60);
    EXPECT_EQ(harness.clicks, 5);
    EXPECT_EQ(b->Slider.Position, 3);
    // The release puts the thumb at 10 + 3 × 10.
    EXPECT_EQ(b->Slider.ThumbPart.rect.left, 40) << "put on the position's place";
    EXPECT_EQ(harness.Pixel(42, 15), QelRgb(0, 200, 0));
    EXPECT_EQ(harness.Pixel(49, 15), QelRgb(0, 200, 0));
    EXPECT_EQ(harness.Pixel(50, 15), NORMAL);
    EXPECT_EQ(harness.Pixel(40, 15), DOWN) << "the indicator shows through the thumb's see-through pixels";
    EXPECT_EQ(harness.skin->CapturedButton(), nullptr);
}

TEST_F(SkinSliderDrag, ClickOnTheTrackMovesTheThumbThere)
{
    // The thumb's centre goes to 95, and (95 − 15) / 10 = 8.
    harness.Click(95, 15);
    EXPECT_EQ(b->Slider.Position, 8);
    EXPECT_EQ(harness.clicks, 1);
    EXPECT_EQ(b->Slider.ThumbPart.rect.left, 90);
    // The indicator runs from the track start to the thumb's centre.
    EXPECT_EQ(harness.Pixel(30, 15), DOWN);
    EXPECT_EQ(harness.Pixel(94, 12), QelRgb(0, 200, 0));
}

TEST_F(SkinSliderDrag, DisabledSliderDrawsNoThumbUnlessAskedTo)
{
    skin().SetButtonEnabled(QStringLiteral("S"), false);
    EXPECT_EQ(harness.Pixel(15, 15), NORMAL);
    // The last argument, true, draws the thumb while disabled; the redraw shows the change.
    skin().MakeTrackBar(QStringLiteral("S"), 0, 10, 0, false, true, false, SkinRect{}, true);
    harness.skin->Redraw(QStringLiteral("S"));
    // No disabled thumb picture: the normal one stands in.
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(0, 200, 0));
    // A disabled slider ignores the click, so the position stays 0.
    harness.Click(95, 15);
    EXPECT_EQ(b->Slider.Position, 0);
}

TEST_F(SkinKinds, ProgressBarFillsFromOverOrDownByThreshold)
{
    // Bar (10,10)-(110,20).
    Open({QStringLiteral("Bar,10,10,100,10"), QStringLiteral("Col,130,10,10,100")});
    // The arguments are the range 0..100, the value 33, a threshold of 20, true to show a
    // percentage caption, and false to fill from the left. The bar fills 33 pixels, 10..42, with
    // the over look because 33 is above the threshold.
    skin().MakeProgressBar(QStringLiteral("Bar"), 0, 100, 33, 20, true, false);
    skin().Redraw(QStringLiteral("Bar"));
    const TSkinButton* bar = harness.Button(QStringLiteral("Bar"));
    EXPECT_EQ(bar->Caption, QStringLiteral("33%"));
    EXPECT_EQ(harness.Pixel(11, 11), OVER);
    EXPECT_EQ(harness.Pixel(42, 11), OVER);
    EXPECT_EQ(harness.Pixel(43, 11), NORMAL);

    // With the threshold at 40, 33 is below it, so the down look fills the bar. Reversed, the fill
    // covers 77..109.
    skin().MakeProgressBar(QStringLiteral("Bar"), 0, 100, 33, 40, true, true);
    skin().Redraw(QStringLiteral("Bar"));
    EXPECT_EQ(harness.Pixel(11, 11), NORMAL) << "reversed: filled from the right";
    EXPECT_EQ(harness.Pixel(77, 11), DOWN);
    EXPECT_EQ(harness.Pixel(108, 11), DOWN);

    // A negative value shows "?" and leaves the bar unfilled.
    skin().SetProgressValue(QStringLiteral("Bar"), -1);
    EXPECT_EQ(bar->Caption, QStringLiteral("?"));
    EXPECT_EQ(harness.Pixel(108, 11), NORMAL);
    skin().SetProgressRange(QStringLiteral("Bar"), 0, 3, 1);
    EXPECT_EQ(bar->Caption, QStringLiteral("33%"));
    // One third of 100 pixels is 33.3; the caption truncates it to 33%, but the fill rounds it up
    // to 34.
    EXPECT_EQ(bar->ProgressFill(), 34) << "the fill rounds up";
    skin().SetProgressRange(QStringLiteral("Bar"), 5, 5, 9);
    EXPECT_EQ(bar->Caption, QStringLiteral("0%")) << "an empty range counts as one";

    // Taller than wide: vertical, filled from the bottom.
    skin().MakeProgressBar(QStringLiteral("Col"), 0, 10, 5, 0, false, false);
    skin().Redraw(QStringLiteral("Col"));
    EXPECT_TRUE(harness.Button(QStringLiteral("Col"))->Caption.isEmpty());
    EXPECT_EQ(harness.Pixel(135, 59), NORMAL);
    EXPECT_EQ(harness.Pixel(135, 60), OVER);
    EXPECT_EQ(harness.Pixel(135, 109), OVER);

    harness.Click(20, 15);
    EXPECT_EQ(harness.clicks, 0) << "progress bars never click";
}

TEST_F(SkinKinds, PictureBoxShowsAFileOnceAndTheSkinWhenItIsGone)
{
    // Pic (10,10)-(50,40); the picture is 30 x 20 with a marked corner.
    Open({QStringLiteral("Pic,10,10,40,30"), QStringLiteral("Area,2,3,10,10")});
    auto picture = Solid(30, 20, QelRgb(1, 100, 200));
    picture->SetPixel(2, 3, QelRgb(9, 9, 9));
    folder.Bmp(QStringLiteral("pics/p.bmp"), *picture);
    // No element is named "Nowhere", so the whole picture is shown.
    skin().MakePictureBox(QStringLiteral("Pic"), QStringLiteral("Nowhere"));
    skin().ShowPicture(QStringLiteral("Pic"), folder.Path(QStringLiteral("pics")), QStringLiteral("p.bmp"));
    EXPECT_EQ(harness.Pixel(10, 10), QelRgb(1, 100, 200));
    EXPECT_EQ(harness.Pixel(39, 29), QelRgb(1, 100, 200));
    EXPECT_EQ(harness.Pixel(40, 29), NORMAL) << "the destination shrinks to the picture";
    EXPECT_EQ(harness.Pixel(39, 30), NORMAL);

    // The same name again is not loaded again.
    folder.Bmp(QStringLiteral("pics/p.bmp"), 30, 20, QelRgb(7, 7, 7));
    // The folder is given here with a trailing slash, yet it still counts as the same name, so the
    // changed file is not read.
    skin().ShowPicture(QStringLiteral("Pic"), folder.Path(QStringLiteral("pics/")), QStringLiteral("p.bmp"));
    EXPECT_EQ(harness.Pixel(10, 10), QelRgb(1, 100, 200));

    // When the file is missing, the skin shows through again.
    skin().ShowPicture(QStringLiteral("Pic"), folder.Path(QStringLiteral("pics/")), QStringLiteral("none.bmp"));
    EXPECT_EQ(harness.Pixel(10, 10), NORMAL);
    // Redrawing everything leaves a picture box alone, and it never reacts.
    harness.Click(20, 20);
    EXPECT_EQ(harness.clicks, 0);

    // An area element gives the part of the picture shown, and is hidden.
    folder.Bmp(QStringLiteral("pics/q.bmp"), *picture);
    // The area element (2,3), 10 × 10, picks the source offset and the size shown, and the element
    // itself is hidden.
    skin().MakePictureBox(QStringLiteral("Pic"), QStringLiteral("Area"));
    EXPECT_FALSE(harness.Button(QStringLiteral("Area"))->Visible);
    skin().ShowPicture(QStringLiteral("Pic"), folder.Path(QStringLiteral("pics/")), QStringLiteral("q.bmp"));
    EXPECT_EQ(harness.Pixel(10, 10), QelRgb(9, 9, 9)) << "the picture from (2, 3) on";
    EXPECT_EQ(harness.Pixel(19, 19), QelRgb(1, 100, 200));
    EXPECT_EQ(harness.Pixel(20, 19), NORMAL) << "as wide and high as the area";
    EXPECT_EQ(harness.Pixel(19, 20), NORMAL);
}

TEST_F(SkinKinds, ReplacementImagesRepaintTheElementsLooks)
{
    Open({QStringLiteral("Tool,10,10,20,20"), QStringLiteral("Next,40,10,20,20")});
    folder.Bmp(QStringLiteral("t/tool_normal.bmp"), 20, 20, QelRgb(1, 1, 1));
    folder.Bmp(QStringLiteral("t/tool_over.bmp"), 20, 20, QelRgb(2, 2, 2));
    folder.Bmp(QStringLiteral("t/tool_down.bmp"), 20, 20, QelRgb(3, 3, 3));
    const QString dir = folder.Path(QStringLiteral("t"));
    // The arguments give normal, over and down pictures, no disabled one, and false for the last
    // flag. A true result means the pictures were painted.
    EXPECT_TRUE(skin().SetButtonImages(QStringLiteral("Tool"), dir, QStringLiteral("tool_normal.bmp"),
                                       QStringLiteral("tool_over.bmp"), QStringLiteral("tool_down.bmp"), QString(),
                                       false));
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(1, 1, 1));
    harness.Move(15, 15);
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(2, 2, 2));
    harness.Press(15, 15);
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(3, 3, 3));
    harness.Release(15, 15);
    skin().SetButtonEnabled(QStringLiteral("Tool"), false);
    // With no disabled picture given, the disabled look uses the normal one.
    EXPECT_EQ(harness.Pixel(15, 15), QelRgb(1, 1, 1)) << "the normal picture serves as disabled";
    EXPECT_EQ(harness.Pixel(45, 15), NORMAL) << "other elements keep their looks";
    EXPECT_FALSE(skin().SetButtonImages(QStringLiteral("Tool"), dir, QStringLiteral("tool_normal.bmp"),
                                        QStringLiteral("tool_over.bmp"), QStringLiteral("tool_down.bmp"), QString(),
                                        false))
        << "the same files are not painted again";
}

} // namespace

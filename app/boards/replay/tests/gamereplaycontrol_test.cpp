// The navigation strips: which buttons the slider strip keeps at each width, the button row's
// sizes and order, the links the buttons call (and the idle link while disabled), and the
// slider that follows the cursor without calling back (screenshots/replay_strips.png).
#include "app/boards/replay/gamereplaycontrol.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/window/button.h"
#include "framework/window/slider.h"
#include "framework/window/tests/controlfixture.h"
#include "framework/window/windowframe.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the calls of each link and keeps their arguments.
class Owner : public LinkHdl {
public:
    // Each counting handler returns its new count; the tests read the counters instead.
    long Back(void*) { return ++backs; }
    long Forward(void*) { return ++forwards; }
    long Goto(void* ply) {
        // The ply travels in the pointer value itself, so it is converted back and never
        // dereferenced.
        plies.push_back(int(reinterpret_cast<std::intptr_t>(ply)));
        return 0;
    }
    long Idle(void*) { return ++idles; }
    Link To(long (Owner::*function)(void*)) {
        // Link stores a handler of the base type LinkHdl, hence the cast. The link refers to this
        // object, so the tests declare the owner before the strip and it is destroyed after it.
        return Link(this, static_cast<Link::Function>(function));
    }
    int backs = 0;
    int forwards = 0;
    int idles = 0;
    std::vector<int> plies;
};

class ReplayStripTest : public HostWindowTest {
protected:
    ReplayStripTest() : HostWindowTest(Size(500, 200), true) {}
};

// One strip width and layout, with the button groups expected to be visible there. Buttons of a
// group appear and vanish together.
struct SliderWidthCase {
    int width;
    bool extended;
    bool backForward;
    bool takeBack;
    bool lines;
    bool extras;
};

class SliderWidthTest : public ReplayStripTest,
                        public ::testing::WithParamInterface<SliderWidthCase> {};

// Builds a strip of the given width and checks both the visible buttons and the width left to the
// slider. The extended cases at 340 and 341 pin the exact step: one more pixel brings in the two
// extra buttons.
TEST_P(SliderWidthTest, ButtonsAppearAsTheStripWidens) {
    const SliderWidthCase& c = GetParam();
    SliderReplayControl strip(host.get());
    // The layout is chosen before the strip gets its size, so the extra buttons already count when
    // the width is divided.
    strip.SetExtended(c.extended);
    const int height = strip.GetHeight();
    strip.SetPosSizePixel(Point(0, 0), Size(c.width, height));
    strip.Show();
    EXPECT_EQ(strip.GetBackButton()->IsVisible(), c.backForward);
    EXPECT_EQ(strip.GetForwardButton()->IsVisible(), c.backForward);
    EXPECT_EQ(strip.GetTakeBackButton()->IsVisible(), c.takeBack);
    EXPECT_EQ(strip.GetPrevLineButton()->IsVisible(), c.lines);
    EXPECT_EQ(strip.GetNextLineButton()->IsVisible(), c.lines);
    EXPECT_EQ(strip.GetExtraButton1()->IsVisible(), c.extras);
    EXPECT_EQ(strip.GetExtraButton2()->IsVisible(), c.extras);
    // The slider's frame takes what the buttons leave.
    const int w = height + 2;
    // The back and forward pair costs one pixel more than its two buttons. At 252 wide, with w =
    // 34, back, forward and take back use 69 + 34 = 103 and the frame keeps 149; at 341 extended,
    // all seven use 239 and it keeps 102.
    const int used = (c.extras ? 2 * w : 0) + (c.lines ? 2 * w : 0) +
                     (c.backForward ? 2 * w + 1 : 0) + (c.takeBack ? w : 0);
    EXPECT_EQ(strip.GetSliderFrame()->GetSizePixel().Width(), c.width - used);
    EXPECT_TRUE(strip.GetSlider()->IsVisible());
}

// Without system information the screen counts as small: strips 32 high, buttons w = 34 wide.
INSTANTIATE_TEST_SUITE_P(
    Widths, SliderWidthTest,
    ::testing::Values(SliderWidthCase{5 * 34, false, false, false, false, false},
                      SliderWidthCase{6 * 34, false, true, false, false, false},
                      SliderWidthCase{7 * 34 + 14, false, true, true, false, false},
                      SliderWidthCase{9 * 34 + 18, false, true, true, true, false},
                      SliderWidthCase{9 * 34 + 18, true, true, true, true, false},
                      SliderWidthCase{11 * 34 + 22, true, true, true, true, true},
                      SliderWidthCase{10 * 34, true, true, true, true, false},
                      SliderWidthCase{10 * 34 + 1, true, true, true, true, true},
                      SliderWidthCase{11 * 34 + 22, false, true, true, true, false}),
    [](const ::testing::TestParamInfo<SliderWidthCase>& info) {
        // Test names must be unique within the suite; the widths 324 and 396 occur in both
        // layouts, and the suffix tells them apart.
        return std::to_string(info.param.width) + (info.param.extended ? "Extended" : "");
    });

// Follows both directions of the connection: a moved slider reports its ply to the owner, while a
// slider moved by a cursor update stays silent. Without that silence each goto would cause an
// update and the update another goto.
TEST_F(ReplayStripTest, MovingTheSliderCallsGotoOnceAndTheCursorUpdateNever) {
    Owner owner;
    SliderReplayControl strip(host.get());
    strip.gotoPlyLink = owner.To(&Owner::Goto);
    strip.BindButtons();
    strip.SetPosSizePixel(Point(0, 0), Size(400, strip.GetHeight()));
    strip.Show();
    RZGame game;
    GameCursor cursor(&game);
    // Three moves make a line of length 3, the value that the slider's range and position must
    // take over below.
    for (const auto& [from, to] : {std::pair{12, 28}, std::pair{52, 36}, std::pair{6, 21}})
        ASSERT_EQ(cursor.AddMove(from, to, 0, GameCursor::kModeOverwrite), 0);
    strip.GetUpdateLink().Call(&cursor);
    EXPECT_EQ(strip.GetSlider()->GetRangeMax(), 3u);
    EXPECT_EQ(strip.GetSlider()->GetPos(), 3u);
    // The update moved the slider to 3, yet no goto reached the owner.
    EXPECT_TRUE(owner.plies.empty());
    // The two calls stand in for a user's drag to ply 1; together they must produce one goto, not
    // two.
    strip.GetSlider()->FeedBack(1);
    strip.GetSlider()->OnPositionChanged(1);
    ASSERT_EQ(owner.plies, std::vector<int>{1});
    // Does what a real owner would do on the goto: move the cursor, then report it. The count
    // staying at 1 shows that the loop is not closed.
    cursor.GotoPly(1);
    strip.GetUpdateLink().Call(&cursor);
    EXPECT_EQ(owner.plies.size(), 1u);
    // Without a cursor the slider goes back to nothing.
    strip.GetUpdateLink().Call(nullptr);
    EXPECT_EQ(strip.GetSlider()->GetRangeMin(), 0u);
    EXPECT_EQ(strip.GetSlider()->GetRangeMax(), 0u);
    EXPECT_EQ(strip.GetSlider()->GetPos(), 0u);
    // Disabled, the slider calls the idle link.
    strip.idleLink = owner.To(&Owner::Idle);
    // The idle link was set after BindButtons, so the call must pick up its present value. The
    // position change that follows goes to the idle link and leaves the list of plies alone.
    strip.EnableButtons(false);
    strip.GetSlider()->OnPositionChanged(0);
    EXPECT_EQ(owner.plies.size(), 1u);
    EXPECT_EQ(owner.idles, 1);
}

// Traces clicks and holds through three states: bound, disabled and enabled again. The counters
// accumulate over the whole test, so each expected number includes the calls before it.
TEST_F(ReplayStripTest, ButtonsCallTheirLinksAndTheIdleLinkWhileDisabled) {
    Owner owner;
    ButtonReplayControl strip(host.get());
    strip.backLink = owner.To(&Owner::Back);
    strip.forwardLink = owner.To(&Owner::Forward);
    strip.forwardHoldLink = owner.To(&Owner::Forward);
    strip.idleLink = owner.To(&Owner::Idle);
    // Binding puts the links on the buttons, so they are filled in first.
    strip.BindButtons();
    // Back has no hold link of its own: click and hold both reach backLink, which makes 2. Holding
    // forward goes through forwardHoldLink and makes 1.
    strip.GetBackButton()->Click();
    strip.GetBackButton()->Hold();
    strip.GetForwardButton()->Hold();
    EXPECT_EQ(owner.backs, 2);
    EXPECT_EQ(owner.forwards, 1);
    strip.GetPrevLineButton()->Hold(); // held, the line buttons do nothing
    EXPECT_EQ(owner.idles, 1);
    strip.EnableButtons(false);
    // The click now lands on the idle link, raising idles to 2, while the hold still steps back
    // and raises backs to 3.
    strip.GetBackButton()->Click();
    strip.GetBackButton()->Hold(); // hold links stay
    EXPECT_EQ(owner.backs, 3);
    EXPECT_EQ(owner.idles, 2);
    strip.EnableButtons(true);
    strip.GetForwardButton()->Click();
    EXPECT_EQ(owner.forwards, 2);
}

// Checks the wanted size in both layouts, then the places of the buttons. Neighbours are size - 2
// apart, so they overlap by two pixels; with buttons of 32 the row wants 150 pixels, or 210 when
// extended.
TEST_F(ReplayStripTest, ButtonRowIsCentredInItsOrder) {
    ButtonReplayControl strip(host.get());
    const int size = strip.GetButtonSize();
    EXPECT_EQ(strip.GetPreferredSize(), Size((size - 2) * 5, size));
    strip.SetExtended(true);
    EXPECT_EQ(strip.GetPreferredSize(), Size((size - 2) * 7, size));
    // Ten pixels of spare height put the row 5 from the top.
    strip.SetPosSizePixel(Point(0, 0), Size(400, size + 10));
    strip.Show();
    // For buttons of 32 this is (400 - 210) / 2 = 95. The order from there is extra 1, previous
    // line, back, take back, forward, next line, extra 2.
    const int left = (400 - (size - 2) * 7) / 2;
    const int top = 5;
    EXPECT_EQ(strip.GetExtraButton1()->GetPosPixel(), Point(left, top));
    EXPECT_EQ(strip.GetPrevLineButton()->GetPosPixel(), Point(left + (size - 2), top));
    EXPECT_EQ(strip.GetBackButton()->GetPosPixel(), Point(left + 2 * (size - 2), top));
    EXPECT_EQ(strip.GetForwardButton()->GetPosPixel(), Point(left + 4 * (size - 2), top));
    EXPECT_EQ(strip.GetExtraButton2()->GetPosPixel(), Point(left + 6 * (size - 2), top));
    EXPECT_EQ(strip.GetTakeBackButton()->GetPosPixel(), Point(left + 3 * (size - 2), top));
    // A hidden take-back button leaves its place to the next one.
    strip.GetTakeBackButton()->Hide();
    strip.SetExtended(false);
    strip.SetPosSizePixel(Point(0, 0), Size(401, size + 10));
    // The row is still centred for five buttons although only four show. With buttons of 32 it
    // starts at (401 - 150) / 2 = 125, rounded down, and forward moves up to the third place at
    // 185.
    EXPECT_EQ(strip.GetForwardButton()->GetPosPixel(),
              Point((401 - 5 * (size - 2)) / 2 + 2 * (size - 2), top));
    EXPECT_FALSE(strip.GetExtraButton1()->IsVisible());
    EXPECT_FALSE(strip.GetExtraButton2()->IsVisible());
}

TEST_F(ReplayStripTest, VisualStylesMakeTheButtons39High) {
    ZWData* data = GetPZWData();
    ASSERT_NE(data, nullptr);
    // The flag is shared by the whole process, so it is put back for the tests that follow. The
    // check made while it is changed is an EXPECT, since a failing ASSERT would return before the
    // restore.
    const bool saved = data->HasVisualStyles();
    data->SetVisualStyles(true);
    ButtonReplayControl strip(host.get());
    EXPECT_EQ(strip.GetButtonSize(), ButtonReplayControl::kVisualStyleButtonSize);
    data->SetVisualStyles(saved);
    // The button size is taken at construction, so a strip built after the restore no longer has
    // the large buttons.
    ButtonReplayControl plain(host.get());
    EXPECT_NE(plain.GetButtonSize(), ButtonReplayControl::kVisualStyleButtonSize);
    // The remaining checks compare the variants: only the slider strip offers an update link, and
    // the plain row keeps the base class's empty link and null frame.
    EXPECT_TRUE(SliderReplayControl(host.get()).GetUpdateLink().IsSet());
    EXPECT_FALSE(plain.GetUpdateLink().IsSet());
    EXPECT_EQ(plain.GetSliderFrame(), nullptr);
    EXPECT_TRUE(SliderReplayControl(host.get()).IsSlider());
    EXPECT_FALSE(plain.IsSlider());
}

// The five steps carry their tips, the two extra buttons none; each button shows a picture of
// its own.
TEST_F(ReplayStripTest, EachButtonHasItsOwnPictureAndTheStepsTheirTips) {
    ButtonReplayControl buttons(host.get());
    buttons.SetExtended(true);
    buttons.SetTexture(Texture(RgbColor(200, 200, 210)));
    buttons.SetPosSizePixel(Point(0, 0), Size(500, buttons.GetButtonSize() + 4));
    buttons.Show();
    // The buttons must really be painted before their pixels are read, so the repaint is forced
    // and the pending messages are handled first.
    host->Invalidate();
    host->Update();
    Pump();
    // The order matters: the five steps come first and the two extra buttons last, because the tip
    // check below goes by index.
    BitmapButton* const all[] = {buttons.GetBackButton(),     buttons.GetForwardButton(),
                                 buttons.GetTakeBackButton(), buttons.GetPrevLineButton(),
                                 buttons.GetNextLineButton(), buttons.GetExtraButton1(),
                                 buttons.GetExtraButton2()};
    std::vector<std::vector<Color>> pictures;
    for (BitmapButton* button : all) {
        std::vector<Color> picture;
        for (int y = 0; y < button->GetOutputSizePixel().Height(); ++y)
            for (int x = 0; x < button->GetOutputSizePixel().Width(); ++x)
                picture.push_back(button->GetPixel(Point(x, y)));
        pictures.push_back(std::move(picture));
    }
    // Compares every pair once, 21 pairs for seven buttons, so a bitmap used twice is reported
    // with both indexes.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a], pictures[b]) << "buttons " << a << " and " << b;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NE(all[i]->GetPToolTip(), nullptr) << "button " << i;
    EXPECT_EQ(buttons.GetExtraButton1()->GetPToolTip(), nullptr);
    EXPECT_EQ(buttons.GetExtraButton2()->GetPToolTip(), nullptr);
}

TEST_F(ReplayStripTest, ScreenshotOfBothStrips) {
    ButtonReplayControl buttons(host.get());
    buttons.SetExtended(true);
    buttons.SetTexture(Texture(RgbColor(200, 200, 210)));
    buttons.SetPosSizePixel(Point(0, 0), Size(500, buttons.GetButtonSize() + 4));
    buttons.Show();
    SliderReplayControl slider(host.get());
    slider.SetExtended(true);
    slider.SetTexture(Texture(RgbColor(200, 200, 210)));
    // The first strip is at most 39 + 4 = 43 high, so starting at 60 keeps the two apart in the
    // picture.
    slider.SetPosSizePixel(Point(0, 60), Size(500, slider.GetHeight()));
    slider.Show();
    host->Invalidate();
    host->Update();
    Pump();
    // The picture of the back button (a black triangle) stands on the button face.
    int ink = 0;
    BitmapButton& back = *buttons.GetBackButton();
    for (int y = 0; y < back.GetOutputSizePixel().Height(); ++y)
        for (int x = 0; x < back.GetOutputSizePixel().Width(); ++x)
            ink += back.GetPixel(Point(x, y)) == RgbColor(0, 0, 0);
    EXPECT_GT(ink, 20);
    SaveScreenshot(*host, "replay_strips.png");
}

} // namespace

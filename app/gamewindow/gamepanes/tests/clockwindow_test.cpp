// The clock pane: the logo's box by the pane's size (none at 300 pixels; 600 x 150, 120 and 90
// give 200 x 120 kind 2, 140 kind 3 and 110 kind 1), the slot sizes of each clock type, the
// digital clock standing in for the unavailable 3D clock, the clock types and options its menu
// hands to the window, and a screenshot of a pane with the engine's logo
// (screenshots/clockpane_logo.png).
#include "app/gamewindow/gamepanes/clockwindow.h"

#include "app/boards/board/logowindow.h"
#include "app/clocks/windows/bmpchessclockwindow.h"
#include "app/clocks/windows/digitalchessclockwindow.h"
#include "app/clocks/windows/directxchessclockwindow.h"
#include "app/gamewindow/gamepanes/clockpaneowner.h"
#include "app/gamewindow/gamepanes/tests/gamepanestesthelpers.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A logo picture of the size in one colour.
Bitmap LogoPicture(int width, int height) {
    // The handle belongs to this function until its end; the brush and the device context are
    // released as soon as the picture is filled.
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(plat::RGB(30, 60, 160));
    plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
    plat::DeleteObject(brush);
    // GDI wants the old object back in the device context before the context is deleted, and it
    // does not delete a bitmap that is still selected into one.
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    // The handle is deleted right after this, so the returned bitmap must not depend on it.
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// A window that writes down what the pane asks of it and has a main engine with a logo.
class RecordingOwner : public ClockPaneOwner {
public:
    // Each request is added to one list as text, so a test can compare both what was asked and in
    // which order.
    void SetClockType(int type) override { calls.push_back("type " + std::to_string(type)); }
    bool ClockMenuOption1() override {
        calls.push_back("option 1");
        return true;
    }
    bool ClockMenuOption2() override {
        calls.push_back("option 2");
        return true;
    }
    // One option is on and the other off, so that a menu which mixed up the two check marks would
    // be noticed.
    bool IsClockMenuOption1On() override { return true; }
    bool IsClockMenuOption2On() override { return false; }
    bool HasClockMenuOptions() override { return options; }
    void CloseClockPane() override { calls.push_back("close"); }
    bool HasMainEngine() override { return engine; }
    std::uint32_t GetMainEngineFlags() override { return 1; }
    Bitmap GetMainEngineLogo(int kind) override {
        // Keeps the kind that was asked for, so that a test can compare it with the kind of the
        // logo's box.
        askedKinds.push_back(kind);
        // Larger in both directions than any box in the logo cases, the widest of which is 200 x
        // 120, so the picture fits only if the pane scales it down.
        return LogoPicture(240, 160);
    }

    std::vector<std::string> calls;
    std::vector<int> askedKinds;
    bool options = true;
    bool engine = true;
};

class ClockWindowTest : public GamePaneTest {
protected:
    ClockWindowTest() : GamePaneTest(Size(700, 200)) {}
    // The pane holds a pointer to the owner and is a child of the host, so it goes before either
    // of them.
    void TearDown() override {
        pane.reset();
        GamePaneTest::TearDown();
    }
    // Settings that the pane is to find when it is laid out, such as LogoClock, must be set before
    // this call. The size is given before the pane is shown, and the pump then handles the waiting
    // messages.
    void MakePane(int type, const Size& size) {
        pane = std::make_unique<ClockWindow>(host.get(), &owner, type);
        pane->SetPosSizePixel(Point(0, 0), size);
        pane->Show();
        Pump();
    }
    static bool IsChecked(const RZPopupMenu& menu, unsigned long item) {
        return (menu.GetMenuState(plat::UINT(item), plat::MF_BYCOMMAND) & plat::MF_CHECKED) != 0;
    }
    static bool IsListed(const RZPopupMenu& menu, unsigned long item) {
        // Tells a missing item from one that is merely unchecked or greyed, which a test of a
        // single state bit could not.
        return menu.GetMenuState(plat::UINT(item), plat::MF_BYCOMMAND) != plat::MenuStateNone;
    }

    RecordingOwner owner;
    std::unique_ptr<ClockWindow> pane;
};

// Width, height and kind count only when the logo is shown; the other cases leave them at 0.
struct LogoCase {
    const char* name;
    Size pane;
    bool shown;
    int width;
    int height;
    int kind;
};

std::ostream& operator<<(std::ostream& out, const LogoCase& c) {
    return out << c.name;
}

class ClockLogoTest : public ClockWindowTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(ClockLogoTest, TheLogosBoxFollowsThePanesSize) {
    const LogoCase& c = GetParam();
    chess.LogoClock = true;
    MakePane(ClockWindow::kDigital, c.pane);
    ASSERT_EQ(pane->GetLogo() != nullptr, c.shown);
    // Without a logo there is no box to compare, and the lines below would go through a null
    // pointer.
    if (!c.shown)
        return;
    EXPECT_EQ(pane->GetLogoBox().width, c.width);
    EXPECT_EQ(pane->GetLogoBox().height, c.height);
    EXPECT_EQ(pane->GetLogoBox().kind, c.kind);
    EXPECT_EQ(owner.askedKinds.back(), c.kind);
    const Size logo = pane->GetLogo()->GetLogo().GetSizePixel();
    EXPECT_LE(logo.Width(), c.width);
    EXPECT_LE(logo.Height(), c.height);
    EXPECT_LE(pane->GetClockPosition().X() + pane->GetClockSize().Width(),
              pane->GetLogo()->GetPosPixel().X())
        << "the clock stands left of the logo";
}

// The height limits the width too. 600 x 150 gives a third, 200, and four fifths, 120, and keeps
// the full 200; at 600 x 120 the height of 96 brings the width down to 140, and at 600 x 90 the
// height of 72 brings it to 110. The 350/351 and 55/56 pairs mark the smallest pane that gets a
// logo.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ClockLogoTest,
    ::testing::Values(LogoCase{"NoLogoAt300", Size(300, 150), false, 0, 0, 0},
                      LogoCase{"Large_600x150", Size(600, 150), true, 200, 120, 2},
                      LogoCase{"Medium_600x120", Size(600, 120), true, 140, 96, 3},
                      LogoCase{"Small_600x90", Size(600, 90), true, 110, 72, 1},
                      LogoCase{"NoLogoAtTheLeastWidth_350", Size(350, 150), false, 0, 0, 0},
                      LogoCase{"JustWideEnough_351", Size(351, 150), true, 110, 120, 1},
                      LogoCase{"NoLogoAtTheLeastHeight_55", Size(600, 55), false, 0, 0, 0},
                      LogoCase{"JustHighEnough_56", Size(600, 56), true, 110, 44, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The logo's box at the steps of its width (a third of the pane's, capped at 200, with the
// bands above 110 and 140 taken down) and of its height (four fifths of the pane's), each step
// tried at its edge and just past it.
TEST(ClockLogoBoxes, FollowTheSizeStepsAtTheirEdges) {
    struct Case {
        int width, height;
        int boxWidth, boxHeight, kind;
    };
    // All divisions round down. By width: 543 / 3 = 181 stays, 540 / 3 = 180 falls to 140, 423 / 3
    // = 141 falls to 140 and 420 / 3 = 140 falls to 110. By height: 94 gives 75 and a width of
    // 110, 95 gives 76 and 140, 132 gives 105 and still 140, 133 gives 106 and the full 200.
    for (const Case& c :
         {Case{603, 200, 200, 160, 2}, Case{543, 200, 181, 160, 2}, Case{540, 200, 140, 160, 3},
          Case{537, 200, 140, 160, 3}, Case{423, 200, 140, 160, 3}, Case{420, 200, 110, 160, 1},
          Case{333, 200, 110, 160, 1}, Case{330, 250, 110, 200, 1}, Case{600, 94, 110, 75, 1},
          Case{600, 95, 140, 76, 3}, Case{600, 132, 140, 105, 3}, Case{600, 133, 200, 106, 2},
          Case{600, 150, 200, 120, 2}}) {
        // Computed without a window. A width of 330 still gets a box here, though a pane 350 wide
        // shows no logo, so the smallest pane size is not part of this calculation.
        const ClockLogoBox box = ClockWindow::ComputeLogoBox(c.width, c.height);
        EXPECT_EQ(box.width, c.boxWidth) << c.width << "x" << c.height;
        EXPECT_EQ(box.height, c.boxHeight) << c.width << "x" << c.height;
        EXPECT_EQ(box.kind, c.kind) << c.width << "x" << c.height;
    }
}

TEST_F(ClockWindowTest, NoLogoWithoutTheSettingOrAnEngine) {
    // The setting is off here while the engine is present; the second half turns this round, so
    // each condition is tried alone.
    MakePane(ClockWindow::kDigital, Size(600, 150));
    EXPECT_EQ(pane->GetLogo(), nullptr);
    chess.LogoClock = true;
    owner.engine = false;
    // The pane lays itself out again and so meets the changed setting and the missing engine.
    pane->Resize();
    EXPECT_EQ(pane->GetLogo(), nullptr);
    const Size clock = pane->GetClockSize();
    EXPECT_EQ(pane->GetClockPosition().X(), (600 - clock.Width()) / 2) << "centred";
}

TEST_F(ClockWindowTest, EachClockTypeGivesItsSlotSizes) {
    struct Case {
        int type;
        bool logo;
        double minAspect;
        double maxAspect;
        Size minimum;
        Size maximum;
    };
    // For type 0 a logo raises the least height from 50 to 60 and changes nothing else. Types 1
    // and 4 share one set of sizes.
    for (const Case& c : {Case{0, false, 2.0, 10.0, Size(100, 50), Size(2000, 100)},
                          Case{0, true, 2.0, 10.0, Size(100, 60), Size(2000, 100)},
                          Case{1, false, 1.5, 8.0, Size(200, 120), Size(2000, 1000)},
                          Case{4, false, 1.5, 8.0, Size(200, 120), Size(2000, 1000)},
                          Case{2, false, 2.0, 7.0, Size(100, 60), Size(2000, 160)}}) {
        GridLayoutRecipe recipe;
        ClockWindow::ApplyRecipeSizes(recipe, c.type, c.logo);
        EXPECT_DOUBLE_EQ(recipe.minAspect, c.minAspect) << c.type;
        EXPECT_DOUBLE_EQ(recipe.maxAspect, c.maxAspect) << c.type;
        EXPECT_EQ(recipe.minSize, c.minimum) << c.type;
        EXPECT_EQ(recipe.maxSize, c.maximum) << c.type;
    }
    GridLayoutRecipe untouched;
    // Type 3 has no sizes of its own: the recipe keeps the 1 x 1 minimum it was created with, even
    // when a logo is asked for.
    ClockWindow::ApplyRecipeSizes(untouched, 3, true);
    EXPECT_EQ(untouched.minSize, Size(1, 1));
}

TEST_F(ClockWindowTest, TheClockTypeChoosesTheClockWindow) {
    MakePane(ClockWindow::kAnalogue, Size(400, 200));
    EXPECT_NE(dynamic_cast<BMPChessClockWindow*>(pane->GetClock()), nullptr);
    EXPECT_TRUE(pane->IsShowTimerRunning()) << "a picture clock waits before it shows";
    // The change replaces the clock window and ends the wait: the digital clock is visible at once
    // and the timer no longer runs.
    pane->SetClockType(ClockWindow::kDigitalBoth);
    EXPECT_NE(dynamic_cast<DigitalChessClockWindow*>(pane->GetClock()), nullptr);
    EXPECT_FALSE(pane->IsShowTimerRunning());
    EXPECT_TRUE(pane->GetClock()->IsVisible());
}

TEST_F(ClockWindowTest, TheThreeDClockIsUnavailableAndTheDigitalClockStandsIn) {
    MakePane(ClockWindow::kThreeD, Size(400, 200));
    EXPECT_NE(dynamic_cast<DigitalChessClockWindow*>(pane->GetClock()), nullptr);
    // Both messages must have come, in this order, before their texts are read by index.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, DirectXChessClockWindow::kNoAcceleratorText);
    EXPECT_EQ(ui.boxes[1].text, DirectXChessClockWindow::kIncompatibleText);
}

TEST_F(ClockWindowTest, MenuChoicesGoToTheWindowOrTheSettings) {
    MakePane(ClockWindow::kDigital, Size(400, 100));
    // The item numbers are not the clock types: items 1, 2, 4 and 5 ask for types 0, 2, 1 and 4.
    // The answer is false although the owner has been called, so it does not mean that the command
    // was ignored.
    for (unsigned long item : {1ul, 2ul, 4ul, 5ul, 8ul, 9ul, 10ul})
        EXPECT_FALSE(pane->ProcessMenuCommand(item));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"type 0", "type 2", "type 1", "type 4",
                                                     "option 1", "option 2", "close"}));
    // These three items do not reach the owner; each switches a setting, which was off until now.
    pane->ProcessMenuCommand(ClockWindow::kMenuTimeDifference);
    pane->ProcessMenuCommand(ClockWindow::kMenuClockSide);
    pane->ProcessMenuCommand(ClockWindow::kMenuEngineLogo);
    EXPECT_TRUE(chess.ClockDiff);
    EXPECT_TRUE(chess.ClockSide);
    EXPECT_TRUE(chess.LogoClock);
}

TEST_F(ClockWindowTest, TheMenuFollowsTheClockTypeAndTheWindowsOptions) {
    MakePane(ClockWindow::kDigital, Size(400, 100));
    // The menu goes by the setting, not by the type the pane was made with: this pane was created
    // as digital, yet the analogue item is checked.
    chess.ClockType = ClockWindow::kAnalogue;
    std::unique_ptr<RZPopupMenu> menu = pane->BuildMenu();
    EXPECT_TRUE(IsChecked(*menu, ClockWindow::kMenuAnalogue));
    EXPECT_FALSE(IsChecked(*menu, ClockWindow::kMenuDigital));
    EXPECT_FALSE(IsListed(*menu, ClockWindow::kMenuTimeDifference)) << "digital types only";
    EXPECT_TRUE(IsChecked(*menu, ClockWindow::kMenuOption1));
    EXPECT_FALSE(IsChecked(*menu, ClockWindow::kMenuOption2));

    chess.ClockType = ClockWindow::kDigitalBoth;
    owner.options = false;
    // A menu shows the state at the time it was built, so the new type and the missing options
    // need a new one.
    menu = pane->BuildMenu();
    EXPECT_TRUE(IsListed(*menu, ClockWindow::kMenuTimeDifference));
    EXPECT_FALSE(IsListed(*menu, ClockWindow::kMenuOption1));
    EXPECT_TRUE(IsListed(*menu, ClockWindow::kMenuClose));
}

// The engine-logo item is offered only while the window has a main engine; the clock-side and
// time-difference items are checked as the settings say.
TEST_F(ClockWindowTest, TheEngineLogoItemNeedsAMainEngineAndTheSwitchesShowTheSettings) {
    MakePane(ClockWindow::kDigital, Size(400, 100));
    // Builds a new menu on each call, so that the second answer reflects the engine that has been
    // taken away in between.
    const auto grayed = [this] {
        return (pane->BuildMenu()->GetMenuState(plat::UINT(ClockWindow::kMenuEngineLogo),
                                                plat::MF_BYCOMMAND) &
                plat::MF_GRAYED) != 0;
    };
    EXPECT_FALSE(grayed());
    owner.engine = false;
    EXPECT_TRUE(grayed());
    for (const bool on : {false, true}) {
        // Both switches are tried off and on, so an item that was checked regardless of its
        // setting would fail one of the rounds.
        chess.ClockSide = on;
        chess.ClockDiff = on;
        EXPECT_EQ(IsChecked(*pane->BuildMenu(), ClockWindow::kMenuClockSide), on);
        EXPECT_EQ(IsChecked(*pane->BuildMenu(), ClockWindow::kMenuTimeDifference), on);
    }
}

TEST_F(ClockWindowTest, ScreenshotOfAClockBesideTheEnginesLogo) {
    // Set before the pane is created, so that its first layout already has room for the logo.
    chess.LogoClock = true;
    pane = CreateClockPane(host.get(), &owner);
    pane->SetPosSizePixel(Point(0, 0), Size(600, 150));
    pane->Show();
    pane->GetClock()->ShowWhiteElapsed(Time(0, 12, 34, 0));
    pane->GetClock()->ShowBlackElapsed(Time(1, 5, 7, 0));
    Pump();
    // Stops here if the logo is missing, so that no picture of a bare clock is saved under this
    // name.
    ASSERT_NE(pane->GetLogo(), nullptr);
    SaveScreenshot(*pane, "clockpane_logo.png");
}

} // namespace

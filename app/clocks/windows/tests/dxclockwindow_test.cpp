// The 3D clock window: the short clock texts, the clock times handed to the model, the texts
// of each side, the tool bar shown or hidden by the window's height above the render area,
// the Ctrl presses that zoom, and the analogue clock drawn on llvmpipe
// (screenshots/clock3d_window.png).
#include "app/clocks/windows/directxchessclockwindow.h"
#include "app/clocks/windows/dxclockwin.h"
#include "app/clocks/windows/tests/clockwindowfixture.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3clocks/d3frameanaclock.h"
#include "app/game/direct3d/devicestartpanel.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/window/inputevent.h"
#include "framework/window/toolbar.h"
#include "platform/system/uiservice.h"
#include "platform/window/imagecodec.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

// The time is held as the plain number behind Time, so that a row can also hold -1 for the fallen
// flag.
struct ShortTextCase {
    const char* name;
    long time;
    const char* text;
};

class ShortClockTextTest : public ClockWindowTest,
                           public testing::WithParamInterface<ShortTextCase> {};

TEST_P(ShortClockTextTest, GivesTheShortForm) {
    EXPECT_EQ(std::string(ShortClockText(Time(GetParam().time)).GetStr()), GetParam().text);
}

// From an hour on the text is hours and minutes, so 1:05:30 loses its seconds. Below twenty
// minutes it is minutes and seconds. Between the two it is the minutes behind "0 :", and the blank
// tells 25 minutes, "0 :25", from 25 seconds, "0:25".
INSTANTIATE_TEST_SUITE_P(
    Times, ShortClockTextTest,
    testing::Values(ShortTextCase{"HoursAndMinutes", Time(1, 5, 30, 0).GetTime(), "1:05"},
                    ShortTextCase{"MinutesAndSeconds", Time(0, 19, 59, 0).GetTime(), "19:59"},
                    ShortTextCase{"FromTwentyMinutes", Time(0, 25, 10, 0).GetTime(), "0 :25"},
                    ShortTextCase{"TwentyMinutes", Time(0, 20, 0, 0).GetTime(), "0 :20"},
                    ShortTextCase{"Zero", 0, "0:00"}, ShortTextCase{"FlagFallen", -1, "Time"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window on llvmpipe with the build's clock meshes.
class DxClockWindowTest : public ClockWindowTest {
protected:
    // The software renderer is chosen before a test makes its first device. The recording service
    // stands in for message boxes, so that a test can read them and none waits for an answer.
    void SetUp() override {
        ClockWindowTest::SetUp();
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        previousUi = plat::SetUiService(&ui);
        SetDXRuntime(&runtime);
        // The design root is the folder that holds the 3D folder, hence the parent path.
        D3SceneryParams::SetDesignRoot(
            DirEntry(std::filesystem::path(ARDENIX_3D_FOLDER).parent_path().c_str()));
    }
    // Undoes SetUp in reverse. The clock goes first, while the runtime, the user interface service
    // and the host window it was made with are still in place.
    void TearDown() override {
        clock.reset();
        D3SceneryParams::SetDesignRoot(DirEntry());
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
        ClockWindowTest::TearDown();
    }
    // The analogue clock in a window of the size; false when no device could be made.
    bool Make(const Size& size) {
        std::unique_ptr<ChessClockWindow> made =
            DirectXChessClockWindow::Create(host.get(), Texture(), true);
        if (!made)
            return false;
        // Create hands out the base type, so ownership passes through release to a pointer of the
        // derived type, which the tests need for the render window and the commands.
        clock.reset(static_cast<DirectXChessClockWindow*>(made.release()));
        clock->SetPosSizePixel(Point(0, 0), size);
        clock->Show();
        // Lays out the tool bar and the render area for the size just set.
        clock->Resize();
        return true;
    }
    D3FrameAnaClock& Analogue() {
        // The cast holds because Make asks for the analogue model.
        return static_cast<D3FrameAnaClock&>(clock->GetRenderWindow().GetModel());
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    DXRuntime runtime;
    std::unique_ptr<DirectXChessClockWindow> clock;
};

TEST_F(DxClockWindowTest, TheClockRunsOnTheModelAndShowsItsTexts) {
    // Without a usable OpenGL device there is nothing to test, so the test is skipped and not
    // failed.
    if (!Make(Size(320, 200)))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    EXPECT_TRUE(clock->GetRenderWindow().GetModel().IsComplete()) << "the build's meshes";
    // The clock itself reports nothing; a box of another part (the sound output of a loaded
    // machine) is named, not taken for the clock's.
    for (const plat::RecordedMessageBox& box : ui.boxes)
        EXPECT_NE(box.text, D3FrameClock::kIncompleteText) << "reported: " << box.text;
    clock->SetSideToMove(ChessClockWindow::kWhite);
    clock->ShowWhiteTime(Time(1, 30, 0, 0));
    clock->ShowBlackTime(Time(0, 3, 0, 0));
    // An hour and a half is an eighth of the twelve-hour dial, pi / 4, and thirty minutes are half
    // a turn, pi. The argument true means White.
    EXPECT_NEAR(Analogue().GetHourAngle(true), std::numbers::pi / 4, 1e-9);
    EXPECT_NEAR(Analogue().GetMinuteAngle(true), std::numbers::pi, 1e-9);
    EXPECT_GT(Analogue().GetFlagAngle(false), 0) << "Black's flag lifted three minutes before";
    EXPECT_EQ(std::string(clock->GetWhiteText().GetStr()), "1:30");
    EXPECT_TRUE(clock->countingDown);
    // Elapsed time for Black changes his text and turns countingDown off, but must not touch
    // White's text.
    clock->ShowBlackElapsed(Time(0, 0, 42, 0));
    EXPECT_EQ(std::string(clock->GetBlackText().GetStr()), "0:42");
    EXPECT_EQ(std::string(clock->GetWhiteText().GetStr()), "1:30") << "White's text stays";
    EXPECT_FALSE(clock->countingDown);
    // The window and its render window each answer for the text, and the two must agree.
    EXPECT_EQ(std::string(clock->GetRenderWindow().GetBlackText().GetStr()), "0:42");
    // Without overtime a negative time stops at "0:00"; with it the same value gives "Time". The
    // positive time between them shows that the clock leaves the zero again.
    clock->whiteOvertime = false;
    clock->ShowWhiteTime(Time(-5L));
    EXPECT_EQ(std::string(clock->GetWhiteText().GetStr()), "0:00");
    clock->ShowWhiteTime(Time(0, 0, 5, 0));
    EXPECT_EQ(std::string(clock->GetWhiteText().GetStr()), "0:05") << "time left without overtime";
    clock->whiteOvertime = true;
    clock->ShowWhiteTime(Time(-5L));
    EXPECT_EQ(std::string(clock->GetWhiteText().GetStr()), "Time") << "the flag of an overtime";

    const Bitmap picture = clock->GetRenderWindow().GetPicture();
    // The lines after this use the bitmap's handle, so the test ends here without one.
    ASSERT_TRUE(picture.GetHBitmap());
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SavePngFile(picture.GetHBitmap(), (shots / "clock3d_window.png").c_str()));
    // Looks at every fourth pixel each way, 80 x 44 = 3520 samples, over the 176 rows that remain
    // of 200 after the 24 above the render area. The mask drops the top byte, so the colour alone
    // is compared with the background.
    int clockPixels = 0;
    for (int y = 0; y < 176; y += 4)
        for (int x = 0; x < 320; x += 4)
            clockPixels +=
                (plat::GetBitmapPixel(picture.GetHBitmap(), x, y) & 0xFFFFFF) != 0x404040;
    EXPECT_GT(clockPixels, 200) << "the clock stands in front of the grey background";
}

// The start shows the "DirectX 3D" panel with the clock's name and closes it, also when the
// start fails for want of the data folder.
TEST_F(DxClockWindowTest, TheStartShowsThePanelAndClosesItHoweverItEnds) {
    std::vector<std::string> panel;
    // The two callbacks write to the local list, the first when the panel opens and the second
    // when it closes.
    DeviceStartPanel::Install(
        [&panel](const SString& title, const SString& text) {
            panel.push_back(std::string(title.GetStr()) + ": " + text.GetStr());
        },
        [&panel] { panel.emplace_back("closed"); });
    const bool made = Make(Size(300, 200));
    // Keeps the record of the first start apart, so that the second one begins with an empty list.
    const std::vector<std::string> started = panel;
    panel.clear();
    DxClockWin digital(nullptr, false);
    // The folder does not exist, so this start must fail, and the panel must still be closed.
    EXPECT_FALSE(digital.Start(std::filesystem::temp_directory_path() / "ardenix-no-data-root"));
    // The callbacks refer to a local variable, so they are taken out before the test can return,
    // also by the skip that follows.
    DeviceStartPanel::Install({}, {});
    if (!made)
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    EXPECT_EQ(started, (std::vector<std::string>{"DirectX 3D: Analogue clock", "closed"}));
    EXPECT_EQ(panel, (std::vector<std::string>{"DirectX 3D: Digital clock", "closed"}));
}

TEST_F(DxClockWindowTest, TheToolBarShowsAt200PixelsAndHidesAt60) {
    if (!Make(Size(300, 200)))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    // Both heights run on one clock, so the tool bar is first shown and then hidden by a resize.
    for (const int height : {200, 60}) {
        clock->SetPosSizePixel(Point(0, 0), Size(300, height));
        clock->Resize();
        EXPECT_EQ(clock->GetToolBar()->IsVisible(), height > 60) << height;
        // The 24 pixels are taken off in both cases, even with the tool bar hidden: 200 leaves 176
        // and 60 leaves 36.
        EXPECT_EQ(clock->GetRenderWindow().GetOutputSizePixel().Height(), height - 24) << height;
        EXPECT_EQ(clock->GetRenderWindow().GetOutputSizePixel().Width(), 300);
    }
    const double before = clock->GetRenderWindow().GetCamera().GetDistance();
    EXPECT_TRUE(clock->ProcessCommandMsg(DirectXChessClockWindow::kNearerCommand));
    EXPECT_NEAR(clock->GetRenderWindow().GetCamera().GetDistance(), before * 0.97, 1e-6);
    EXPECT_TRUE(clock->ProcessCommandMsg(DirectXChessClockWindow::kFartherCommand));
    // The zooms multiply: the step back applies to the distance already shortened by 0.97, not to
    // the one at the start.
    EXPECT_NEAR(clock->GetRenderWindow().GetCamera().GetDistance(),
                before * 0.97 * DxClockWin::kFarther, 1e-6);
    const double zoomed = clock->GetRenderWindow().GetCamera().GetDistance();
    // A command outside the two zooms must leave the distance as it is to the last bit, hence the
    // exact comparison.
    clock->ProcessCommandMsg(DirectXChessClockWindow::kFartherCommand + 1);
    EXPECT_EQ(clock->GetRenderWindow().GetCamera().GetDistance(), zoomed) << "another command";
}

TEST_F(DxClockWindowTest, CtrlPressesZoomAndCtrlWithTheMiddleButtonOnlyRecordsThePosition) {
    if (!Make(Size(300, 200)))
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    DxClockWin& window = clock->GetRenderWindow();
    const double distance = window.GetCamera().GetDistance();
    const double yaw = window.GetCamera().GetYaw();
    // KeyMod1 is the Ctrl key. With the middle button the press must change neither distance nor
    // yaw.
    MouseEvent middle(&window, Point(50, 50));
    middle.SetButtonsAndKeys(MouseMiddle | KeyMod1);
    window.MouseButtonDown(middle);
    EXPECT_EQ(window.GetCamera().GetDistance(), distance);
    EXPECT_EQ(window.GetCamera().GetYaw(), yaw);
    MouseEvent left(&window, Point(50, 50));
    left.SetButtonsAndKeys(MouseLeft | KeyMod1);
    window.MouseButtonDown(left);
    // Ctrl with the left button zooms by the same factor as the nearer command.
    EXPECT_NEAR(window.GetCamera().GetDistance(), distance * 0.97, 1e-6);
    // A drag turns the camera.
    MouseEvent move(&window, Point(50, 100));
    // The pointer goes 50 pixels down from the press, and the yaw must differ from the one at the
    // start.
    window.MouseMove(move);
    EXPECT_NE(window.GetCamera().GetYaw(), yaw);
    window.MouseButtonUp(move);
    EXPECT_FALSE(window.IsDragging());
    // The right button alone raises the clock pane's menu at the press, without its buttons.
    struct MenuCatcher : LinkHdl {
        // The link passes its argument untyped; the handler takes it as the mouse event and notes
        // position and buttons.
        long OnMenu(void* event) {
            raised = static_cast<MouseEvent*>(event)->GetPosPixel();
            buttons = static_cast<MouseEvent*>(event)->GetButtons();
            return 0;
        }
        // Both start with values that the expected event does not have, so a handler that was
        // never called fails the checks.
        Point raised{-1, -1};
        std::uint16_t buttons = 7;
    } catcher;
    clock->menuLink = Link(&catcher, static_cast<Link::Function>(&MenuCatcher::OnMenu));
    MouseEvent right(&window, Point(30, 40));
    right.SetButtonsAndKeys(MouseRight);
    window.MouseButtonDown(right);
    EXPECT_EQ(catcher.raised, Point(30, 40));
    EXPECT_EQ(catcher.buttons, 0);
}

TEST_F(DxClockWindowTest, WithoutTheClockFolderTheClockIsDrawnIncompleteWithAMessage) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ardenix-clock-" + std::to_string(getpid()));
    // The 3d folder exists but is empty, so the clock's meshes cannot be found in it.
    std::filesystem::create_directories(root / "3d");
    D3SceneryParams::SetDesignRoot(DirEntry(root.c_str()));
    const bool made = Make(Size(300, 200));
    // Removed before the skip, so the folder goes whether or not a device was made.
    std::filesystem::remove_all(root);
    if (!made)
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL";
    EXPECT_FALSE(clock->GetRenderWindow().GetModel().IsComplete());
    // Asserted, because back() on an empty list is undefined.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, D3FrameClock::kIncompleteText);
    clock->ShowWhiteTime(Time(0, 5, 0, 0));
    EXPECT_TRUE(clock->GetRenderWindow().GetPicture().GetHBitmap()) << "it still draws";
}

} // namespace

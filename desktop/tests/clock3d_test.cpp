// The 3D clock: with the clock type 4 stored, the play frame's clock pane shows the clock as the
// analogue 3-D model drawn on the device (llvmpipe here) on its dark grey ground, with its two
// cream dials; after the user's e2-e4 and the engine's answer the user's clock runs and the
// model's hands move in the picture.
#include "app/settings/rzconfig.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>

namespace desktoptest {
namespace {

// The 3D clock's ground and its dials' cream under the clock's grey ambient light.
constexpr Rgb kClockGround{0x40, 0x40, 0x40};
constexpr Rgb kDialCream{182, 178, 163};
constexpr int kDialTolerance = 40;

class Clock3DPath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("ChessGeneral"));
        config.WriteInt(SString("ClockType"), 4);
        config.Save();
    }
};

TEST_F(Clock3DPath, TheClockPaneShowsTheThreeDClockRunning) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool shown = false;
    const ScreenImage start = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return BoardRect(now, window).width > 200 &&
                   now.CountColour(window, kClockGround, 3) > 2000 &&
                   now.CountColour(window, kDialCream, kDialTolerance) > 200;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3-D clock in the clock pane; " << desk.Shot("clock3d-missing", start);
    desk.Shot("clock3d-pane", start);
    const Rect board = BoardRect(start, window);
    const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                      window.height / 3};
    EXPECT_GT(start.CountColour(clocks, kClockGround, 3), 1000)
        << "the clock stands right of the board; " << desk.Shot("clock3d-elsewhere", start);

    bool moved = false;
    ScreenImage image = DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("clock3d-not-moved", image);
    bool answered = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << desk.Shot("clock3d-no-answer", image);
    // The user's clock runs: the model's second hand turns, the picture changes.
    const ScreenImage before = desk.Screen();
    bool running = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, clocks).Empty(); }, kWait,
        &running);
    EXPECT_TRUE(running) << "the 3-D clock stands; " << desk.Shot("clock3d-stands", later);
    desk.Shot("clock3d-running", later);
}

} // namespace
} // namespace desktoptest

// Annotating in the play frame without an engine running: the fool's mate opened by File >
// Open, no kibitzer started. Analysis > Annotate Whole Game... (Ctrl+Y) and Analysis > Blunder
// Check... stand enabled; chosen, they start the user's engine (its pane opens beside the board)
// and open their dialog. While the annotation runs the play frame stays in front with the
// analysis layout drawn (the whole board in its new place, beside the notation and the engine),
// no other window of the program comes up, and at the end the frame is still the active window
// and the notation holds the engine's comments and lines.
#include "desktop/tests/playwindowtest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kEngineWait = 3 * kWait;
// The annotation of four plies at one second per move, on a loaded machine.
constexpr auto kAnalysisWait = 10 * kWait;
// The seconds-per-move field of the analysis dialog, in its description's units (262 by 196).
constexpr std::pair<int, int> kSecondsField{87, 21};
constexpr int kAnalysisDialogWidth = 262;
constexpr int kAnalysisDialogHeight = 196;

class PlayFrameAnnotationPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        // The user's stockfish spends a tenth of the time it is given ("Slow Mover" 10): the
        // run's searches ask for seconds each, more than the path needs to show its lines.
        std::filesystem::copy_file(data / "Stockfish quick.uci", engines / "Stockfish.uci");
        std::filesystem::copy_file(data / "fools mate.pgn", program.Home() / "fools mate.pgn");
    }

    // From the portal through the play frame's File > Open to the game; 0 when a step failed.
    WindowId OpenGame() {
        const WindowId portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type((program.Home() / "fools mate.pgn").string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        if (desk.WaitForWindow("^Bert Hasty - Ada Quickmate", kWait) != frame)
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }

    // The program's visible windows other than the frame.
    std::vector<WindowId> OtherWindows(WindowId frame) const {
        std::vector<WindowId> others;
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (window != frame)
                others.push_back(window);
        return others;
    }
};

TEST_F(PlayFrameAnnotationPath, AnnotateWithoutAKibitzerStartsTheEngineAndKeepsTheFrameInFront) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    const WindowId frame = OpenGame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    ASSERT_TRUE(RunningChildren(program.Pid(), "stockfish").empty()) << "an engine runs already";
    const std::vector<WindowId> before = OtherWindows(frame);
    const ScreenImage game = desk.Screen();
    const Rect boardBefore =
        game.FindColour(desk.WindowRect(frame), kPlayDarkSquare, kSquareTolerance);
    const int darkBefore =
        game.CountColour(desk.WindowRect(frame), kPlayDarkSquare, kSquareTolerance);
    bool moved = false;

    // The item is enabled: Ctrl+Y loads the engine and opens the analysis dialog.
    desk.Key("ctrl+y");
    const WindowId dialog = desk.WaitForWindow("Analysis", kEngineWait);
    ASSERT_NE(dialog, 0u) << "Ctrl+Y without an engine showed no dialog; "
                          << desk.Shot("no-dialog");
    EXPECT_FALSE(RunningChildren(program.Pid(), "stockfish").empty()) << "no engine started";
    WaitForSettledWindow(dialog);
    TypeIntoDialogField(dialog, kSecondsField, kAnalysisDialogWidth, kAnalysisDialogHeight, "1");
    desk.Shot("dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // While the run goes on the frame shows the analysis layout drawn: the whole board (its dark
    // squares, as many as a third of those of the play layout) in another place than before.
    const Rect window = desk.WindowRect(frame);
    const ScreenImage drawn = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect board = now.FindColour(window, kPlayDarkSquare, kSquareTolerance);
            return now.CountColour(window, kPlayDarkSquare, kSquareTolerance) >= darkBefore / 3 &&
                   std::abs(board.width - boardBefore.width) > boardBefore.width / 10;
        },
        kWait, &moved);
    desk.Shot("running", drawn);
    EXPECT_TRUE(moved) << "the board was not drawn in the analysis layout; "
                       << desk.Shot("board-not-drawn", drawn);
    EXPECT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");

    const std::string text = CopiedPlayGame(
        frame,
        [](const std::string& copied) {
            return copied.find('{') != std::string::npos && copied.find('(') != std::string::npos;
        },
        kAnalysisWait);
    WaitForSettledWindow(frame);
    desk.Shot("annotated");
    EXPECT_NE(text.find('('), std::string::npos) << text << "; " << desk.Shot("no-line");
    EXPECT_NE(text.find("2. f3"), std::string::npos) << "the game's moves stay; " << text;
    EXPECT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active-after");
    EXPECT_EQ(OtherWindows(frame), before) << desk.Shot("other-window");
}

TEST_F(PlayFrameAnnotationPath, BlunderCheckWithoutAKibitzerStartsTheEngineAndAsks) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the checking engine, is not installed";
    const WindowId frame = OpenGame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Blunder Check...", kWait))
        << desk.Shot("no-blunder-item");
    const WindowId dialog = desk.WaitForWindow("Blunder", kEngineWait);
    ASSERT_NE(dialog, 0u) << "Blunder Check without an engine showed no dialog; "
                          << desk.Shot("no-dialog");
    EXPECT_FALSE(RunningChildren(program.Pid(), "stockfish").empty()) << "no engine started";
    desk.Shot("dialog");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
}

} // namespace
} // namespace desktoptest

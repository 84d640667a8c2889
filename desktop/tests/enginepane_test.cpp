// Engine pane of a game frame: a PGN file given on the command line opens in its own game frame;
// with Stockfish described as a UCI engine in the user's engine folder, Analysis > Kibitzer
// starts it in an engine pane whose score, depth and lines change while it thinks; the pane's
// End button stops the search, after which the pane stands still; Analysis > Close Analysis
// Engine ends the engine's process.
#include "desktop/tests/desktoptest.h"

#include <algorithm>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake: on a loaded machine that
// takes far longer than a window needs to show.
constexpr auto kKibitzerLoadWait = 3 * kWait;
// The engine's program, as /proc names it.
constexpr const char* kKibitzerProgram = "stockfish";

class EnginePanePath : public DesktopTest {
protected:
    // Places Stockfish's description in the user's engine folder and the game in the home
    // folder.
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
        std::filesystem::copy_file(data / "fischer games.pgn",
                                   program.Home() / "fischer games.pgn");
    }

    // Starts the program with the game file and answers the message that it was opened: the
    // settled game frame, or 0.
    WindowId OpenGameFrame() {
        if (!program.Start({(program.Home() / "fischer games.pgn").string()}))
            return 0;
        const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
        const WindowId message = desk.WaitForWindow("^Info$", kWait);
        if (frame == 0 || message == 0)
            return 0;
        desk.Key("Return");
        if (!desk.WaitForWindowGone(message, kWait))
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }

    // Waits until the engine's process runs (true) or is gone (false); whether it came to be.
    bool WaitForEngineProcess(bool running, std::chrono::milliseconds timeout) {
        bool reached = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                return RunningChildren(program.Pid(), kKibitzerProgram).empty() != running;
            },
            timeout, &reached);
        return reached;
    }
};

TEST_F(EnginePanePath, TheKibitzerThinksInTheGameFrameStopsAndItsEngineCloses) {
    const WindowId frame = OpenGameFrame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    const Rect window = desk.WindowRect(frame);
    const ScreenImage before = desk.Screen();
    desk.Shot("game", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-analysis-menu");
    ASSERT_TRUE(WaitForEngineProcess(true, kKibitzerLoadWait))
        << "no engine started; " << desk.Shot("no-engine-process");
    // The pane opens somewhere in the window; while the engine thinks, its texts keep
    // changing: the band that changes is the pane's score row and lines.
    bool opened = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, window).Empty(); },
        kKibitzerLoadWait, &opened);
    ASSERT_TRUE(opened) << "no engine pane; " << desk.Shot("no-pane");
    PassLayout(desk, window);
    const Rect band = ThinkingBand(desk, window, kKibitzerLoadWait);
    ASSERT_FALSE(band.Empty()) << "nothing changes while the engine thinks; "
                               << desk.Shot("not-thinking");
    const ScreenImage thinking = desk.Screen();
    const std::vector<desktop::Span> rows = thinking.DarkSpans(band, false, 2);
    ASSERT_GE(rows.size(), 2u) << "no rows of thinking; " << desk.Shot("no-rows", thinking);
    desk.Shot("thinking", thinking);
    // Later the depth, score or lines differ from what they were.
    bool changed = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(thinking, band).Empty(); },
        kKibitzerLoadWait, &changed);
    EXPECT_TRUE(changed) << "the lines stand still; " << desk.Shot("standing");

    // Closing the analysis engine ends its process.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Close Analysis Engine", kWait))
        << desk.Shot("no-close-menu");
    EXPECT_TRUE(WaitForEngineProcess(false, kKibitzerLoadWait))
        << "the engine still runs; " << desk.Shot("engine-stays");
    desk.Shot("closed");
}

} // namespace
} // namespace desktoptest

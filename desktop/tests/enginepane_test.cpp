// Engine pane of a game frame: a PGN file given on the command line opens in its own game frame;
// with Stockfish described as a UCI engine in the user's engine folder, Analysis > Kibitzer
// starts it in an engine pane whose score, depth and lines change while it thinks; Close
// Analysis Engine (Shift+Ctrl+K) ends the engine's process.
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

    // Starts the program with the game file: the settled game frame, or 0.
    WindowId OpenGameFrame() {
        if (!program.Start({(program.Home() / "fischer games.pgn").string()}))
            return 0;
        const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
        if (frame == 0)
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }

    // Whether the engine's loading page shows.
    bool LoadingPageShown() const { return !desk.FindWindows("^Loading engine$").empty(); }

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

TEST_F(EnginePanePath, TheKibitzerThinksInTheGameFrameAndItsEngineCloses) {
    const WindowId frame = OpenGameFrame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    const Rect window = desk.WindowRect(frame);
    const ScreenImage before = desk.Screen();
    desk.Shot("game", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-analysis-menu");
    ASSERT_TRUE(WaitForEngineProcess(true, kKibitzerLoadWait))
        << "no engine started; " << desk.Shot("no-engine-process");
    // The pane opens somewhere in the window: the area that differs from the game before it,
    // once the engine has loaded and the layout stands, is the pane's. While the engine loads,
    // its loading page stands over the frame and takes the keys (a loaded machine may take
    // seconds for the engine's handshake).
    Rect pane;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            pane = now.DifferenceFrom(before, window);
            return !pane.Empty() && !LoadingPageShown();
        },
        kKibitzerLoadWait);
    ASSERT_FALSE(pane.Empty()) << "no engine pane; " << desk.Shot("no-pane");
    ASSERT_FALSE(LoadingPageShown()) << "the engine never loaded; " << desk.Shot("loading");
    ASSERT_TRUE(desk.WaitForActive(frame, kWait))
        << "the frame lost the keys; " << desk.Shot("frame-inactive");
    PassLayout(desk, window);
    const ScreenImage opening = desk.Screen();
    pane = opening.DifferenceFrom(before, window);
    // While the engine thinks, the pane holds its header rows and its lines: at least two
    // separate bands of text, and what the engine printed since the pane stood there changes
    // them (an engine deep in a search may stay quiet for a moment, so the look waits).
    std::vector<desktop::Span> rows;
    const ScreenImage thinking = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            rows = now.DarkSpans(pane, false, 2);
            return rows.size() >= 2 && !now.DifferenceFrom(opening, pane).Empty();
        },
        kKibitzerLoadWait);
    ASSERT_GE(rows.size(), 2u) << "no rows of thinking; " << desk.Shot("no-rows", thinking);
    desk.Shot("thinking", thinking);
    // What the engine printed since the pane stood there changed it: depth, nodes, score
    // and lines are not those of the pane's first picture.
    EXPECT_FALSE(thinking.DifferenceFrom(opening, pane).Empty())
        << "the pane stands still; " << desk.Shot("standing");

    // Closing the analysis engine (its key, which the Analysis menu shows beside it: the
    // thinking pane keeps the screen changing under a menu) ends its process.
    desk.Key("shift+ctrl+k");
    EXPECT_TRUE(WaitForEngineProcess(false, kKibitzerLoadWait))
        << "the engine still runs; " << desk.Shot("engine-stays");
    desk.Shot("closed");
}

} // namespace
} // namespace desktoptest

// Annotating in the play frame without an engine running: the fool's mate opened by File >
// Open, no kibitzer started. Analysis > Annotate Whole Game... (Ctrl+Y) and Analysis > Blunder
// Check... stand enabled; chosen, they start the user's engine (its pane opens beside the board)
// and open their dialog. While the annotation runs the play frame stays in front with the
// analysis layout drawn (the whole board in its new place, beside the notation and the engine),
// no other window of the program comes up, and at the end the frame is still the active window
// and the notation holds the engine's comments and lines.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kEngineWait = 3 * kWait;
// The annotation of four plies at one second per move, on a loaded machine.
constexpr auto kAnalysisWait = 10 * kWait;
// The time field of the blunder-check dialog, in its description's units (262 by 206).
constexpr std::pair<int, int> kBlunderTimeField{154, 59};
constexpr int kBlunderDialogHeight = 206;
// The seconds-per-move field of the analysis dialog, in its description's units (262 by 196).
constexpr std::pair<int, int> kSecondsField{87, 21};
constexpr int kAnalysisDialogWidth = 262;
constexpr int kAnalysisDialogHeight = 196;
// The tool bar's icons: their band from the frame's top.
constexpr int kIconTop = 6;
constexpr int kIconHeight = 12;
// The stop button's red disc while an operation runs.
constexpr int kStopRedPixels = 12;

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
        std::filesystem::copy_file(data / "fools mate with a line.pgn",
                                   program.Home() / "fools mate with a line.pgn");
    }

    // From the portal through the play frame's File > Open to the game; 0 when a step failed.
    WindowId OpenGame(const char* file = "fools mate.pgn") {
        const WindowId portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type((program.Home() / file).string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        if (desk.WaitForWindow("^Bert Hasty - Ada Quickmate", kWait) != frame)
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }

    // Whether the tool bar shows the stop button red (a long operation runs): red pixels in the
    // band of its icons, in the left half of the frame (the menu titles have none). The
    // operation's layout may place the button elsewhere than the play layout.
    static bool IsStopRed(const ScreenImage& image, const Rect& window) {
        int red = 0;
        for (int y = window.y + kIconTop; y < window.y + kIconTop + kIconHeight; ++y)
            for (int x = window.x; x < window.x + window.width / 2; ++x) {
                const Rgb at = image.At(x, y);
                red += at.red > 150 && at.green < 110 && at.blue < 110 ? 1 : 0;
            }
        return red >= kStopRedPixels;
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

// A whole game annotated twice in one session, with a database window of the program open
// behind the play frame: on each run the engine pane shows the annotating engine's lines as they
// come (its rows change while the run goes on), and at the end of each run the play frame is
// still the active window and in front: the database window comes back behind it, unasked for
// nothing.
TEST_F(PlayFrameAnnotationPath, AGameAnnotatedTwiceShowsTheEnginesLinesAndRaisesNothing) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    std::filesystem::copy_file(program.Home() / "fools mate.pgn",
                               program.Home() / "Other games.pgn");
    const WindowId frame = OpenGame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-open-database");
    const WindowId chooser = WaitForOtherWindow(known);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    WaitForSettledWindow(chooser);
    desk.Type((program.Home() / "Other games.pgn").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId database = WaitForTitled("Other games");
    ASSERT_NE(database, 0u) << desk.Shot("no-database-window");
    WaitForSettledWindow(database);
    // The user turns back to the play frame, as its task-bar entry does: it comes to the front
    // and takes the keyboard.
    desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(frame)});
    desktop::RunTool({"xdotool", "windowraise", std::to_string(frame)});
    ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-back");
    ASSERT_TRUE(WaitUntil([&] { return StackedAbove(frame, database); }))
        << desk.Shot("frame-not-in-front");
    WaitForSettledWindow(frame);

    for (int run = 1; run <= 2; ++run) {
        const std::string name = "run" + std::to_string(run);
        desk.Key("ctrl+y");
        const WindowId dialog = desk.WaitForWindow("Analysis", kEngineWait);
        ASSERT_NE(dialog, 0u) << desk.Shot(name + "-no-dialog");
        WaitForSettledWindow(dialog);
        TypeIntoDialogField(dialog, kSecondsField, kAnalysisDialogWidth, kAnalysisDialogHeight,
                            "1");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot(name + "-dialog-stays");
        // While the run goes on (the tool bar's stop stands red), the engine pane, which the
        // analysis layout gives the frame's right half, shows lines, and other ones as they
        // come.
        const Rect window = desk.WindowRect(frame);
        const Rect lines = KibitzerPane(window);
        bool started = false;
        ScreenImage now = desk.WaitForScreen(
            [&](const ScreenImage& image) { return IsStopRed(image, window); }, kWait, &started);
        ASSERT_TRUE(started) << desk.Shot(name + "-not-running", now);
        std::vector<ScreenImage> shown;
        bool withLines = false;
        for (; IsStopRed(now, window); now = desk.Screen()) {
            if (now.DarkSpans(lines, false, 2).empty())
                continue;
            withLines = true;
            if (shown.empty() || !now.DifferenceFrom(shown.back(), lines).Empty())
                shown.push_back(now);
            if (shown.size() == 1)
                desk.Shot(name + "-lines", now);
        }
        EXPECT_TRUE(withLines) << "run " << run << ": the engine pane showed no line; "
                               << desk.Shot(name + "-no-lines");
        EXPECT_GE(shown.size(), 2u) << "run " << run << ": the engine pane stood still; "
                                    << desk.Shot(name + "-pane-still");
        const std::string text = CopiedPlayGame(
            frame,
            [](const std::string& copied) {
                return copied.find('{') != std::string::npos &&
                       copied.find('(') != std::string::npos;
            },
            kAnalysisWait);
        WaitForSettledWindow(frame);
        desk.Shot(name + "-annotated");
        EXPECT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot(name + "-frame-not-active");
        EXPECT_TRUE(StackedAbove(frame, database)) << desk.Shot(name + "-database-in-front");
    }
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

// The first moves of the game text's variations as written ("2. Bg2"), after their label
// when they have one, in the order of the text.
std::vector<std::string> VariationFirstMoves(const std::string& text) {
    // The writer may wrap the line behind the bracket or the comment, a blank in the copy.
    static const std::regex first(R"(\( ?(?:\{[^}]*\} ?)?(\d+\.(?:\.\.)? ?[^ ()]+))");
    std::vector<std::string> moves;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), first);
         at != std::sregex_iterator(); ++at)
        moves.push_back((*at)[1].str());
    return moves;
}

// Whether a move stands at the start of two variations.
bool HoldsALineTwice(std::vector<std::string> moves) {
    std::sort(moves.begin(), moves.end());
    return std::adjacent_find(moves.begin(), moves.end()) != moves.end();
}

// Blunder Check run twice on the fool's mate with the game's own line 2. f4 beside 2. f3: the
// check comments the game's line at its first move, writes its better line for 2. f3 beside
// it, and the second run starts no line the game holds already (the engine may prefer another
// move the second time, which is a line of its own).
TEST_F(PlayFrameAnnotationPath, BlunderCheckTwiceWritesEachLineOnce) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the checking engine, is not installed";
    const WindowId frame = OpenGame("fools mate with a line.pgn");
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    std::vector<std::string> texts;
    for (int run = 1; run <= 2; ++run) {
        const std::string name = "run" + std::to_string(run);
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Blunder Check...", kWait))
            << desk.Shot(name + "-no-blunder-item");
        const WindowId dialog = desk.WaitForWindow("Blunder", kEngineWait);
        ASSERT_NE(dialog, 0u) << desk.Shot(name + "-no-dialog");
        WaitForSettledWindow(dialog);
        TypeIntoDialogField(dialog, kBlunderTimeField, kAnalysisDialogWidth, kBlunderDialogHeight,
                            "1");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot(name + "-dialog-stays");
        const Rect window = desk.WindowRect(frame);
        bool started = false;
        desk.WaitForScreen([&](const ScreenImage& image) { return IsStopRed(image, window); },
                           kWait, &started);
        ASSERT_TRUE(started) << desk.Shot(name + "-not-running");
        bool ended = false;
        desk.WaitForScreen([&](const ScreenImage& image) { return !IsStopRed(image, window); },
                           kAnalysisWait, &ended);
        ASSERT_TRUE(ended) << desk.Shot(name + "-still-running");
        texts.push_back(CopiedPlayGame(
            frame,
            [](const std::string& copied) { return copied.find("stockfish") != std::string::npos; },
            kAnalysisWait));
        WaitForSettledWindow(frame);
        desk.Shot(name + "-checked");
    }
    const std::string& first = texts[0];
    const std::string& second = texts[1];
    // The game's own line keeps its moves and gains the check's comment after 2. f4.
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(\( ?2\. f4 \{)"))) << first;
    const std::vector<std::string> lines = VariationFirstMoves(first);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2. f4"), 1) << first;
    EXPECT_GE(lines.size(), 2u) << "no line for 2. f3; " << first;
    EXPECT_FALSE(HoldsALineTwice(lines)) << first;
    const std::vector<std::string> again = VariationFirstMoves(second);
    EXPECT_FALSE(HoldsALineTwice(again)) << "the second run added a line again: " << second;
    for (const std::string& line : lines)
        EXPECT_NE(std::find(again.begin(), again.end(), line), again.end())
            << line << " went; " << second;
}

} // namespace
} // namespace desktoptest

// The play window's clocks in a fresh program: the beginner plays at the friend level, which
// sets no time limit, so both clocks count the time each side used up from 0:00:00. Before the
// first move they show 0:00:00 (not the 0:04:02 of a time control they do not run down), and
// after 1.e4 and stockfish's answer the engine's clock shows its few seconds, "0:00:0x", drawn
// as the start's digits but the last. A modal dialog over the game leaves the clocks telling the
// time, and Game > Pause Clocks stops them.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace playclock {

// The clock displays' black ground, the least brightness of their digits, and the least width
// of a display.
constexpr Rgb kDisplayGround{0, 0, 0};
constexpr int kGroundTolerance = 12;
constexpr int kInk = 100;
constexpr int kLeastDisplayWidth = 60;
// The pane around the displays has every channel at least this bright.
constexpr int kPaneChannel = 100;
// "h:mm:ss" has seven characters: the first five of them ("0:00:") and the tens of seconds
// stand the same while the engine's clock shows under ten seconds.
constexpr int kSteadyCharacters = 6;
constexpr int kCharacters = 7;
// Pixels of the digits' edges may differ between the displays' colours: the share of the inked
// pixels (percent) allowed to differ between the same digits.
constexpr int kEdgePercent = 8;

class PlayClockPath : public PlayWindowGameTest {
protected:
    // Stockfish as the user's UCI engine, the fresh program's beginner profile kept; false when
    // it is not installed.
    bool InstallEngine() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        return true;
    }
    // The two clock displays right of the board, White's first: the black runs wider than a
    // display's least width on the middle row of the clocks' black ground.
    std::vector<Rect> Displays(const ScreenImage& image) const {
        const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                          window.height / 4};
        const Rect ground = image.FindColour(clocks, kDisplayGround, kGroundTolerance);
        std::vector<Rect> displays;
        const int row = ground.y + ground.height / 2;
        int start = -1;
        for (int x = ground.x; x <= ground.Right(); ++x) {
            // The pane's grey and white have every channel bright; a display's black ground
            // and its coloured digits do not.
            const Rgb at = image.At(x, row);
            const bool onDisplay =
                x < ground.Right() && std::min({at.red, at.green, at.blue}) < kPaneChannel;
            if (onDisplay) {
                if (start < 0)
                    start = x;
                continue;
            }
            if (start >= 0 && x - start >= kLeastDisplayWidth)
                displays.push_back({start, ground.y, x - start, ground.height});
            start = -1;
        }
        return displays;
    }
    // The inked pixels of the display's digits, as a map of the display's left part holding the
    // characters: a pixel brighter than half the digits' brightest channel (the displays draw
    // their digits in colours of other brightness).
    static std::vector<bool> Ink(const ScreenImage& image, const Rect& display, int characters) {
        const int width = display.width * characters / kCharacters;
        const auto brightness = [&](int x, int y) {
            const Rgb at = image.At(x, y);
            return std::max({at.red, at.green, at.blue});
        };
        int peak = 0;
        for (int y = display.y; y < display.Bottom(); ++y)
            for (int x = display.x; x < display.x + width; ++x)
                peak = std::max(peak, brightness(x, y));
        std::vector<bool> ink;
        for (int y = display.y; y < display.Bottom(); ++y)
            for (int x = display.x; x < display.x + width; ++x)
                ink.push_back(peak > kInk && brightness(x, y) * 2 > peak);
        return ink;
    }
    // Whether two ink maps show the same characters: they differ in few pixels of their ink.
    static bool SameDigits(const std::vector<bool>& one, const std::vector<bool>& other) {
        if (one.size() != other.size())
            return false;
        int inked = 0;
        int differing = 0;
        for (std::size_t i = 0; i < one.size(); ++i) {
            inked += one[i] ? 1 : 0;
            differing += one[i] != other[i] ? 1 : 0;
        }
        return inked > 0 && differing * 100 <= inked * kEdgePercent;
    }
};

TEST_F(PlayClockPath, AtTheFriendLevelTheClocksCountUpFromZero) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    WaitForSettledWindow(frame);
    const ScreenImage start = desk.Screen();
    desk.Shot("start", start);
    const std::vector<Rect> displays = Displays(start);
    ASSERT_EQ(displays.size(), 2u) << "no two clock displays; " << desk.Shot("no-displays", start);
    ASSERT_EQ(displays[0].width, displays[1].width) << desk.Shot("unequal-displays", start);
    EXPECT_TRUE(
        SameDigits(Ink(start, displays[0], kCharacters), Ink(start, displays[1], kCharacters)))
        << "the two clocks show other times at the start; " << desk.Shot("start-differs", start);

    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    bool answered = false;
    const ScreenImage answer = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-answer", answer);
    // The engine's clock stands at the few seconds it used: its first six characters are the
    // start's "0:00:0".
    const ScreenImage counted = desk.SettledScreen(kWait);
    desk.Shot("engine-answered", counted);
    EXPECT_TRUE(SameDigits(Ink(start, displays[0], kSteadyCharacters),
                           Ink(counted, displays[1], kSteadyCharacters)))
        << "the clocks did not start at 0:00:00 or the engine's clock did not count up from it; "
        << desk.Shot("not-from-zero", counted);

    // The user's clock runs on: its display changes.
    bool running = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(counted, displays[0]).Empty(); },
        kWait, &running);
    EXPECT_TRUE(running) << "the user's clock stands; " << desk.Shot("user-clock-stands", later);
    desk.Shot("user-clock-runs", later);
}

// A modal dialog over the running game (Help > About...) leaves the clocks telling the time:
// the user's clock runs on under it from the few seconds it showed, with its hours and minutes
// still "0:00:", never a wild reading; Game > Pause Clocks then stops it: its display stands.
TEST_F(PlayClockPath, UnderADialogTheClockRunsOnSoberlyAndPauseStopsIt) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    WaitForSettledWindow(frame);
    const ScreenImage start = desk.Screen();
    const std::vector<Rect> displays = Displays(start);
    ASSERT_EQ(displays.size(), 2u) << "no two clock displays; " << desk.Shot("no-displays", start);
    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    bool answered = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
                       kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-answer");
    WaitForSettledWindow(frame);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Help", "About...", kWait))
        << desk.Shot("no-about-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    const Rect shown = desk.WindowRect(dialog);
    ASSERT_TRUE(shown.Right() <= displays[0].x || shown.x >= displays[0].Right() ||
                shown.Bottom() <= displays[0].y || shown.y >= displays[0].Bottom())
        << "the dialog hides the clock; " << desk.Shot("dialog-over-clock");
    const ScreenImage under = desk.SettledScreen(kWait);
    bool running = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(under, displays[0]).Empty(); },
        kWait, &running);
    EXPECT_TRUE(running) << "the user's clock stands under the dialog; "
                         << desk.Shot("stands-under-dialog", later);
    EXPECT_TRUE(SameDigits(Ink(start, displays[0], kSteadyCharacters - 1),
                           Ink(later, displays[0], kSteadyCharacters - 1)))
        << "the clock ran wild under the dialog; " << desk.Shot("wild-under-dialog", later);
    desk.Shot("under-dialog", later);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    const ScreenImage paused = desk.SettledScreen(kWait);
    // A running clock changes its seconds within this time; a stopped one shows the same.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const ScreenImage after = desk.Screen();
    EXPECT_TRUE(after.DifferenceFrom(paused, displays[0]).Empty() &&
                after.DifferenceFrom(paused, displays[1]).Empty())
        << "a clock ran on after Pause Clocks; " << desk.Shot("runs-after-pause", after);
    desk.Shot("paused", after);
}

} // namespace playclock
} // namespace desktoptest

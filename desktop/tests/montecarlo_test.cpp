// Monte Carlo play: in the play frame, Stockfish started by Analysis > Kibitzer becomes the main
// engine; Analysis > Monte Carlo... opens the run's settings, where the user asks for depth 3 and,
// on a machine of more than one physical core, two games at once (each on an engine process of
// its own; one core plays its one game on the kibitzer's engine); OK starts the games, which the
// message list counts, and they run until
// the user stops them with the stop button of the tool bar, which the run's layout keeps beside
// its own tool bar; the run then asks whether to keep the opening book of its games, the book the
// user names holds them, and the window's layout with the kibitzer's pane comes back.
#include "desktop/tests/desktoptest.h"

#include "app/autoplay/physicalprocessors.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kMonteCarloEngineWait = 3 * kWait;
// Two engine processes loading and their first games at a small depth; a loaded machine takes
// longer.
constexpr auto kGamesWait = 8 * kWait;
constexpr const char* kEngineProgram = "stockfish";
// The rows of the tool bar's button images below the top of the frame's client area (the bar
// stands in the menu bar's row, after its titles), and the lightest channel of their ink.
constexpr int kIconTop = 6;
constexpr int kIconHeight = 12;
constexpr int kIconInk = 180;
// The narrowest button image; the bar's grip is narrower.
constexpr int kIconWidth = 6;
// The settings dialog's fields, in hundredths of its client area: the depth, and below it the
// games at once (a dialog without that field keeps the depth where it is).
constexpr std::pair<int, int> kDepthField{83, 12};
constexpr std::pair<int, int> kGamesAtOnceField{83, 25};

class MonteCarloPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
    }
};

TEST_F(MonteCarloPath, GamesRunUntilTheUserStopsThemAndTheKeptBookHoldsThem) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the playing engine, is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);

    // Analysis > Kibitzer: the engine's process runs and its pane fills with lines.
    const ScreenImage before = desk.Screen();
    ASSERT_NO_FATAL_FAILURE(
        StartKibitzerPane(frame, before, kEngineProgram, kMonteCarloEngineWait));
    const Rect pane = KibitzerPane(window);

    // The stop button, the first of the tool bar right of the menu titles, grey while nothing
    // runs (the bar's grip is a narrow span before it). The run's layout keeps it there beside
    // the run's own tool bar. Both are read once they stand: the kibitzer's pane goes on
    // changing, and the menu just used may still be repainting its title.
    const std::vector<Rect> titles =
        desk.StandingMenuBarTitles(frame, PlayMenus().Titles().size(), kWait);
    ASSERT_EQ(titles.size(), PlayMenus().Titles().size()) << desk.Shot("no-menu-bar");
    const int left = titles.back().x + titles.back().width + 8;
    const Rect buttons{left, window.y + kIconTop, window.width / 4, kIconHeight};
    const ScreenImage bar = desk.SettledScreen(kWait, buttons);
    const std::vector<desktop::Span> spans = bar.DarkSpans(buttons, true, 3, kIconInk);
    const auto stop = std::find_if(spans.begin(), spans.end(), [](const desktop::Span& span) {
        return span.length >= kIconWidth;
    });
    ASSERT_NE(stop, spans.end()) << desk.Shot("no-stop-button", bar);
    const int stopX = stop->Middle();
    const int stopY = buttons.y + buttons.height / 2;

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Monte Carlo...", kWait))
        << desk.Shot("no-montecarlo-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("Monte Carlo"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-dialog");
    // The games at once are offered only where the run can play more than one game (the
    // program counts the cores as this test does).
    if (PhysicalProcessors::GetCount() > 1)
        TypeIntoDialogField(dialog, kGamesAtOnceField, 100, 100, "2");
    TypeIntoDialogField(dialog, kDepthField, 100, 100, "3");
    desk.Shot("montecarlo-dialog", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // Two engine processes play beside the kibitzer (one game plays on the kibitzer's own), and
    // the message list counts their games.
    if (PhysicalProcessors::GetCount() > 1) {
        bool playing = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                return RunningChildren(program.Pid(), kEngineProgram).size() >= 3;
            },
            kGamesWait, &playing);
        EXPECT_TRUE(playing) << desk.Shot("no-workers");
    }
    const WindowId list = WaitForOtherWindow({portal, frame});
    ASSERT_NE(list, 0u) << "no message list; " << desk.Shot("no-message-list");
    const Rect listArea = desk.WindowRect(list);
    const ScreenImage firstLines = desk.SettledScreen(kWait);
    bool counted = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(firstLines, listArea).Empty(); },
        kGamesWait, &counted);
    EXPECT_TRUE(counted) << "the message list shows no new game; " << desk.Shot("no-games");
    // The line is a game's, not the end of a run that gave up: the run goes on and has not yet
    // asked about its book.
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
        EXPECT_TRUE(window == list || desk.WindowTitle(window) != "Monte Carlo" ||
                    desk.WindowRect(window).Empty())
            << "the run ended by itself; " << desk.Shot("run-ended");
    desk.Shot("montecarlo-playing");

    // The stop button ends the run; the run asks whether to keep its book.
    desk.Click(stopX, stopY);
    const WindowId question = WaitForOtherWindow({portal, frame, list});
    ASSERT_NE(question, 0u) << "no question about the book; " << desk.Shot("no-question");
    WaitForSettledWindow(question);
    desk.Shot("montecarlo-keep-book");
    desk.Key("Return");
    const WindowId chooser = WaitForOtherWindow({portal, frame, list, question});
    ASSERT_NE(chooser, 0u) << "no file chooser; " << desk.Shot("no-chooser");
    WaitForSettledWindow(chooser);
    const std::filesystem::path kept = program.Home() / "Monte Carlo games.rtg";
    desk.Type(kept.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");

    // The kept book holds the games: its files are there and not empty.
    bool stored = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            std::error_code error;
            return std::filesystem::file_size(kept, error) > 0 && !error;
        },
        kWait, &stored);
    EXPECT_TRUE(stored) << "no book " << kept << "; " << desk.Shot("no-book");
    // The engines of the run are gone; the kibitzer stays.
    bool ended = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            return RunningChildren(program.Pid(), kEngineProgram).size() == 1;
        },
        kWait, &ended);
    EXPECT_TRUE(ended) << "the run's engines still run; " << desk.Shot("engines-stay");
    // The run's layout is left: the kibitzer's pane shows its lines again.
    bool restored = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(pane, false, 2).size() >=
                   before.DarkSpans(pane, false, 2).size() + 3;
        },
        kWait, &restored);
    EXPECT_TRUE(restored) << "the window's layout did not come back; " << desk.Shot("no-layout");
    desk.Shot("montecarlo-done", desk.SettledScreen(kWait));
}

} // namespace
} // namespace desktoptest

// The many-boards watch window on the real display, against the project's loopback playing
// server: two games watched together from the lobby's game list share one window, whose title
// names the selected board's players, with the notation of that board below the boards; the
// Engines menu's default engine (stockfish, from the user's engine folder) analyses it as a
// kibitzer in a pane of its own, and the same item closes it again.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace manyboards {
namespace {

using namespace lobbysession;

// The central tabs' Games tab, the list's first two rows and the Watch button, in thousandths
// of the lobby window.
constexpr int kGamesTabX = 60;
constexpr int kGamesTabY = 41;
constexpr int kRowX = 60;
constexpr int kFirstRowY = 109;
constexpr int kSecondRowY = 124;
constexpr int kWatchButtonX = 25;
constexpr int kWatchButtonY = 767;
constexpr const char* kKibitzerProgram = "stockfish";
constexpr auto kEngineWait = 3 * kWait;

const MenuLayout& ManyBoardsMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5261.menu").string());
    return layout;
}

class ManyBoardsPath : public LobbySessionTest {
protected:
    // Waits until the kibitzer's process runs (true) or is gone (false); whether it came to be.
    bool WaitForKibitzer(bool running) {
        bool reached = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                return RunningChildren(program.Pid(), kKibitzerProgram).empty() != running;
            },
            kEngineWait, &reached);
        return reached;
    }
};

TEST_F(ManyBoardsPath, TheWindowNamesItsBoardShowsItsNotationAndTakesTheDefaultKibitzer) {
    const std::filesystem::path engines =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    std::filesystem::create_directories(engines);
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "Stockfish.uci",
                               engines / "Stockfish.uci");
    StartServer({"--user", "tester:", "--then", "watch-room", "--then", "gamelist-watched"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const auto at = [&](int x, int y) {
        return std::pair{window.x + window.width * x / 1000, window.y + window.height * y / 1000};
    };
    const auto [tabX, tabY] = at(kGamesTabX, kGamesTabY);
    desk.Click(tabX, tabY);
    WaitForSettledWindow(lobby);
    const auto [rowX, firstY] = at(kRowX, kFirstRowY);
    const auto [secondX, secondY] = at(kRowX, kSecondRowY);
    // Each click waits for the tree to say its row is chosen: on a busy machine a second
    // click that comes before the list took the first would choose one game alone.
    const std::vector<Accessible> rows = ShowingRows(Tree(), 2);
    ASSERT_GE(rows.size(), 2u) << "fewer than two games listed;\n"
                               << Tree().Describe() << desk.Shot("games-not-listed");
    desk.Click(rowX, firstY);
    ASSERT_TRUE(WaitForSelected(Tree(), rows[0])) << desk.Shot("first-game-not-chosen");
    desktop::RunTool({"xdotool", "mousemove", std::to_string(secondX), std::to_string(secondY),
                      "keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    ASSERT_TRUE(WaitForSelected(Tree(), rows[1])) << desk.Shot("second-game-not-chosen");
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    const auto [watchX, watchY] = at(kWatchButtonX, kWatchButtonY);
    desk.Click(watchX, watchY);
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("manyboards-no-frame");
    WaitForSettledWindow(frame);
    const Rect boards = desk.WindowRect(frame);
    const ScreenImage watched = desk.SettledScreen(kWait, boards);
    desk.Shot("manyboards-notation", watched);
    const std::string title = desk.WindowTitle(frame);
    EXPECT_EQ(title.rfind("watching: ", 0), 0u) << title;
    EXPECT_NE(title.find('-'), std::string::npos) << title;

    // Engines › Add Default Engine: stockfish thinks in a pane below the boards.
    ASSERT_TRUE(
        desk.ClickMenuPath(frame, ManyBoardsMenus(), "Engines", "Add Default Engine", kWait))
        << desk.Shot("manyboards-no-engines-menu");
    ASSERT_TRUE(WaitForKibitzer(true))
        << "no kibitzer started; " << desk.Shot("manyboards-no-engine");
    // The engine's loading notice goes; its pane then thinks in the row below the boards.
    if (const WindowId loading = desk.WaitForWindow("^Loading engine$", kWait); loading != 0)
        EXPECT_TRUE(desk.WaitForWindowGone(loading, kEngineWait))
            << desk.Shot("manyboards-engine-loads");
    const Rect lower{boards.x, boards.y + boards.height * 2 / 3, boards.width, boards.height / 3};
    bool opened = false;
    const ScreenImage thinking = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(watched, lower).Empty(); },
        kEngineWait, &opened);
    EXPECT_TRUE(opened) << "no engine pane; " << desk.Shot("manyboards-no-pane", thinking);
    WaitForSettledWindow(frame);
    desk.Shot("manyboards-kibitzer", desk.SettledScreen(kWait, boards));

    // The same item, now naming the engine, closes it.
    ASSERT_TRUE(
        desk.ClickMenuPath(frame, ManyBoardsMenus(), "Engines", "Add Default Engine", kWait))
        << desk.Shot("manyboards-no-engines-menu-again");
    EXPECT_TRUE(WaitForKibitzer(false))
        << "the kibitzer runs on; " << desk.Shot("manyboards-engine-stays");

    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("manyboards-frame-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("manyboards-lobby-stays");
}

} // namespace
} // namespace manyboards
} // namespace desktoptest
